// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// Names in fixed-width Shift-JIS (code page 932) fields. A character is a Unicode code point,
// so a character outside the Basic Multilingual Plane counts once, like every other.

// `text` cut to its first `width` characters and filled up with blanks to `width` characters.
QString fixedWidthText(const QString& text, int width);

// The field of `width` bytes for `name`: its fixed-width text encoded, each character that code
// page 932 cannot represent written as "?", and a double-byte character that would end past the
// field replaced by a blank, so that no half character is written.
QByteArray encodeShiftJisField(const QString& name, int width);

// The name held in `field`: zero bytes count as blanks, bytes that do not decode read as "?",
// and the result is filled up with blanks to as many characters as the field has bytes.
QString decodeShiftJisField(const QByteArray& field);
