// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "filing.h"

#include "app/module1.h"
#include "platform/int16.h"

namespace
{

constexpr int placesPerRange = 5;

void fileRunRecord(qint16 (&row)[Module1::runRecordPlaces], qint16 score)
{
    for (int k = 0; k < Module1::runRecordPlaces; ++k) {
        if (row[k] <= score) {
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

    fileRunRecord(kiroku[hani], konkai);

    const qint16 first = toInt16(hani * placesPerRange);
    const qint16 last = toInt16(first + placesPerRange - 1);
    iti = first;
    while (iti <= last && jikanhyo[iti] > konkai)
        iti = toInt16(iti + 1);
    if (iti > last) {
        sumi = 1;
        return false;
    }
    for (int i = last - 1; i >= iti; --i) {
        jikanhyo[i + 1] = jikanhyo[i];
        namaehyo[i + 1] = namaehyo[i];
    }
    jikanhyo[iti] = konkai;
    namaehyo[iti] = placeholderName;
    return true;
}
