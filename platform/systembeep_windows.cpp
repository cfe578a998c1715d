// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "systembeep.h"

#include <QApplication>

#include <windows.h>

SystemBeep::SystemBeep() = default;
SystemBeep::~SystemBeep() = default;

// MessageBeep only queues the sound and returns.
void SystemBeep::beep()
{
    const bool played = MessageBeep(MB_OK);
    QMetaObject::invokeMethod(
        this, [this, played] { report(played); }, Qt::QueuedConnection);
}
