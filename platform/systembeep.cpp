// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "systembeep.h"

#include <QApplication>

// On the GUI thread: the X bell is rung through the window system's connection.
void SystemBeep::report(bool eventSoundPlayed)
{
    if (!eventSoundPlayed)
        QApplication::beep();
    emit finished(eventSoundPlayed);
}
