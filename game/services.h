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
    // Where kivou.rnk lives: beside the program, for an installed copy on Linux in the user's data
    // folder; and where it goes when that folder cannot be written (the user's data folder, or
    // empty for nowhere else).
    QString rankingDirectory;
    QString fallbackDirectory;
    const Clock& clock = steadyClock();
};
