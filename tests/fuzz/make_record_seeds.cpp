// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Writes the seed files of corpus/records into the folder given as its argument: a ranking file
// saved by the real save code, and cuts and extensions of it.

#include "ranking/rankingfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

struct Entry {
    int index;
    const char* name; // UTF-8
    qint16 score;
};

// Half-width, full-width and half-width katakana names, the placeholder, names cut to ten
// characters or inside a double-byte character, negative and extreme scores, and record 21.
constexpr Entry entries[] = {
    {0, "Hanako", 50},      {1, "たろう", 42},    {2, "ｻｸﾗ", 17},
    {3, "abcdefghijkl", 3}, {4, "", 1},           {5, "山田太郎です", 32767},
    {6, "abcあいうえ", 9},  {7, "ここです！", 8}, {10, "－２～２", -5},
    {11, "x", -32768},      {15, "ランダム", 12}, {20, "予備の記録", 1234},
};

bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    const QString path = RankingFile::open(work.path(), QString());
    if (path.isEmpty())
        return 1;
    RankingFile::Jikanhyo jikanhyo{};
    RankingFile::Namaehyo namaehyo;
    for (const Entry& entry : entries) {
        namaehyo[entry.index] = QString::fromUtf8(entry.name);
        jikanhyo[entry.index] = entry.score;
    }
    RankingFile::writeEntries(jikanhyo, namaehyo);
    RankingFile::close();

    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray full = saved.readAll();
    const int record = RankingFile::recordLength;
    const QByteArray extraRecord = QByteArray("extra     ") + QByteArray("\x07\x00", 2);
    // Record 2 holds "たろう": byte 1 of it is the trail byte of "た".
    const bool ok =
        save(out.filePath("saved-900-bytes.rnk"), full) &&
        save(out.filePath("empty.rnk"), QByteArray()) &&
        save(out.filePath("cut-inside-score-of-record-9.rnk"), full.first(8 * record + 11)) &&
        save(out.filePath("cut-inside-name-of-record-21.rnk"), full.first(20 * record + 4)) &&
        save(out.filePath("cut-inside-double-byte-of-record-2.rnk"), full.first(record + 1)) &&
        save(out.filePath("longer-than-900-bytes.rnk"), full + extraRecord);
    return ok ? 0 : 1;
}
