// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "rankingfile.h"

#include "bestfive.h"
#include "game/module1.h"
#include "platform/recordfile.h"
#include "platform/shiftjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtEndian>
#include <climits>
#include <limits>
#include <memory>
#include <optional>

namespace RankingFile
{

QString pathIn(const QString& directory)
{
    const bool endsWithSeparator =
        directory.endsWith(QLatin1Char('/')) || directory.endsWith(QDir::separator());
    return directory + (endsWithSeparator ? QString() : QStringLiteral("/")) +
           QStringLiteral("kivou.rnk");
}

QByteArray packRecord(const Seiseki& record)
{
    QByteArray bytes = encodeShiftJisField(record.simei, nameWidth);
    bytes.resize(recordLength);
    qToLittleEndian(record.tokusu, bytes.data() + nameWidth);
    return bytes;
}

Seiseki unpackRecord(const QByteArray& bytes)
{
    Seiseki record;
    record.simei = decodeShiftJisField(bytes.first(nameWidth));
    record.tokusu = qFromLittleEndian<qint16>(bytes.constData() + nameWidth);
    return record;
}

namespace
{

// A missing per-user file starts as a copy of a readable program-directory file, so that the
// pupil still sees its Best 5 and the first save keeps them. False when the copy could not be
// made; the next start tries again.
bool startFrom(const QString& programFile, const QString& userFile)
{
    if (!QFileInfo(programFile).isFile() || QFileInfo::exists(userFile))
        return true;
    QFile source(programFile);
    if (!source.open(QIODevice::ReadOnly))
        return true;
    // Put in place only once whole: a copy cut short by a full disk or a killed program would be
    // taken for the pupil's own file from then on. A new file of its own, not read-only like its
    // source may be.
    QSaveFile copy(userFile);
    const QByteArray bytes = source.readAll();
    // Flushed first: Qt 6.4's commit() reports success after a flush that failed.
    return source.error() == QFile::NoError && copy.open(QIODevice::WriteOnly) &&
           copy.write(bytes) == bytes.size() && copy.flush() && copy.commit();
}

} // namespace

QString open(const QString& directory, const QString& fallbackDirectory)
{
    const QString inProgramDirectory = pathIn(directory);
    // An installed copy's first folder is the user's own, made when missing.
    if (QDir().mkpath(directory) && fileNumber1().open(inProgramDirectory, recordLength))
        return inProgramDirectory;
    // An installed program usually may not write its own directory.
    const QString inUserDirectory =
        fallbackDirectory.isEmpty() ? QString() : pathIn(fallbackDirectory);
    if (!inUserDirectory.isEmpty() && QDir().mkpath(fallbackDirectory)) {
        // Two copies starting at once must not both make the per-user file: the second one
        // waits, then finds it made.
        std::optional<RecordLock> making;
        if (!QFileInfo::exists(inUserDirectory))
            making.emplace(inUserDirectory);
        if (startFrom(inProgramDirectory, inUserDirectory) &&
            fileNumber1().open(inUserDirectory, recordLength))
            return inUserDirectory;
    }
    // Nowhere to write (a read-only share and no usable home): the Best 5 are still shown.
    for (const QString& path : {inUserDirectory, inProgramDirectory})
        if (!path.isEmpty() && QFileInfo(path).isFile() &&
            fileNumber1().openForReading(path, recordLength))
            return path;
    return QString();
}

bool isWritable()
{
    return fileNumber1().isWritable();
}

namespace
{

void readLocked(RecordFile& file, Jikanhyo& jikanhyo, Namaehyo& namaehyo)
{
    for (int i = 0; i < entriesRead; ++i) {
        QByteArray bytes;
        Module1::seiseki =
            file.read(i + 1, bytes) ? unpackRecord(bytes) : Seiseki{fixedWidthText({}, nameWidth)};
        jikanhyo[i] = Module1::seiseki.tokusu;
        namaehyo[i] = Module1::seiseki.simei;
    }
}

bool writeLocked(RecordFile& file, const Jikanhyo& jikanhyo, const Namaehyo& namaehyo)
{
    bool allWritten = true;
    for (int i = 0; i < entryCount; ++i) {
        Module1::seiseki.simei = fixedWidthText(namaehyo[i], nameWidth);
        Module1::seiseki.tokusu = jikanhyo[i];
        allWritten &= file.write(i + 1, packRecord(Module1::seiseki));
    }
    return file.flush() && allWritten;
}

// The save's update: the table as it is in `file` now, the score filed into it, written back;
// nothing written when the score no longer reaches a place.
bool fileLocked(RecordFile& file, int range, qint16 score, const QString& name, bool& pushedOut)
{
    Jikanhyo jikanhyo{};
    Namaehyo namaehyo;
    readLocked(file, jikanhyo, namaehyo);
    pushedOut = fileIntoBestFive(jikanhyo, namaehyo, range, score, name) < 0;
    return pushedOut || writeLocked(file, jikanhyo, namaehyo);
}

bool blankLocked(RecordFile& file)
{
    Module1::seiseki = Seiseki{fixedWidthText({}, nameWidth)};
    bool allWritten = true;
    for (int i = 0; i < entryCount; ++i)
        allWritten &= file.write(i + 1, packRecord(Module1::seiseki));
    return file.flush() && allWritten;
}

const QString filingKind = QStringLiteral("file");
const QString blankingKind = QStringLiteral("blank");

} // namespace

void readEntries(Jikanhyo& jikanhyo, Namaehyo& namaehyo)
{
    const RecordLock lock(fileNumber1().fileName());
    readLocked(fileNumber1(), jikanhyo, namaehyo);
}

bool writeEntries(const Jikanhyo& jikanhyo, const Namaehyo& namaehyo)
{
    return updateShared(fileNumber1().fileName(), [jikanhyo, namaehyo] {
        return writeLocked(fileNumber1(), jikanhyo, namaehyo);
    });
}

SaveResult saveFiled(int range, qint16 score, const QString& name)
{
    // The update may run again later on a file another tab stored (in the browser); what the
    // pupil is told comes from its first run.
    const auto pushedOut = std::make_shared<bool>(false);
    const bool written = updateShared(
        fileNumber1().fileName(),
        [range, score, name, pushedOut] {
            return fileLocked(fileNumber1(), range, score, name, *pushedOut);
        },
        describeFiling(range, score, name));
    if (*pushedOut)
        return SaveResult::PushedOutMeanwhile;
    return written ? SaveResult::Saved : SaveResult::NotWritten;
}

bool blankEntries()
{
    return updateShared(
        fileNumber1().fileName(), [] { return blankLocked(fileNumber1()); }, describeBlanking());
}

QByteArray describeFiling(int range, qint16 score, const QString& name)
{
    Seiseki record{fixedWidthText(name, nameWidth), score};
    return QJsonDocument(QJsonObject{{QStringLiteral("update"), filingKind},
                                     {QStringLiteral("range"), range},
                                     {QStringLiteral("score"), score},
                                     {QStringLiteral("name"), name},
                                     {QStringLiteral("record"),
                                      QString::fromLatin1(packRecord(record).toHex())}})
        .toJson(QJsonDocument::Compact);
}

QByteArray describeBlanking()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("update"), blankingKind}})
        .toJson(QJsonDocument::Compact);
}

bool replay(const QByteArray& description, const QString& path)
{
    const QJsonObject update = QJsonDocument::fromJson(description).object();
    const QString kind = update.value(QStringLiteral("update")).toString();
    const int range = update.value(QStringLiteral("range")).toInt(-1);
    const int score = update.value(QStringLiteral("score")).toInt(INT_MIN);
    const bool filing = kind == filingKind && range >= 0 && range < Module1::rangeCount &&
                        score >= std::numeric_limits<qint16>::min() &&
                        score <= std::numeric_limits<qint16>::max();
    if (!filing && kind != blankingKind)
        return false;
    RecordFile file;
    if (!file.open(path, recordLength))
        return false;
    bool pushedOut = false;
    const bool written =
        filing ? fileLocked(file, range, static_cast<qint16>(score),
                            update.value(QStringLiteral("name")).toString(), pushedOut)
               : blankLocked(file);
    file.close();
    return written;
}

void close()
{
    fileNumber1().close();
}

} // namespace RankingFile
