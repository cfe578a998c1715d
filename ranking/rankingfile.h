// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

struct Seiseki;

// The ranking file kivou.rnk: 12-byte records of a 10-byte Shift-JIS name and a 16-bit
// little-endian score. Records 1..20 hold the Best 5 of the four x ranges, record 21 is kept
// as it was read, and records 22..75 are written blank.
namespace RankingFile
{

constexpr int recordLength = 12;
constexpr int nameWidth = 10;
constexpr int entryCount = 75; // entries of the Best-5 table, one per record written
constexpr int entriesRead = 21;

using Jikanhyo = std::array<qint16, entryCount>;  // scores
using Namaehyo = std::array<QString, entryCount>; // names

// `directory` + a separator unless it already ends with one + "kivou.rnk".
QString pathIn(const QString& directory);

QByteArray packRecord(const Seiseki& record);
Seiseki unpackRecord(const QByteArray& bytes);

// Opens the file in `directory` (the program's, or an installed copy's per-user one, made when
// missing) under file number 1, or, when that cannot be opened or created, the one in
// `fallbackDirectory` (the per-user directory, made when missing; empty for none). A fallback file
// that does not exist yet starts as a copy of the first directory's file when that one can be
// read (a teacher's file on a read-only disk). When neither can be written, an existing file is
// opened for reading only, the fallback first. Returns the path opened, or an empty text when
// none could be.
QString open(const QString& directory, const QString& fallbackDirectory);

// Whether the open file takes writes (false for one opened for reading only).
bool isWritable();

// Other copies of the program may use the same file. Each operation below holds the file's
// lock from its first record to its last, so that a reader sees a whole table and writers take
// turns.

// Records 1..21 into entries 0..20, through the record buffer Module1::seiseki. A record that
// cannot be read is taken as an empty place.
void readEntries(Jikanhyo& jikanhyo, Namaehyo& namaehyo);

// Entries 0..74 into records 1..75 through the record buffer, names cut to ten characters; a
// write that fails is skipped. Flushed to the disk afterwards. False when any write or the
// flush failed.
bool writeEntries(const Jikanhyo& jikanhyo, const Namaehyo& namaehyo);

// The save of a filed score: records 1..21 read again, `score` filed under `name` into x range
// `range` of that table by the Best-5 rule, and the table written as writeEntries does. What
// other copies saved meanwhile stays; a score that no longer reaches a place is not filed, and
// then nothing is written.
enum class SaveResult {
    Saved,
    NotWritten,         // a write or the flush failed
    PushedOutMeanwhile, // other copies' saves have filled the range's places with higher scores
};
SaveResult saveFiled(int range, qint16 score, const QString& name);

// Records 1..75 written with an empty name and score 0, then flushed to the disk; false when any
// of it failed.
bool blankEntries();

void close();

// What saveFiled and blankEntries tell updateShared they do: a line of JSON, with a filing's
// record as the file will hold it ("record", in hex).
QByteArray describeFiling(int range, qint16 score, const QString& name);
QByteArray describeBlanking();

// The save or the reset again, from the description that updateShared was given for it, on the
// file `path` (in the browser, a copy of the class's file from its server), as on the file the
// program has open: the same Best-5 rule, the same records written. False for a description it
// does not know, a file it cannot open, or a write that failed; a score that no longer reaches a
// place writes nothing and counts as done.
bool replay(const QByteArray& description, const QString& path);

} // namespace RankingFile
