// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "shiftjis.h"

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(Q_OS_WASM)
#include <emscripten.h>

#include <array>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace
{

constexpr char blank = ' ';
constexpr char unmappable = '?';

#ifdef Q_OS_WIN

// Without ICU, Qt knows no Shift-JIS on Windows beyond the system's own code page, which need not
// be 932: the system converts it.
constexpr UINT codePage932 = 932;

QByteArray encodeCharacter(char32_t character)
{
    if (character < 0x80)
        return QByteArray(1, static_cast<char>(character));
    const QString text = QString::fromUcs4(&character, 1);
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    char bytes[4];
    BOOL usedDefault = FALSE;
    // No best fit: a character without a code of its own (the yen sign, an accented letter) is
    // not written as some other character that merely looks like it.
    const int length =
        WideCharToMultiByte(codePage932, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(text.size()),
                            bytes, sizeof bytes, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return QByteArray(1, unmappable);
    return QByteArray(bytes, length);
}

QString decodeCharacter(QByteArrayView bytes)
{
    if (bytes.size() == 1 && static_cast<uchar>(bytes[0]) < 0x80)
        return QString(QChar(bytes[0]));
    wchar_t wide[2];
    const int length = MultiByteToWideChar(codePage932, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), wide, 2);
    if (length != 1)
        return QString(QChar(unmappable));
    return QString(QChar(static_cast<char16_t>(wide[0])));
}

#elif defined(Q_OS_WASM)

// Qt for the browser has no ICU and so no Shift-JIS. The browser's own decoder (the Encoding
// Standard's Shift_JIS, which is Windows' code page 932) reads every code once into two tables.
// A character with several codes is written as Windows writes it: the JIS X 0208 code first,
// then NEC's row 13, then IBM's extensions, and NEC's copies of those (lead bytes 0xED, 0xEE) last.
struct Tables {
    std::array<char16_t, 0x10000> fromCode{}; // two-byte code -> character, 0 for none
    std::array<quint16, 0x10000> toCode{};    // character -> code, 0 for none
};

// clang-format off
EM_JS(void, readCodePage932, (char16_t* fromCode, quint16* toCode), {
    const decoder = new TextDecoder('shift_jis');
    const leads = [];
    for (let lead = 0x81; lead <= 0xfc; ++lead)
        if ((lead <= 0x9f || lead >= 0xe0) && lead !== 0xed && lead !== 0xee)
            leads.push(lead);
    leads.push(0xed, 0xee);
    for (const lead of leads)
        for (let trail = 0x40; trail <= 0xfc; ++trail) {
            if (trail === 0x7f)
                continue;
            const text = decoder.decode(new Uint8Array([lead, trail]));
            if (text.length !== 1 || text.charCodeAt(0) === 0xfffd)
                continue;
            const character = text.charCodeAt(0);
            const code = lead << 8 | trail;
            HEAPU16[(fromCode >> 1) + code] = character;
            if (HEAPU16[(toCode >> 1) + character] === 0)
                HEAPU16[(toCode >> 1) + character] = code;
        }
});
// clang-format on

const Tables& tables()
{
    static const Tables* made = [] {
        auto* t = new Tables;
        readCodePage932(t->fromCode.data(), t->toCode.data());
        return t;
    }();
    return *made;
}

// Half-width katakana, one byte each (0xA1..0xDF for U+FF61..U+FF9F).
constexpr char32_t firstKana = 0xFF61;
constexpr uchar firstKanaByte = 0xA1;
constexpr int kanaCount = 0xDF - 0xA1 + 1;

QByteArray encodeCharacter(char32_t character)
{
    if (character < 0x80)
        return QByteArray(1, static_cast<char>(character));
    if (character >= firstKana && character < firstKana + kanaCount)
        return QByteArray(1, static_cast<char>(firstKanaByte + (character - firstKana)));
    const quint16 code = character < 0x10000 ? tables().toCode[character] : 0;
    if (code == 0)
        return QByteArray(1, unmappable);
    const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return QByteArray(bytes, 2);
}

QString decodeCharacter(QByteArrayView bytes)
{
    const auto first = static_cast<uchar>(bytes[0]);
    if (bytes.size() == 1) {
        if (first < 0x80)
            return QString(QChar(first));
        if (first >= firstKanaByte && first < firstKanaByte + kanaCount)
            return QString(QChar(static_cast<char16_t>(firstKana + (first - firstKanaByte))));
        return QString(QChar(unmappable));
    }
    const char16_t character = tables().fromCode[first << 8 | static_cast<uchar>(bytes[1])];
    return QString(QChar(character ? character : char16_t(unmappable)));
}

#else

const char codePage932[] = "windows-31j";

// The encoder gives 0xFCFC, a code that page 932 leaves unassigned, for what it cannot map.
const QByteArray encoderSubstitute("\xFC\xFC");

QByteArray encodeCharacter(char32_t character)
{
    if (character < 0x80)
        return QByteArray(1, static_cast<char>(character));
    QStringEncoder encoder(codePage932);
    if (!encoder.isValid())
        return QByteArray(1, unmappable);
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&character, 1));
    if (encoder.hasError() || bytes.isEmpty() || bytes == encoderSubstitute)
        return QByteArray(1, unmappable);
    return bytes;
}

QString decodeCharacter(QByteArrayView bytes)
{
    if (bytes.size() == 1 && static_cast<uchar>(bytes[0]) < 0x80)
        return QString(QChar(bytes[0]));
    QStringDecoder decoder(codePage932, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString(QChar(unmappable));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.size() != 1 || text[0] == QChar::ReplacementCharacter)
        return QString(QChar(unmappable));
    return text;
}

#endif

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
    return encodeCharacter(character);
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
        name += decodeCharacter(QByteArrayView(bytes).sliced(at, length));
        at += length;
    }
    return fixedWidthText(oneLineName(name), static_cast<int>(field.size()));
}
