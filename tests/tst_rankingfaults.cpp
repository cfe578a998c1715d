// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "filesizelimit.h"
#include "platform/recordfile.h"
#include "rankingfixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

// Full and read-only disks, device files and pipes are made with Linux's own means; on Windows the
// cases that need them skip.
#ifndef Q_OS_WIN
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

// Set before Qt starts a thread: as root the test gets a mount namespace of its own, so that it
// can mount full and read-only file systems that nobody else sees.
bool g_ownMounts = false;

bool enterOwnMountNamespace()
{
#ifdef Q_OS_WIN
    return false;
#else
    return geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
#endif
}

// Record `number` as the file holds it, zero bytes where the file ends inside or before it.
QByteArray recordAt(const QByteArray& file, int number)
{
    QByteArray record = file.mid((number - 1) * 12, 12);
    record.resize(12, '\0');
    return record;
}

// A record as a save writes back what was read from it: zero bytes of the name become blanks.
QByteArray rewritten(QByteArray record)
{
    for (int i = 0; i < 10; ++i)
        if (record[i] == '\0')
            record[i] = ' ';
    return record;
}

QString shownName(const QByteArray& record)
{
    return QString::fromLatin1(rewritten(record).first(10));
}

QString shownScore(const QByteArray& record)
{
    return QString::number(qFromLittleEndian<qint16>(record.constData() + 10));
}

// The first `size` bytes of records "r01" with score 301, "r02" with 302, and so on: every byte
// of a score differs from the one beside it, so a cut inside a score shows.
QByteArray numberedRecords(int size)
{
    QByteArray bytes;
    for (int n = 1; bytes.size() < size; ++n)
        bytes += recordBytes("r" + QByteArray::number(n).rightJustified(2, '0'),
                             static_cast<qint16>(300 + n));
    return bytes.first(size);
}

// Types a name and leaves by the back button ("save") or the reset button ("reset"; the
// confirmation is answered OK by the scripted dialogs).
void typeAndLeave(Form3& window, const QString& leaveBy, const QString& name)
{
    QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), name);
    QTest::mouseClick(window.findChild<QPushButton*>(leaveBy == "save" ? "Command1" : "Command2"),
                      Qt::LeftButton);
}

// The pupil is told that the save or reset did not reach `path`, named as the system writes it.
void checkNotWritten(const ScriptedDialogs& dialogs, const QString& path, const QString& leaveBy)
{
    // A reset first asks for confirmation; the report of the failure comes after it.
    QCOMPARE(dialogs.shown.size(), leaveBy == "save" ? 1 : 2);
    const ShownMessage& message = dialogs.shown.last();
    QCOMPARE(message.style, 48);
    QCOMPARE(message.title, QStringLiteral("比例・反比例ゲーム"));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(path)), qPrintable(message.text));
    QVERIFY2(message.text.contains(leaveBy == "save" ? QStringLiteral("保存されませんでした")
                                                     : QStringLiteral("消去できませんでした")),
             qPrintable(message.text));
}

} // namespace

class TestRankingFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void directoryInPlace_data();
    void directoryInPlace();
    void everyWriteFails_data();
    void everyWriteFails();
    void writesStopPartWay_data();
    void writesStopPartWay();
    void fileSizeLimitDoesNotEndTheProgram();
    void oddLengths_data();
    void oddLengths();
    void readOnlyDisk_data();
    void readOnlyDisk();

private:
    bool mountFullDisk(const QString& path);
    bool mountReadOnly(const QString& source, const QString& path);

    std::unique_ptr<RankingWorld> m_world;
    QStringList m_mounts;
};

void TestRankingFaults::init()
{
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestRankingFaults::cleanup()
{
    QVERIFY(closeRankingWindows());
#ifndef Q_OS_WIN
    while (!m_mounts.isEmpty())
        umount2(QFile::encodeName(m_mounts.takeLast()).constData(), MNT_DETACH);
#endif
    m_world.reset();
}

// A small file system on `path`, filled up so that no byte more fits.
bool TestRankingFaults::mountFullDisk(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    if (!QDir().mkpath(path) ||
        mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=16k") != 0)
        return false;
    m_mounts.append(path);
    QFile filler(path + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    return filler.size() > 0;
#endif
}

// `source` shown read-only on `path`: a disk that even root cannot write.
bool TestRankingFaults::mountReadOnly(const QString& source, const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(source);
    Q_UNUSED(path);
    return false;
#else
    const QByteArray target = QFile::encodeName(path);
    if (!QDir().mkpath(path) || mount(QFile::encodeName(source).constData(), target.constData(),
                                      nullptr, MS_BIND, nullptr) != 0)
        return false;
    m_mounts.append(path);
    return mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
           0;
#endif
}

void TestRankingFaults::directoryInPlace_data()
{
    QTest::addColumn<bool>("userIsDirectory");
    QTest::newRow("a directory in the program directory") << false;
    QTest::newRow("directories in both places") << true;
}

// A directory named kivou.rnk is never opened or changed: the score goes to the other place,
// and when both are directories the pupil is told that it is not saved.
void TestRankingFaults::directoryInPlace()
{
    QFETCH(bool, userIsDirectory);
    const QString programFile = m_world->programFile();
    const QString userFile = RankingFile::pathIn(m_world->services.fallbackDirectory);
    QVERIFY(QDir().mkpath(programFile));
    writeFile(programFile + "/inside", "kept");
    if (userIsDirectory) {
        QVERIFY(QDir().mkpath(userFile));
        writeFile(userFile + "/inside", "kept too");
    }

    Module1::konkai = 40;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) { typeAndLeave(window, "save", "dir"); }));
    QVERIFY(QFileInfo(programFile).isDir());
    QCOMPARE(readFile(programFile + "/inside"), QByteArray("kept"));
    if (userIsDirectory) {
        QCOMPARE(m_world->dialogs.shown.size(), 1);
        const QString text = m_world->dialogs.shown[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(programFile)) &&
                     text.contains(QDir::toNativeSeparators(userFile)),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("保存されません")), qPrintable(text));
        QVERIFY(QFileInfo(userFile).isDir());
        QCOMPARE(readFile(userFile + "/inside"), QByteArray("kept too"));
    } else {
        QVERIFY(m_world->dialogs.shown.isEmpty());
        QCOMPARE(readFile(userFile), recordBytes("dir", 40) + blankRecords(74));
    }
}

void TestRankingFaults::everyWriteFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("leaveBy");
    QList<const char*> faults{"file size limit 0", "full disk"};
#ifndef Q_OS_WIN
    faults += {"kivou.rnk links to /dev/full", "kivou.rnk is a named pipe"};
#endif
    for (const char* fault : faults)
        for (const char* leaveBy : {"save", "reset"})
            QTest::addRow("%s, %s", fault, leaveBy) << fault << leaveBy;
}

// When the disk takes nothing, the window still opens and closes, the pupil is told that the
// score was not saved (or the list not erased), and the file is as it was.
void TestRankingFaults::everyWriteFails()
{
    QFETCH(QString, fault);
    QFETCH(QString, leaveBy);
    Services& services = m_world->services;
    QByteArray original;
    if (fault.contains("/dev/full")) {
        QVERIFY(QFile::link("/dev/full", m_world->programFile()));
#ifndef Q_OS_WIN
    } else if (fault.contains("pipe")) {
        QCOMPARE(mkfifo(QFile::encodeName(m_world->programFile()).constData(), 0666), 0);
#endif
    } else if (fault.contains("limit")) {
        if (!FileSizeLimit::available)
            QSKIP(FileSizeLimit::missing);
        original = numberedRecords(900);
        writeFile(m_world->programFile(), original);
    } else {
        if (!g_ownMounts)
            QSKIP("mounting a small file system needs root and a mount namespace of its own");
        services.rankingDirectory = m_world->dir.filePath("disk");
        QVERIFY(mountFullDisk(services.rankingDirectory));
    }
    const QString path = RankingFile::pathIn(services.rankingDirectory);
    const bool regularFile = !fault.contains("/dev/full") && !fault.contains("pipe");

    Module1::konkai = 30000;
    QVERIFY(fileWhile(services, [&](Form3& window) {
        QCOMPARE(caption(&window, "namae(1)"),
                 original.isEmpty() ? QString(10, ' ') : shownName(recordAt(original, 1)));
        std::optional<FileSizeLimit> limit;
        if (fault.contains("limit"))
            limit.emplace(0);
        typeAndLeave(window, leaveBy, "lost");
    }));
    QVERIFY(!fileNumber1().isOpen());
    checkNotWritten(m_world->dialogs, path, leaveBy);
    if (regularFile) {
        QCOMPARE(readFile(path), original);
    } else {
#ifndef Q_OS_WIN
        struct stat status {
        };
        QCOMPARE(lstat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(fault.contains("pipe") ? S_ISFIFO(status.st_mode) : S_ISLNK(status.st_mode));
#endif
    }
}

void TestRankingFaults::writesStopPartWay_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<int>("limit"); // bytes the disk takes from the start of the file
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("empty file, save stops inside record 3") << QByteArray() << 30 << "save";
    QTest::newRow("13-byte file, save stops inside record 3")
        << numberedRecords(13) << 30 << "save";
    QTest::newRow("905-byte file, save stops inside record 38")
        << numberedRecords(905) << 450 << "save";
    QTest::newRow("900-byte file, save stops inside the last record")
        << numberedRecords(900) << 899 << "save";
    QTest::newRow("empty file, reset stops inside record 2") << QByteArray() << 13 << "reset";
    QTest::newRow("905-byte file, reset stops inside record 38")
        << numberedRecords(905) << 450 << "reset";
}

// A save or reset the disk stops part-way: the records before that point are written whole,
// the record it stopped in and all after it keep their old bytes (a record that did not exist
// stays missing), and the pupil is told.
void TestRankingFaults::writesStopPartWay()
{
    QFETCH(QByteArray, original);
    QFETCH(int, limit);
    QFETCH(QString, leaveBy);
    if (!FileSizeLimit::available)
        QSKIP(FileSizeLimit::missing);
    const auto leave = [&](RankingWorld& world, std::optional<qint64> bytes) {
        writeFile(world.programFile(), original);
        Module1::reset();
        Module1::konkai = 30000;
        return fileWhile(world, [&](Form3& window) {
            std::optional<FileSizeLimit> sizeLimit;
            if (bytes)
                sizeLimit.emplace(*bytes);
            typeAndLeave(window, leaveBy, "part");
        });
    };
    RankingWorld whole; // the same save with nothing in its way
    QVERIFY(leave(whole, std::nullopt));
    QCOMPARE(whole.dialogs.shown.size(), leaveBy == "save" ? 0 : 1);
    const QByteArray written = readFile(whole.programFile());

    QVERIFY(leave(*m_world, limit));
    QByteArray expected = original;
    for (int n = 1; n * 12 <= limit; ++n) {
        if (expected.size() < n * 12)
            expected.resize(n * 12);
        expected.replace((n - 1) * 12, 12, recordAt(written, n));
    }
    QCOMPARE(readFile(m_world->programFile()), expected);
    checkNotWritten(m_world->dialogs, m_world->programFile(), leaveBy);
}

// A file size limit set for the session makes a save fail like a full disk: the signal the
// limit sends does not end the program, and the pupil is told.
void TestRankingFaults::fileSizeLimitDoesNotEndTheProgram()
{
#ifdef Q_OS_WIN
    QSKIP(FileSizeLimit::missing);
#else
    const QByteArray original = numberedRecords(900);
    writeFile(m_world->programFile(), original);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_DFL);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 24;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Module1::konkai = 30000;
    const bool closed =
        fileWhile(*m_world, [&](Form3& window) { typeAndLeave(window, "save", "limit"); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    QVERIFY(closed);
    checkNotWritten(m_world->dialogs, m_world->programFile(), "save");
    QCOMPARE(readFile(m_world->programFile()).mid(24), original.mid(24));
#endif
}

void TestRankingFaults::oddLengths_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("leaveBy");
    for (const int size : {1, 11, 13, 250, 899, 901, 1801})
        for (const char* leaveBy : {"save", "reset"})
            QTest::addRow("%d bytes, %s", size, leaveBy) << size << leaveBy;
}

// A file of any length reads as if it went on with zero bytes; a save or reset changes exactly
// records 1..75 (a save writes back what it read, a reset blanks them) and keeps every byte
// after them.
void TestRankingFaults::oddLengths()
{
    QFETCH(int, size);
    QFETCH(QString, leaveBy);
    const QByteArray original = numberedRecords(size);
    writeFile(m_world->programFile(), original);

    Module1::konkai = 30000; // place 1 of range 0: the places read move down to rows 2..5
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        for (int row = 1; row < 5; ++row) {
            const QByteArray record = recordAt(original, row);
            QCOMPARE(caption(&window, QStringLiteral("namae(%1)").arg(row)), shownName(record));
            QCOMPARE(caption(&window, QStringLiteral("jikan(%1)").arg(row)), shownScore(record));
        }
        typeAndLeave(window, leaveBy, "odd");
    }));
    QCOMPARE(m_world->dialogs.shown.size(), leaveBy == "save" ? 0 : 1);

    const QByteArray file = readFile(m_world->programFile());
    QCOMPARE(file.size(), qMax(900, size));
    QCOMPARE(file.mid(900), original.mid(900));
    for (int n = 1; n <= 75; ++n) {
        QByteArray expected = recordBytes({}, 0);
        if (leaveBy == "save" && n == 1)
            expected = recordBytes("odd", 30000);
        else if (leaveBy == "save" && n <= 5)
            expected = rewritten(recordAt(original, n - 1));
        else if (leaveBy == "save" && n <= 21)
            expected = rewritten(recordAt(original, n));
        QVERIFY2(recordAt(file, n) == expected, qPrintable(QStringLiteral("record %1").arg(n)));
    }
}

void TestRankingFaults::readOnlyDisk_data()
{
    QTest::addColumn<QByteArray>("userFile"); // empty: none yet
    QTest::addColumn<bool>("userDiskFull");
    QTest::addColumn<QString>("firstScore");       // shown at place 1 once 48 is filed
    QTest::addColumn<QByteArray>("savedUserFile"); // empty: no per-user file afterwards

    const QByteArray pupil = recordBytes("p1", 60) + recordBytes("p2", 10) + blankRecords(73);
    QTest::newRow("no per-user file yet: it starts from the program's")
        << QByteArray() << false << "50"
        << recordBytes("t1", 50) + recordBytes("t2", 49) + recordBytes("ro", 48) +
               recordBytes("t3", 48) + recordBytes("t4", 47) + blankRecords(70);
    QTest::newRow("a per-user file exists: used as it is")
        << pupil << false << "60"
        << recordBytes("p1", 60) + recordBytes("ro", 48) + recordBytes("p2", 10) + blankRecords(72);
    QTest::newRow("per-user folder on a full disk: no half copy left, the teacher's file shown")
        << QByteArray() << true << "50" << QByteArray();
}

// A program directory on a read-only disk: its file is never written; the per-user file starts
// as its copy (so the Best 5 it holds are kept), or is used as it is when it exists; a copy the
// disk cannot take is removed and the pupil told that the score is not saved.
void TestRankingFaults::readOnlyDisk()
{
    QFETCH(QByteArray, userFile);
    QFETCH(bool, userDiskFull);
    QFETCH(QString, firstScore);
    QFETCH(QByteArray, savedUserFile);
    if (!g_ownMounts)
        QSKIP("mounting a read-only disk needs root and a mount namespace of its own");
    const QDir dir(m_world->dir.path());
    const QByteArray teacher = recordBytes("t1", 50) + recordBytes("t2", 49) +
                               recordBytes("t3", 48) + recordBytes("t4", 47) +
                               recordBytes("t5", 46) + blankRecords(70);
    QVERIFY(dir.mkdir("teacher"));
    writeFile(dir.filePath("teacher/kivou.rnk"), teacher);
    Services& services = m_world->services;
    services.rankingDirectory = dir.filePath("program");
    QVERIFY(mountReadOnly(dir.filePath("teacher"), services.rankingDirectory));
    const QString programFile = RankingFile::pathIn(services.rankingDirectory);
    QVERIFY2(!QFile(programFile).open(QIODevice::ReadWrite), "the disk can be written");
    if (userDiskFull) {
        QVERIFY(mountFullDisk(dir.filePath("disk")));
        services.fallbackDirectory = dir.filePath("disk/user");
    }
    const QString userPath = RankingFile::pathIn(services.fallbackDirectory);
    if (!userFile.isEmpty()) {
        QVERIFY(QDir().mkpath(services.fallbackDirectory));
        writeFile(userPath, userFile);
    }

    Module1::konkai = 48;
    QVERIFY(fileWhile(services, [&](Form3& window) {
        QCOMPARE(caption(&window, "jikan(0)"), firstScore);
        typeAndLeave(window, "save", "ro");
    }));
    QCOMPARE(readFile(programFile), teacher);
    if (savedUserFile.isEmpty()) {
        QCOMPARE(QDir(services.fallbackDirectory)
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
        QCOMPARE(m_world->dialogs.shown.size(), 1);
        const QString text = m_world->dialogs.shown[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(programFile)) &&
                     text.contains(QDir::toNativeSeparators(userPath)),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("保存されません")), qPrintable(text));
    } else {
        QVERIFY(m_world->dialogs.shown.isEmpty());
        QCOMPARE(readFile(userPath), savedUserFile);
    }
}

int main(int argc, char* argv[])
{
    g_ownMounts = enterOwnMountNamespace();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRankingFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rankingfaults.moc"
