// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "module1.h"

namespace Module1
{

qint16 hani = 0;
qint16 konkai = 0;
qint16 sumi = 0;
qint16 kiroku[runRecordRows][runRecordPlaces] = {};
Seiseki seiseki;

void reset()
{
    hani = 0;
    konkai = 0;
    sumi = 0;
    for (auto& row : kiroku)
        for (auto& score : row)
            score = 0;
    seiseki = Seiseki{};
}

} // namespace Module1
