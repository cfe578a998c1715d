// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// The ranking file reader on a file of any length and content.

#include "fuzzcheck.h"

#include "game/module1.h"
#include "ranking/rankingfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace
{

using RankingFile::entriesRead;
using RankingFile::nameWidth;
using RankingFile::recordLength;

// The folder that holds kivou.rnk, made once per process and removed at its end.
const QString& folder()
{
    static const QTemporaryDir dir;
    require(dir.isValid(), "a temporary folder can be made");
    static const QString path = dir.path();
    return path;
}

// Record `number` (from 1) of `file` as any reader must see it: bytes past the end are zero.
QByteArray recordIn(const QByteArray& file, int number)
{
    const qsizetype start = static_cast<qsizetype>(number - 1) * recordLength;
    QByteArray record(recordLength, '\0');
    for (qsizetype k = 0; k < recordLength && start + k < file.size(); ++k)
        record[k] = file[start + k];
    return record;
}

qint16 scoreIn(const QByteArray& record)
{
    const auto low = static_cast<quint8>(record[nameWidth]);
    const auto high = static_cast<quint8>(record[nameWidth + 1]);
    return static_cast<qint16>(static_cast<quint16>(low | high << 8));
}

// A field of printable ASCII and zero bytes reads as those characters, zero bytes as blanks;
// other fields have no name known without decoding Shift-JIS, so this gives an empty text.
QString plainName(const QByteArray& record)
{
    QString name;
    for (qsizetype k = 0; k < nameWidth; ++k) {
        const char byte = record[k];
        if (byte == '\0')
            name += QLatin1Char(' ');
        else if (byte >= 0x20 && byte < 0x7F)
            name += QLatin1Char(byte);
        else
            return QString();
    }
    return name;
}

// A C0 or C1 control, DEL, or a line or paragraph separator: the list would draw the row over
// two lines or show a box.
bool holdsControl(const QString& name)
{
    for (const char32_t c : name.toStdU32String())
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            return true;
    return false;
}

qsizetype codePoints(const QString& text)
{
    return static_cast<qsizetype>(text.toStdU32String().size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "the saved file can be read");
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size(),
            "the input can be written as the ranking file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = RankingFile::pathIn(folder());
    writeFile(path, input);
    Module1::reset();

    require(RankingFile::open(folder(), QString()) == path, "the file is opened where it lies");
    RankingFile::Jikanhyo jikanhyo{};
    RankingFile::Namaehyo namaehyo;
    RankingFile::readEntries(jikanhyo, namaehyo);
    for (int i = 0; i < entriesRead; ++i) {
        const QByteArray record = recordIn(input, i + 1);
        require(codePoints(namaehyo[i]) == nameWidth, "every name read is ten characters");
        require(!holdsControl(namaehyo[i]), "every name read is one line without controls");
        require(jikanhyo[i] == scoreIn(record), "the score is bytes 10-11, little-endian");
        const QString plain = plainName(record);
        require(plain.isEmpty() || namaehyo[i] == plain, "an ASCII name reads as its bytes");
    }

    // Saved and read again: the same table, whatever the file held.
    require(RankingFile::writeEntries(jikanhyo, namaehyo), "the save reports that it worked");
    RankingFile::Jikanhyo jikanhyoAgain{};
    RankingFile::Namaehyo namaehyoAgain;
    RankingFile::readEntries(jikanhyoAgain, namaehyoAgain);
    RankingFile::close();
    for (int i = 0; i < entriesRead; ++i) {
        require(jikanhyoAgain[i] == jikanhyo[i], "a saved score reads back the same");
        require(namaehyoAgain[i] == namaehyo[i], "a saved name reads back the same");
    }

    // The save writes records 1..75 and nothing past them; 22..75 are blank.
    const QByteArray saved = readFile(path);
    const qsizetype written = static_cast<qsizetype>(RankingFile::entryCount) * recordLength;
    require(saved.size() == qMax(input.size(), written),
            "the save makes the file 900 bytes or keeps it longer");
    require(saved.sliced(written) == input.mid(written), "the save keeps what lies past it");
    const QByteArray blankRecord = QByteArray(nameWidth, ' ') + QByteArray(2, '\0');
    for (int number = entriesRead + 1; number <= RankingFile::entryCount; ++number)
        require(recordIn(saved, number) == blankRecord, "records 22..75 are saved blank");
    return 0;
}
