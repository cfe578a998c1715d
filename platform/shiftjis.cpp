// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "shiftjis.h"

#include "codepage932.h"

#include <string>

namespace
{

constexpr char blank = ' ';

// Characters that input methods and web pages give in their JIS forms, which code page 932 holds
// under other code points: the wave dash 〜 is its ～ U+FF5E. Mapped here, ahead of either
// platform's conversion, which would write "?" for them.
struct JisForm {
    char32_t character;
    char bytes[3];
};
constexpr JisForm jisForms[] = {
    {U'\u301C', "\x81\x60"}, // 〜 WAVE DASH as ～ U+FF5E
    {U'\u2016', "\x81\x61"}, // ‖ DOUBLE VERTICAL LINE as ∥ U+2225
    {U'\u2212', "\x81\x7C"}, // − MINUS SIGN as － U+FF0D
    {U'\u00A2', "\x81\x91"}, // ¢ as ￠ U+FFE0
    {U'\u00A3', "\x81\x92"}, // £ as ￡ U+FFE1
    {U'\u00AC', "\x81\xCA"}, // ¬ as ￢ U+FFE2
    {U'\u2014', "\x81\x5C"}, // — EM DASH as ― U+2015
};

QByteArray fieldBytes(char32_t character)
{
    for (const JisForm& form : jisForms)
        if (form.character == character)
            return QByteArray(form.bytes, 2);
    return CodePage932::encode(character);
}

bool isLineBreak(char32_t character)
{
    return character == U'\n' || character == U'\v' || character == U'\f' || character == U'\r' ||
           character == U'\u0085' || character == U'\u2028' || character == U'\u2029';
}

bool isControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

bool isLeadByte(uchar byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(uchar byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

} // namespace

QString fixedWidthText(const QString& text, int width)
{
    std::u32string characters = text.toStdU32String();
    characters.resize(width, U' ');
    return QString::fromStdU32String(characters);
}

QString oneLineName(const QString& text)
{
    std::u32string name;
    for (const char32_t character : text.toStdU32String()) {
        if (isLineBreak(character))
            break;
        if (!isControl(character))
            name += character;
    }
    return QString::fromStdU32String(name);
}

QByteArray encodeShiftJisField(const QString& name, int width)
{
    QByteArray field;
    for (const char32_t character : fixedWidthText(oneLineName(name), width).toStdU32String()) {
        const QByteArray bytes = fieldBytes(character);
        if (field.size() + bytes.size() > width)
            break;
        field += bytes;
    }
    field.resize(width, blank);
    return field;
}

QString decodeShiftJisField(const QByteArray& field)
{
    QByteArray bytes = field;
    bytes.replace('\0', blank);
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        const bool pair = isLeadByte(static_cast<uchar>(bytes[at])) && at + 1 < bytes.size() &&
                          isTrailByte(static_cast<uchar>(bytes[at + 1]));
        const qsizetype length = pair ? 2 : 1;
        name += CodePage932::decode(QByteArrayView(bytes).sliced(at, length));
        at += length;
    }
    return fixedWidthText(oneLineName(name), static_cast<int>(field.size()));
}
