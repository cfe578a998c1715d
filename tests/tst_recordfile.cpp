// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "filesizelimit.h"
#include "platform/recordfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestRecordFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createsMissingFileEmpty();
    void recordsSitAtTheirOffsets();
    void readsBeyondTheEndAsZeroBytes_data();
    void readsBeyondTheEndAsZeroBytes();
    void closedHandleRefusesEverything();
    void refusesASecondOpen();
    void openFails_data();
    void openFails();
    void refusesBadRecords_data();
    void refusesBadRecords();
    void reportsAFailingWrite();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    RecordFile m_file;
};

void TestRecordFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecordFile::cleanup()
{
    m_file.close();
}

// Opening a file that does not exist creates it with no bytes.
void TestRecordFile::createsMissingFileEmpty()
{
    const QString file = path(QStringLiteral("new.rnk"));
    QVERIFY(m_file.open(file, 12));
    QVERIFY(m_file.isOpen());
    QCOMPARE(m_file.fileName(), file);
    QVERIFY(QFile::exists(file));
    QCOMPARE(QFileInfo(file).size(), 0);
}

// Record n starts at byte (n - 1) * length; a hole before it reads as zero bytes.
void TestRecordFile::recordsSitAtTheirOffsets()
{
    const QString file = path(QStringLiteral("offsets.rnk"));
    QVERIFY(m_file.open(file, 4));
    QVERIFY(m_file.write(3, "CCCC"));
    QVERIFY(m_file.write(1, "AAAA"));
    QVERIFY(m_file.flush());
    m_file.close();
    QCOMPARE(QFile(file).size(), 12);
    {
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), QByteArray("AAAA\0\0\0\0CCCC", 12));
    }

    QVERIFY(m_file.open(file, 4));
    QByteArray record;
    QVERIFY(m_file.read(3, record));
    QCOMPARE(record, QByteArray("CCCC"));
    QVERIFY(m_file.read(1, record));
    QCOMPARE(record, QByteArray("AAAA"));
}

void TestRecordFile::readsBeyondTheEndAsZeroBytes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("record");
    // The file holds 30 bytes: two whole records of 12 and half of the third.
    QTest::newRow("whole record") << 2 << QByteArray("bbbbbbbbbbbb");
    QTest::newRow("record cut by the end") << 3 << QByteArray("cccccc\0\0\0\0\0\0", 12);
    QTest::newRow("first record past the end") << 4 << QByteArray(12, '\0');
    QTest::newRow("far past the end") << 75 << QByteArray(12, '\0');
}

// A short file reads as if it went on with zero bytes, and reading does not lengthen it.
void TestRecordFile::readsBeyondTheEndAsZeroBytes()
{
    QFETCH(int, number);
    QFETCH(QByteArray, record);
    const QString file = path(QStringLiteral("short.rnk"));
    {
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write("aaaaaaaaaaaabbbbbbbbbbbbcccccc");
    }
    QVERIFY(m_file.open(file, 12));
    QByteArray read("left over");
    QVERIFY(m_file.read(number, read));
    QCOMPARE(read, record);
    m_file.close();
    QCOMPARE(QFile(file).size(), 30);
}

// After close, reads, writes and flushes are refused and the file is left as it was.
void TestRecordFile::closedHandleRefusesEverything()
{
    const QString file = path(QStringLiteral("closed.rnk"));
    QVERIFY(m_file.open(file, 4));
    QVERIFY(m_file.write(1, "AAAA"));
    m_file.close();
    QVERIFY(!m_file.isOpen());

    QByteArray record("kept");
    QVERIFY(!m_file.read(1, record));
    QCOMPARE(record, QByteArray("kept"));
    QVERIFY(!m_file.write(1, "BBBB"));
    QVERIFY(!m_file.write(2, "BBBB"));
    QVERIFY(!m_file.flush());

    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), QByteArray("AAAA"));
}

// The handle holds one file at a time: a second open is refused and the first stays in use.
void TestRecordFile::refusesASecondOpen()
{
    const QString first = path(QStringLiteral("first.rnk"));
    const QString second = path(QStringLiteral("second.rnk"));
    QVERIFY(m_file.open(first, 4));
    QVERIFY(!m_file.open(second, 4));
    QVERIFY(!QFile::exists(second));
    QCOMPARE(m_file.fileName(), first);
    QVERIFY(m_file.write(1, "AAAA"));
    QCOMPARE(QFile(first).size(), 4);
}

void TestRecordFile::openFails_data()
{
    QTest::addColumn<QString>("blocker"); // a regular file made before the open
    QTest::addColumn<QString>("target");
    QTest::newRow("a directory where the file should be") << QString() << QStringLiteral("dir.rnk");
    QTest::newRow("a path below a regular file")
        << QStringLiteral("plain") << QStringLiteral("plain/below.rnk");
    QTest::newRow("a missing directory") << QString() << QStringLiteral("missing/file.rnk");
}

// An open that cannot work leaves the handle closed, so that nothing can be read or written.
void TestRecordFile::openFails()
{
    QFETCH(QString, blocker);
    QFETCH(QString, target);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("dir.rnk")));
    if (!blocker.isEmpty()) {
        QFile file(path(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(!m_file.open(path(target), 12));
    QVERIFY(!m_file.isOpen());
    QVERIFY(!m_file.write(1, QByteArray(12, 'x')));
}

void TestRecordFile::refusesBadRecords_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("record number 0") << 0 << QByteArray("ABCD");
    QTest::newRow("negative record number") << -1 << QByteArray("ABCD");
    QTest::newRow("record too short") << 1 << QByteArray("ABC");
    QTest::newRow("record too long") << 1 << QByteArray("ABCDE");
}

// Record numbers count from 1 and a write is exactly one record long; anything else is refused.
void TestRecordFile::refusesBadRecords()
{
    QFETCH(int, number);
    QFETCH(QByteArray, record);
    const QString file = path(QStringLiteral("bad.rnk"));
    QVERIFY(m_file.open(file, 4));
    QVERIFY(!m_file.write(number, record));
    QByteArray read;
    if (number < 1)
        QVERIFY(!m_file.read(number, read));
    m_file.close();
    QCOMPARE(QFile(file).size(), 0);
}

// A write the system refuses is reported, and the handle goes on with the next one: the file
// size limit (which holds for root too) lets the first record through and stops the third.
void TestRecordFile::reportsAFailingWrite()
{
    const QString file = path(QStringLiteral("limited.rnk"));
    if (!FileSizeLimit::available)
        QSKIP(FileSizeLimit::missing);
    QVERIFY(m_file.open(file, 4));
    bool first = false, second = false, third = false;
    {
        FileSizeLimit limit(8);
        first = m_file.write(1, "AAAA");
        third = m_file.write(3, "CCCC");
        second = m_file.write(2, "BBBB");
    }

    QVERIFY(first);
    QVERIFY(!third);
    QVERIFY(second);
    m_file.close();
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), QByteArray("AAAABBBB"));
}

QTEST_APPLESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
