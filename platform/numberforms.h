// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

// The three number forms that captions are written in and read back from. None depends on the
// locale: "." is always the decimal point.

// A blank before zero and positive values, "-" before negative ones; no trailing zeros, at most
// 15 significant digits: " 10", " 1.5", "-3.6".
QString spacedForm(double value);

// The same without the leading blank, for 16-bit integers: "10", "-3".
QString plainForm(qint16 value);

// The number a text begins with: leading blanks skipped, then an optional sign, digits and at
// most one decimal point, up to the first character that cannot continue it; 0 when the text
// does not begin with a number, and the largest double of its sign for a number beyond the
// range of a double. Full-width digits, signs, point and blank (as a Japanese input method types
// them) count as their half-width forms; as the sign, so do "ー", "ｰ", "‐" and the dashes and
// minus look-alikes "―", "—", "–", "‒", "﹣", "⁻", "₋", which its minus key gives in other modes
// or among its candidates. "～" and "~" are never a sign.
double numericPrefix(const QString& text);
