// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringList>
#include <span>

// The program's gothic font at the given size: "ＭＳ Ｐゴシック" where Windows has it, else the
// closest free proportional gothic, made smaller and narrower where needed so that its lines
// and digits take no more room than the designed font's. Needs the application object.
QFont uiFont(double pointSize, bool bold = false);

// The families of the free gothic the program brings itself, in place of IPAPGothic; before the
// first uiFont. Nothing changes for an empty list.
void useFreeGothic(const QStringList& families);

// How the free gothic stands in for the designed font at one designed size.
struct FontFit {
    double pointSize;
    int stretch;
};

// Fits known in advance for IPAPGothic at 96 dpi, for every designed size and weight the windows
// use: measuring them costs a font engine each at start-up.
struct KnownFit {
    double designedSize;
    bool bold;
    FontFit fit;
};

// What uiFont builds on, open to FontsTesting, which checks that the known fits still hold.
class FontFits
{
    friend class FontsTesting;

    // The fit measured from the free gothic on this machine, as uiFont makes it where the known
    // fits do not hold.
    static FontFit measured(double pointSize, bool bold);
    static std::span<const KnownFit> known();
    // Whether this machine draws the known fits as they were measured: checked once, on the
    // window font's line height and digit width.
    static bool knownHold();
};
