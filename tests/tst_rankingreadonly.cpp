// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Runs as an unprivileged user (tests/unprivileged.sh), since root may write any file.

#include "platform/recordfile.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace
{

QByteArray teacherFile()
{
    return recordBytes("t1", 50) + recordBytes("t2", 49) + recordBytes("t3", 48) +
           recordBytes("t4", 47) + recordBytes("t5", 46) + blankRecords(70);
}

// The teacher's file once 48 is filed under "ro": third place, the fifth dropped.
QByteArray teacherFileSaved()
{
    return recordBytes("t1", 50) + recordBytes("t2", 49) + recordBytes("ro", 48) +
           recordBytes("t3", 48) + recordBytes("t4", 47) + blankRecords(70);
}

QByteArray pupilFile()
{
    return recordBytes("p1", 60) + recordBytes("p2", 10) + blankRecords(73);
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestRankingReadOnly : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unwritable_data();
    void unwritable();
    void readableNowhereToWrite_data();
    void readableNowhereToWrite();

private:
    void lockFolder(const QString& path);

    std::unique_ptr<RankingWorld> m_world;
    QStringList m_locked;
};

// Without this the cases below would pass for reasons of their own when run as root.
void TestRankingReadOnly::initTestCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("probe");
    writeFile(file, "probe");
    QVERIFY(setMode(file, 0444));
    QVERIFY2(!QFile(file).open(QIODevice::WriteOnly),
             "a read-only file can be written: run this test through tests/unprivileged.sh");
}

void TestRankingReadOnly::init()
{
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestRankingReadOnly::cleanup()
{
    QVERIFY(closeRankingWindows());
    for (const QString& path : std::as_const(m_locked))
        setMode(path, 0755);
    m_locked.clear();
    m_world.reset();
}

// Read-only until the test ends, so that the temporary folder can still be removed.
void TestRankingReadOnly::lockFolder(const QString& path)
{
    QVERIFY(setMode(path, 0555));
    m_locked.append(path);
}

void TestRankingReadOnly::unwritable_data()
{
    QTest::addColumn<int>("programFileMode"); // -1: no file
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<QByteArray>("userFile"); // empty: none yet
    QTest::addColumn<bool>("userFolderCanBeMade");
    QTest::addColumn<QString>("firstScore");          // shown at place 1 once 48 is filed
    QTest::addColumn<QByteArray>("savedProgramFile"); // empty: no file
    QTest::addColumn<QByteArray>("savedUserFile");    // empty: no file

    const QByteArray none;
    QTest::newRow("read-only file, no per-user file: it starts as a copy")
        << 0444 << true << none << true << "50" << teacherFile() << teacherFileSaved();
    QTest::newRow("read-only file, a per-user file exists: used as it is")
        << 0444 << true << pupilFile() << true << "60" << teacherFile()
        << recordBytes("p1", 60) + recordBytes("ro", 48) + recordBytes("p2", 10) + blankRecords(72);
    QTest::newRow("read-only folder and file: the per-user file starts as a copy")
        << 0444 << false << none << true << "50" << teacherFile() << teacherFileSaved();
    QTest::newRow("read-only folder without a file: the per-user file starts empty")
        << -1 << false << none << true << "48" << none << recordBytes("ro", 48) + blankRecords(74);
    QTest::newRow("read-only folder, writable file: used where it is")
        << 0666 << false << none << true << "50" << teacherFileSaved() << none;
    QTest::newRow("unreadable file: the per-user file starts empty")
        << 0000 << true << none << true << "48" << teacherFile()
        << recordBytes("ro", 48) + blankRecords(74);
    QTest::newRow("read-only file, no per-user folder can be made: shown, nothing saved")
        << 0444 << true << none << false << "50" << teacherFile() << none;
}

// A program-directory file that cannot be written is never changed: the score goes to the
// per-user file, which starts as a copy of the readable file so that its Best 5 stay, and is
// used as it is once it exists; with no place to save, the pupil is told so.
void TestRankingReadOnly::unwritable()
{
    QFETCH(int, programFileMode);
    QFETCH(bool, programFolderWritable);
    QFETCH(QByteArray, userFile);
    QFETCH(bool, userFolderCanBeMade);
    QFETCH(QString, firstScore);
    QFETCH(QByteArray, savedProgramFile);
    QFETCH(QByteArray, savedUserFile);

    const QDir dir(m_world->dir.path());
    Services& services = m_world->services;
    services.rankingDirectory = dir.filePath("program");
    QVERIFY(dir.mkdir("program"));
    const QString programFile = RankingFile::pathIn(services.rankingDirectory);
    if (programFileMode >= 0) {
        writeFile(programFile, teacherFile());
        QVERIFY(setMode(programFile, static_cast<mode_t>(programFileMode)));
        QCOMPARE(QFile(programFile).open(QIODevice::ReadWrite), programFileMode == 0666);
    }
    if (!programFolderWritable)
        lockFolder(services.rankingDirectory);
    if (!userFolderCanBeMade) {
        QVERIFY(dir.mkdir("locked"));
        lockFolder(dir.filePath("locked"));
        services.fallbackDirectory = dir.filePath("locked/user");
    }
    const QString userPath = RankingFile::pathIn(services.fallbackDirectory);
    if (!userFile.isEmpty()) {
        QVERIFY(QDir().mkpath(services.fallbackDirectory));
        writeFile(userPath, userFile);
    }

    Module1::konkai = 48;
    QVERIFY(fileWhile(services, [&](Form3& window) {
        QCOMPARE(caption(&window, "jikan(0)"), firstScore);
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "ro");
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }));
    if (programFileMode >= 0)
        QVERIFY(setMode(programFile, 0644)); // readable again, to compare its bytes
    QCOMPARE(readFile(programFile), savedProgramFile);
    QCOMPARE(QFile::exists(userPath), !savedUserFile.isEmpty());
    QCOMPARE(readFile(userPath), savedUserFile);
    if (userFolderCanBeMade) {
        QVERIFY(m_world->dialogs.shown.isEmpty());
    } else {
        QCOMPARE(m_world->dialogs.shown.size(), 1);
        const QString text = m_world->dialogs.shown[0].text;
        QVERIFY2(text.contains(programFile) && text.contains(userPath), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("保存されません")), qPrintable(text));
    }
}

void TestRankingReadOnly::readableNowhereToWrite_data()
{
    QTest::addColumn<int>("konkai");          // 0: the list, for viewing
    QTest::addColumn<QString>("leaveBy");     // the button that closes the window
    QTest::addColumn<QString>("prompt");      // the prompt line, empty: hidden
    QTest::addColumn<QStringList>("endings"); // how each message shown ends
    const QString notSaved = QStringLiteral("今回の成績は保存されません。");
    const QString neverSaved = QStringLiteral("成績は保存されません。");
    const QString noReset = QStringLiteral("成績一覧は初期化できません。");
    QTest::newRow("game's end, place 3, back button")
        << 48 << "Command1"
        << " 3番です。成績は保存できません。" << QStringList{notSaved};
    QTest::newRow("game's end, reset button")
        << 48 << "Command2"
        << " 3番です。成績は保存できません。" << QStringList{notSaved, noReset};
    QTest::newRow("game's end, no place") << 10 << "Command1"
                                          << "" << QStringList{notSaved};
    QTest::newRow("viewing, back button") << 0 << "Command1"
                                          << "" << QStringList{neverSaved};
    QTest::newRow("viewing, reset button") << 0 << "Command2"
                                           << "" << QStringList{neverSaved, noReset};
}

// A readable file in a folder that cannot be written, and no per-user folder to be had: the
// teacher's Best 5 are shown, the pupil is told once that nothing can be saved (for viewing
// without speaking of a game's score), no name is asked for, reset refuses without asking, and
// no file is touched.
void TestRankingReadOnly::readableNowhereToWrite()
{
    QFETCH(int, konkai);
    QFETCH(QString, leaveBy);
    QFETCH(QString, prompt);
    QFETCH(QStringList, endings);

    const QDir dir(m_world->dir.path());
    Services& services = m_world->services;
    services.rankingDirectory = dir.filePath("program");
    QVERIFY(dir.mkdir("program"));
    const QString programFile = RankingFile::pathIn(services.rankingDirectory);
    writeFile(programFile, teacherFile());
    QVERIFY(setMode(programFile, 0444));
    lockFolder(services.rankingDirectory);
    QVERIFY(dir.mkdir("locked"));
    lockFolder(dir.filePath("locked"));
    services.fallbackDirectory = dir.filePath("locked/user");

    Module1::konkai = static_cast<qint16>(konkai);
    auto check = [&](Form3& window) {
        QCOMPARE(caption(&window, "namae(0)"), QStringLiteral("t1        "));
        QCOMPARE(caption(&window, "jikan(0)"), QStringLiteral("50"));
        QCOMPARE(caption(&window, "namae(2)"),
                 prompt.isEmpty() ? QStringLiteral("t3        ") : QStringLiteral("ここです！"));
        QVERIFY(window.findChild<QLineEdit*>("Text1")->isHidden());
        QCOMPARE(window.findChild<QLabel*>("Label6")->isHidden(), prompt.isEmpty());
        if (!prompt.isEmpty())
            QCOMPARE(caption(&window, "Label6"), prompt);
        QCOMPARE(window.focusWidget(), window.findChild<QPushButton*>("Command1"));
        QTest::mouseClick(window.findChild<QPushButton*>(leaveBy), Qt::LeftButton);
    };
    if (konkai != 0) {
        QVERIFY(fileWhile(services, check));
    } else {
        Form3::showViewing(services, nullptr);
        QPointer<Form3> viewing = Form3Testing::openViewingWindow();
        QVERIFY(viewing);
        check(*viewing);
        QVERIFY(!viewing || !viewing->isVisible());
    }

    QStringList shown;
    for (const ShownMessage& m : std::as_const(m_world->dialogs.shown)) {
        QVERIFY2(m.text.startsWith(QStringLiteral("成績一覧のファイルに書き込めません。")) &&
                     m.text.contains(programFile) &&
                     m.text.contains(RankingFile::pathIn(services.fallbackDirectory)),
                 qPrintable(m.text));
        QCOMPARE(m.style, 48);
        shown << m.text.section(QLatin1Char('\r'), -1);
    }
    QCOMPARE(shown, endings);
    QVERIFY(setMode(programFile, 0644)); // readable again, to compare its bytes
    QCOMPARE(readFile(programFile), teacherFile());
    QVERIFY(!QFileInfo::exists(services.fallbackDirectory));
}

QTEST_MAIN(TestRankingReadOnly)
#include "tst_rankingreadonly.moc"
