// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

// The shared globals of the game; they live for the whole run.

// One record of the ranking file: a 10-character name and a score.
struct Seiseki {
    QString simei;
    qint16 tokusu = 0;
};

namespace Module1
{

constexpr int rangeCount = 4;
constexpr int runRecordRows = 16;
constexpr int runRecordPlaces = 3;

extern qint16 hani;   // selected x range, 0..3
extern qint16 konkai; // score handed to the ranking window; 0 files nothing
extern qint16 sumi;   // 1 once this game's score found no Best-5 place
extern qint16 kiroku[runRecordRows][runRecordPlaces]; // run records, best first
extern Seiseki seiseki; // the buffer for every read and write of the ranking file

// Back to the state at program start (for tests that play several runs in one process).
void reset();

} // namespace Module1
