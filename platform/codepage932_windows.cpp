// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "codepage932.h"

#include <windows.h>

namespace CodePage932
{

namespace
{

// Without ICU, Qt knows no Shift-JIS on Windows beyond the system's own code page, which need not
// be 932: the system converts it.
constexpr UINT codePage932 = 932;

} // namespace

QByteArray encode(char32_t character)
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

QString decode(QByteArrayView bytes)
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

} // namespace CodePage932
