// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
#pragma once

class QKeyEvent;

// Whether a key press is a repeat of a key held down, as the window system marks it. Qt on
// Windows takes a press for a repeat whenever it has not seen the key's last release, and under
// Wine that release goes nowhere when the window the press answered closes on it: there the
// window system's own mark on the message is read instead.
bool isHeldKeyRepeat(const QKeyEvent* event);

// Starts reading the window system's marks, where Qt's are not trusted; once, before the first
// key press that matters.
void watchKeyRepeats();
