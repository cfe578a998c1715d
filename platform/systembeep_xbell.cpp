// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "systembeep.h"

#include <QApplication>

// Built without libcanberra: the X bell only.
SystemBeep::SystemBeep() = default;
SystemBeep::~SystemBeep() = default;

void SystemBeep::beep()
{
    QMetaObject::invokeMethod(
        this, [this] { report(false); }, Qt::QueuedConnection);
}
