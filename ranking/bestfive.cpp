// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
#include "bestfive.h"

// Finds the place by linear search, then shifts both parallel arrays together; range 2 owns
// entries 10 to 14.
int fileIntoBestFive(RankingFile::Jikanhyo& jikanhyo, RankingFile::Namaehyo& namaehyo, int range,
                     qint16 score, const QString& name)
{
    const int first = range * placesPerRange;
    const int last = first + placesPerRange - 1;
    int place = first;
    while (place <= last && jikanhyo[place] > score)
        ++place;
    if (place > last)
        return -1;
    // Bottom up, so each entry is copied before it is overwritten; filing at `last` moves nothing.
    for (int i = last - 1; i >= place; --i) {
        jikanhyo[i + 1] = jikanhyo[i];
        namaehyo[i + 1] = namaehyo[i];
    }
    jikanhyo[place] = score;
    namaehyo[place] = name;
    return place;
}
