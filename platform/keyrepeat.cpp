// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
// Off Windows Qt's mark is the window system's.
#include "keyrepeat.h"

#include <QKeyEvent>

bool isHeldKeyRepeat(const QKeyEvent* event)
{
    return event->isAutoRepeat();
}

void watchKeyRepeats() {}
