// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "codepage932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage932
{

namespace
{

const char codePage932[] = "windows-31j";

// The encoder gives 0xFCFC, a code that page 932 leaves unassigned, for what it cannot map.
const QByteArray encoderSubstitute("\xFC\xFC");

} // namespace

QByteArray encode(char32_t character)
{
    // ASCII is answered without the converter, so it still encodes when Qt offers none by that
    // name; everything else then becomes "?".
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

QString decode(QByteArrayView bytes)
{
    if (bytes.size() == 1 && static_cast<uchar>(bytes[0]) < 0x80)
        return QString(QChar(bytes[0]));
    // Stateless makes an incomplete sequence an error at once instead of holding it for a next
    // call: 0x82 alone gives "?", while 0x82 0xA0 gives U+3042.
    QStringDecoder decoder(codePage932, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString(QChar(unmappable));
    const QString text = decoder.decode(bytes);
    // The size test also turns empty input, or a result of more than one UTF-16 unit, into "?", so
    // callers get exactly one QChar.
    if (decoder.hasError() || text.size() != 1 || text[0] == QChar::ReplacementCharacter)
        return QString(QChar(unmappable));
    return text;
}

} // namespace CodePage932
