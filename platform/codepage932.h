// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One character in Shift-JIS as Windows has it (code page 932), converted the way each platform
// can: by the system on Windows (codepage932_windows.cpp), by the browser's decoder
// (codepage932_web.cpp), by Qt's ICU converter elsewhere (codepage932_icu.cpp).
namespace CodePage932
{

constexpr char unmappable = '?';

// The character's one or two bytes, or "?" where the page has no code for it.
QByteArray encode(char32_t character);
// The character of one byte or of a lead and a trail byte, or "?" where they decode to none.
QString decode(QByteArrayView bytes);

} // namespace CodePage932
