// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "systembeep.h"

#include <emscripten.h>

// The browser has no system sound: the page plays a short tone through Web Audio, once the
// pupil's first click or key has allowed it sound (sound.js). False when it could not.
EM_JS(bool, playTone, (), { return globalThis.hireiSound ? globalThis.hireiSound.beep() : false; });

SystemBeep::SystemBeep() = default;
SystemBeep::~SystemBeep() = default;

void SystemBeep::beep()
{
    const bool played = playTone();
    QMetaObject::invokeMethod(
        this, [this, played] { report(played); }, Qt::QueuedConnection);
}
