#include "rankingfile.h"

#include "app/module1.h"
#include "platform/recordfile.h"
#include "platform/shiftjis.h"

#include <QDir>
#include <QtEndian>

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

QString open(const QString& programDirectory, const QString& userDataDirectory)
{
    const QString inProgramDirectory = pathIn(programDirectory);
    if (fileNumber1().open(inProgramDirectory, recordLength))
        return inProgramDirectory;
    // An installed program usually may not write its own directory.
    if (userDataDirectory.isEmpty() || !QDir().mkpath(userDataDirectory))
        return QString();
    const QString inUserDirectory = pathIn(userDataDirectory);
    if (fileNumber1().open(inUserDirectory, recordLength))
        return inUserDirectory;
    return QString();
}

void readEntries(Jikanhyo& jikanhyo, Namaehyo& namaehyo)
{
    for (int i = 0; i < entriesRead; ++i) {
        QByteArray bytes;
        Module1::seiseki = fileNumber1().read(i + 1, bytes)
                               ? unpackRecord(bytes)
                               : Seiseki{fixedWidthText({}, nameWidth)};
        jikanhyo[i] = Module1::seiseki.tokusu;
        namaehyo[i] = Module1::seiseki.simei;
    }
}

void writeEntries(const Jikanhyo& jikanhyo, const Namaehyo& namaehyo)
{
    for (int i = 0; i < entryCount; ++i) {
        Module1::seiseki.simei = fixedWidthText(namaehyo[i], nameWidth);
        Module1::seiseki.tokusu = jikanhyo[i];
        fileNumber1().write(i + 1, packRecord(Module1::seiseki));
    }
    fileNumber1().flush();
}

void blankEntries()
{
    Module1::seiseki = Seiseki{fixedWidthText({}, nameWidth)};
    for (int i = 0; i < entryCount; ++i)
        fileNumber1().write(i + 1, packRecord(Module1::seiseki));
    fileNumber1().flush();
}

void close()
{
    fileNumber1().close();
}

} // namespace RankingFile
