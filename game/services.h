// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/clock.h"

#include <QString>

class Dialogs;
class RandomSource;

// What the windows need from the outside world, handed down from start-up (or a test).
struct Services {
    RandomSource& random;
    Dialogs& dialogs;
    QString programDirectory;  // where kivou.rnk lives by default
    QString userDataDirectory; // where it goes when the program's directory cannot be written
    const Clock& clock = steadyClock();
};
