// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// A typed name into its 10-byte Shift-JIS field, on any text: the input read as UTF-8 and,
// separately, as raw UTF-16 (unpaired surrogates and characters outside the Basic Multilingual
// Plane included).

#include "fuzzcheck.h"

#include "platform/shiftjis.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

constexpr int width = 10;

// A byte of the C0 controls or DEL: in page 932 never part of a double-byte character, so a
// field that holds one holds a control character.
bool holdsControlByte(const QByteArray& field)
{
    for (const char byte : field)
        if (static_cast<uchar>(byte) < 0x20 || byte == 0x7F)
            return true;
    return false;
}

bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

void check(const QString& name)
{
    const QByteArray field = encodeShiftJisField(name, width);
    require(field.size() == width, "the field is ten bytes");
    require(!holdsControlByte(field), "the field holds no line break, tab or other control");
    const QString shown = decodeShiftJisField(field);
    require(shown.toStdU32String().size() == width, "the name read back is ten characters");
    require(decodeShiftJisField(encodeShiftJisField(shown, width)) == shown,
            "a name read back saves and reads back the same");
    if (isPrintableAscii(name))
        require(shown == fixedWidthText(name, width), "a printable ASCII name is kept as typed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    forEachReading(data, size, check);
    return 0;
}
