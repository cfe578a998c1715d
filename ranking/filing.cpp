// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "filing.h"

#include "game/module1.h"
#include "bestfive.h"
#include "platform/int16.h"

namespace
{

void fileRunRecord(qint16 (&row)[Module1::runRecordPlaces], qint16 score)
{
    for (int k = 0; k < Module1::runRecordPlaces; ++k) {
        if (row[k] <= score) {
            // Moves from the bottom up so no record is overwritten before it is copied: 7 filed
            // into 9, 7, 4 gives 9, 7, 7.
            for (int i = Module1::runRecordPlaces - 2; i >= k; --i)
                row[i + 1] = row[i];
            row[k] = score;
            return;
        }
    }
}

} // namespace

bool fileScore(RankingFile::Jikanhyo& jikanhyo, RankingFile::Namaehyo& namaehyo, qint16& iti)
{
    using namespace Module1;
    if (konkai == 0 || sumi == 1)
        return false;

    // Done before the Best-5 filing, so a score that misses the Best 5 still counts here.
    fileRunRecord(kiroku[hani], konkai);

    const int filed = fileIntoBestFive(jikanhyo, namaehyo, hani, konkai, placeholderName);
    if (filed < 0) {
        // For range 1 this is 10, already range 2's first entry, so it must not be written to.
        iti = toInt16((hani + 1) * placesPerRange);
        sumi = 1;
        return false;
    }
    iti = toInt16(filed);
    return true;
}
