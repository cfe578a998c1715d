// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "codepage932.h"

#include <emscripten.h>

#include <array>

namespace CodePage932
{

namespace
{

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

} // namespace

QByteArray encode(char32_t character)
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

QString decode(QByteArrayView bytes)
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

} // namespace CodePage932
