// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

class RandomSource;

constexpr int tableSize = 5;
constexpr int randomRange = 3;

// x values of the question table: column = x range 0..3, row = position 0..4.
using XTable = std::array<std::array<qint16, tableSize>, 4>;

// The fixed columns that the question window's load sets; column 3 stays 0.
XTable initialXTable();

struct DrawnQuestion {
    qint16 kind = 0; // 0: y = a·x, 1: y = a / x; also the index of the right answer button
    qint16 a = 0;    // the constant of the formula, never 0
};

// Draws kind and constant and, for the random range, the x values of column 3, in the order the
// game has always taken its draws: kind, constant (kind 0 redraws while it gets 0, kind 1 takes
// two), then five x values for the random range with kind 0.
DrawnQuestion drawQuestion(RandomSource& random, qint16 range, XTable& xTable);

// Caption of the y cell under `x`: spaced form of a·x or a / x, " ×" under x = 0 for kind 1.
QString yCaption(const DrawnQuestion& question, qint16 x);
