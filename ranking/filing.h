// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "rankingfile.h"

// The window-free part of filing a game's score (Module1::konkai) for the x range
// Module1::hani. When konkai is 0 or sumi is 1 nothing is filed. Otherwise the score enters the
// range's run records, best first and the newer one above an equal older one, the third
// dropping out; then it takes the first Best-5 place whose score it reaches, under the
// placeholder name, the places below moving down and the fifth dropping out.
// Returns true when a Best-5 place was filed, its entry then in `iti`. When all five places
// are higher, sumi becomes 1 and `iti` is one past the range's last place.
bool fileScore(RankingFile::Jikanhyo& jikanhyo, RankingFile::Namaehyo& namaehyo, qint16& iti);

// The name that holds the filed place until the pupil types one.
inline const QString placeholderName = QStringLiteral("ここです！");
