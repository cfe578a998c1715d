// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// Names in fixed-width Shift-JIS (code page 932) fields. A character is a Unicode code point,
// so a character outside the Basic Multilingual Plane counts once, like every other.

// `text` cut to its first `width` characters and filled up with blanks to `width` characters.
QString fixedWidthText(const QString& text, int width);

// A name as the ranking file keeps it, on one line: `text` up to its first line break, without
// the other control characters (tabs, C0 and C1 codes). Pasted text often holds several lines.
QString oneLineName(const QString& text);

// The field of `width` bytes for `name`: its one-line, fixed-width text encoded, the JIS forms
// of characters that code page 932 holds under other code points (the wave dash 〜 U+301C for
// its ～, − U+2212, — U+2014, ‖, ¢, £, ¬) written as their page 932 codes, each character that
// the page cannot represent written as "?", and a double-byte character that would end past the
// field replaced by a blank, so that no half character is written.
QByteArray encodeShiftJisField(const QString& name, int width);

// The name held in `field`, in page 932's own code points (～ U+FF5E for 0x8160): zero bytes
// count as blanks, bytes that do not decode read as "?", a line break ends the name and other
// control characters are dropped, and the result is filled up with blanks to as many characters
// as the field has bytes.
QString decodeShiftJisField(const QByteArray& field);
