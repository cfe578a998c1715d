// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
#pragma once

#include "rankingfile.h"

constexpr int placesPerRange = 5;

// The Best-5 rule, the same for the filing when the ranking window opens and for the save onto
// the table that is on disk by then: `score` takes the first place of x range `range` whose
// score it reaches, so that it stands above equal older scores, under `name`; the places below
// move down and the fifth drops out. Returns the entry filed, or -1 when all five places are
// higher; the table is then unchanged.
int fileIntoBestFive(RankingFile::Jikanhyo& jikanhyo, RankingFile::Namaehyo& namaehyo, int range,
                     qint16 score, const QString& name);
