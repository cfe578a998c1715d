// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "filesizelimit.h"
#include "platform/recordfile.h"
#include "ranking/rankingfile.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace
{

// Records 1..21 as a file written by hand, each place with its own name and score.
QByteArray namedRecords()
{
    QByteArray bytes;
    for (int i = 1; i <= 20; ++i)
        bytes += recordBytes("r" + QByteArray::number(i), static_cast<qint16>(100 - i));
    return bytes + recordBytes("\x83\x65\x83\x58\x83\x67", 4321); // テスト in record 21
}

QByteArray recordAt(const QByteArray& file, int number)
{
    return file.sliced((number - 1) * 12, 12);
}

void clickBack(Form3& window)
{
    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
}

} // namespace

class TestRankingFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pathIn_data();
    void pathIn();
    void missingFile_data();
    void missingFile();
    void saveWritesWholeTable();
    void shortFileReadsAsEmptyPlaces();
    void scoresRoundTrip_data();
    void scoresRoundTrip();
    void saveGoesOnPastFailingWrites();
    void reset_data();
    void reset();
    void fallsBackToUserDirectory_data();
    void fallsBackToUserDirectory();
    void installedCopyMakesTheUserFolder();
    void bothLocationsFail_data();
    void bothLocationsFail();

private:
    std::unique_ptr<RankingWorld> m_world;
};

void TestRankingFile::init()
{
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestRankingFile::cleanup()
{
    QVERIFY(closeRankingWindows());
    m_world.reset();
}

void TestRankingFile::pathIn_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain directory") << "/opt/hirei"
                                     << "/opt/hirei/kivou.rnk";
    QTest::newRow("ends with a separator") << "/opt/hirei/"
                                           << "/opt/hirei/kivou.rnk";
    QTest::newRow("root") << "/"
                          << "/kivou.rnk";
}

// The file name follows the directory with exactly one separator.
void TestRankingFile::pathIn()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QCOMPARE(RankingFile::pathIn(directory), path);
}

void TestRankingFile::missingFile_data()
{
    QTest::addColumn<bool>("filing");
    QTest::addColumn<int>("konkai");
    QTest::addColumn<int>("sumi");
    QTest::newRow("viewing") << false << 0 << 0;
    QTest::newRow("a game that scored 0") << true << 0 << 0;
    QTest::newRow("sumi already 1") << true << 5 << 1;
}

// Without a file the window creates an empty one, shows empty places, and the back button
// writes nothing when no score was filed.
void TestRankingFile::missingFile()
{
    QFETCH(bool, filing);
    QFETCH(int, konkai);
    QFETCH(int, sumi);
    Module1::konkai = static_cast<qint16>(konkai);
    Module1::sumi = static_cast<qint16>(sumi);
    const auto checkAndLeave = [&](Form3& window) {
        QVERIFY(QFile::exists(m_world->programFile()));
        QCOMPARE(QFileInfo(m_world->programFile()).size(), 0);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(caption(&window, QStringLiteral("namae(%1)").arg(i)), QString(10, ' '));
            QCOMPARE(caption(&window, QStringLiteral("jikan(%1)").arg(i)), QStringLiteral("0"));
        }
        clickBack(window);
    };
    if (filing) {
        QVERIFY(fileWhile(*m_world, checkAndLeave));
    } else {
        Form3::showViewing(m_world->services, nullptr);
        QVERIFY(Form3Testing::openViewingWindow());
        checkAndLeave(*Form3Testing::openViewingWindow());
        QVERIFY(!Form3Testing::openViewingWindow());
    }
    QCOMPARE(QFileInfo(m_world->programFile()).size(), 0);
    QVERIFY(m_world->dialogs.shown.isEmpty());
}

// A save writes exactly 75 records: the filed range changed, the other ranges and record 21 as
// read, records 22..75 blank even where the file held something.
void TestRankingFile::saveWritesWholeTable()
{
    QByteArray original = namedRecords() + recordBytes("junk", 77).repeated(59);
    writeFile(m_world->programFile(), original);
    Module1::hani = 2;
    Module1::konkai = 88; // range 2 holds 89..85: place 2
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "hana");
        clickBack(window);
    }));
    const QByteArray file = readFile(m_world->programFile());
    QCOMPARE(file.size(), 80 * 12); // the longer file keeps its tail
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(recordAt(file, n), recordAt(original, n));
    QCOMPARE(recordAt(file, 11), recordBytes("r11", 89));
    QCOMPARE(recordAt(file, 12), recordBytes("hana", 88));
    QCOMPARE(recordAt(file, 13), recordBytes("r12", 88));
    QCOMPARE(recordAt(file, 14), recordBytes("r13", 87));
    QCOMPARE(recordAt(file, 15), recordBytes("r14", 86));
    for (int n = 16; n <= 21; ++n)
        QCOMPARE(recordAt(file, n), recordAt(original, n));
    for (int n = 22; n <= 75; ++n)
        QCOMPARE(recordAt(file, n), recordBytes("          ", 0));
    QCOMPARE(file.sliced(75 * 12), recordAt(original, 76).repeated(5));

    // A file the program wrote alone is exactly 900 bytes.
    QVERIFY(QFile::remove(m_world->programFile()));
    Module1::reset();
    Module1::konkai = 1;
    QVERIFY(fileWhile(*m_world, clickBack));
    QCOMPARE(readFile(m_world->programFile()), recordBytes({}, 1) + blankRecords(74));
}

// A file of 30 bytes reads as two records, half a third one and empty places; zero bytes in a
// name are blanks; leaving without a filing leaves the file as it was.
void TestRankingFile::shortFileReadsAsEmptyPlaces()
{
    const QByteArray original =
        recordBytes("aki", 9) + QByteArray("ab\0\0\0\0\0\0\0\0\x07\x00", 12) + "cdefgh";
    writeFile(m_world->programFile(), original);
    Form3::showViewing(m_world->services, nullptr);
    Form3* window = Form3Testing::openViewingWindow();
    QVERIFY(window);
    const QStringList names{"aki", "ab", "cdefgh", "", ""};
    const QStringList scores{"9", "7", "0", "0", "0"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(caption(window, QStringLiteral("namae(%1)").arg(i)), names[i].leftJustified(10));
        QCOMPARE(caption(window, QStringLiteral("jikan(%1)").arg(i)), scores[i]);
    }
    clickBack(*window);
    QCOMPARE(readFile(m_world->programFile()), original);
}

void TestRankingFile::scoresRoundTrip_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lowest") << -32768 << QByteArray("\x00\x80", 2);
    QTest::newRow("highest") << 32767 << QByteArray("\xFF\x7F", 2);
    QTest::newRow("minus one") << -1 << QByteArray("\xFF\xFF", 2);
    QTest::newRow("low byte first") << 258 << QByteArray("\x02\x01", 2);
}

// Every 16-bit score reads as its value and is written back byte for byte by a save.
void TestRankingFile::scoresRoundTrip()
{
    QFETCH(int, score);
    QFETCH(QByteArray, bytes);
    const QByteArray original =
        blankRecords(5) + QByteArray("keep      ") + bytes + blankRecords(15);
    writeFile(m_world->programFile(), original);

    Module1::hani = 1;
    Form3::showViewing(m_world->services, nullptr);
    QVERIFY(Form3Testing::openViewingWindow());
    QCOMPARE(caption(Form3Testing::openViewingWindow(), "jikan(0)"), QString::number(score));
    Form3Testing::openViewingWindow()->close();

    Module1::hani = 0;
    Module1::konkai = 3;
    QVERIFY(fileWhile(*m_world, clickBack));
    const QByteArray file = readFile(m_world->programFile());
    QCOMPARE(file.size(), 900);
    QCOMPARE(recordAt(file, 6), recordAt(original, 6));
}

// A save whose writes start failing part-way still writes what it can, closes the file and the
// window, and tells the pupil (the file size limit holds for root too).
void TestRankingFile::saveGoesOnPastFailingWrites()
{
    if (!FileSizeLimit::available)
        QSKIP(FileSizeLimit::missing);
    Module1::konkai = 9;
    const bool closed = fileWhile(*m_world, [&](Form3& window) {
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "mai");
        FileSizeLimit limit(24);
        clickBack(window);
    });
    QVERIFY(closed);
    QVERIFY(!fileNumber1().isOpen());
    QCOMPARE(readFile(m_world->programFile()), recordBytes("mai", 9) + blankRecords(1));
    QCOMPARE(m_world->dialogs.shown.size(), 1);
    QCOMPARE(m_world->dialogs.shown[0].style, 48);
}

void TestRankingFile::reset_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("blanked");
    QTest::newRow("OK on a full file") << true << int(MessageAnswer::Ok) << true;
    QTest::newRow("Cancel on a full file") << true << int(MessageAnswer::Cancel) << false;
    QTest::newRow("OK on a missing file") << false << int(MessageAnswer::Ok) << true;
    QTest::newRow("Cancel on a missing file") << false << int(MessageAnswer::Cancel) << false;
}

// Reset asks first; OK blanks 75 records, Cancel writes nothing; either way the score filed in
// this showing and its name are dropped, the run record stands and the window closes.
void TestRankingFile::reset()
{
    QFETCH(bool, fileExists);
    QFETCH(int, answer);
    QFETCH(bool, blanked);
    if (fileExists)
        writeFile(m_world->programFile(), namedRecords());
    const QByteArray original = readFile(m_world->programFile());
    m_world->dialogs.answers.push_back(static_cast<MessageAnswer>(answer));
    Module1::konkai = 150;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "gone");
        QTest::mouseClick(window.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }));
    QCOMPARE(m_world->dialogs.shown.size(), 1);
    QCOMPARE(m_world->dialogs.shown[0].text,
             QStringLiteral("成績一覧の名前と時間を消去しますか？"));
    QCOMPARE(m_world->dialogs.shown[0].title, QStringLiteral("確認"));
    QCOMPARE(m_world->dialogs.shown[0].style, 289);
    QCOMPARE(readFile(m_world->programFile()), blanked ? blankRecords(75) : original);
    QCOMPARE(Module1::kiroku[0][0], 150);
}

void TestRankingFile::fallsBackToUserDirectory_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("program directory below a regular file") << "below a file";
    QTest::newRow("a directory named kivou.rnk") << "directory";
}

// When the program's directory cannot hold the file, the per-user directory (made when
// missing) does: the score is saved there and read from there next time.
void TestRankingFile::fallsBackToUserDirectory()
{
    QFETCH(QString, fault);
    const QDir dir(m_world->dir.path());
    const QString userDirectory = dir.filePath("user/hirei");
    m_world->services.fallbackDirectory = userDirectory;
    if (fault == "directory") {
        QVERIFY(dir.mkdir("kivou.rnk"));
    } else {
        writeFile(dir.filePath("program"), "not a directory");
        m_world->services.rankingDirectory = dir.filePath("program/bin");
    }

    Module1::konkai = 12;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "user");
        clickBack(window);
    }));
    const QString userFile = userDirectory + "/kivou.rnk";
    QCOMPARE(readFile(userFile), recordBytes("user", 12) + blankRecords(74));
    QVERIFY(m_world->dialogs.shown.isEmpty());
    QVERIFY(QFileInfo(dir.filePath("kivou.rnk")).isDir() == (fault == "directory"));
    QCOMPARE(readFile(dir.filePath("program")),
             fault == "directory" ? QByteArray() : QByteArray("not a directory"));

    Module1::konkai = 0;
    Form3::showViewing(m_world->services, nullptr);
    QVERIFY(Form3Testing::openViewingWindow());
    QCOMPARE(caption(Form3Testing::openViewingWindow(), "namae(0)"), QStringLiteral("user      "));
}

// An installed copy's first folder is the user's own, which need not exist yet: it is made, and
// nothing else is tried.
void TestRankingFile::installedCopyMakesTheUserFolder()
{
    const QString userDirectory = QDir(m_world->dir.path()).filePath("home/.local/share/hirei");
    m_world->services.rankingDirectory = userDirectory;
    m_world->services.fallbackDirectory = QString();

    Module1::konkai = 31;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "home");
        clickBack(window);
    }));
    QCOMPARE(readFile(userDirectory + "/kivou.rnk"), recordBytes("home", 31) + blankRecords(74));
    QVERIFY(m_world->dialogs.shown.isEmpty());
}

void TestRankingFile::bothLocationsFail_data()
{
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("back button") << "Command1";
    QTest::newRow("reset button") << "Command2";
    QTest::newRow("Enter in the name box") << "Text1";
}

// When neither location can hold the file the pupil is told, the window shows empty lists, asks
// for no name, and each way out closes it without touching any file; reset says it cannot.
void TestRankingFile::bothLocationsFail()
{
    QFETCH(QString, leaveBy);
    const QDir dir(m_world->dir.path());
    writeFile(dir.filePath("blocker"), "in the way");
    m_world->services.rankingDirectory = dir.filePath("blocker/program");
    m_world->services.fallbackDirectory = dir.filePath("blocker/user");

    Module1::konkai = 20;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QCOMPARE(m_world->dialogs.shown.size(), 1);
        QCOMPARE(caption(&window, "namae(0)"), QStringLiteral("ここです！"));
        QCOMPARE(caption(&window, "jikan(0)"), QStringLiteral("20"));
        QCOMPARE(caption(&window, "namae(1)"), QString());
        QCOMPARE(caption(&window, "jikan(1)"), QStringLiteral("0"));
        QCOMPARE(caption(&window, "jikan1(0)"), QStringLiteral("20"));
        QVERIFY(window.findChild<QLineEdit*>("Text1")->isHidden());
        if (leaveBy == "Text1") {
            QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "x");
            QTest::keyClick(window.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        } else {
            QTest::mouseClick(window.findChild<QPushButton*>(leaveBy), Qt::LeftButton);
        }
    }));
    // Reset asks nothing when there is no file, and says that it cannot reset.
    QCOMPARE(m_world->dialogs.shown.size(), leaveBy == "Command2" ? 2 : 1);
    if (leaveBy == "Command2") {
        const QString refusal = m_world->dialogs.shown[1].text;
        QVERIFY2(refusal.contains(QStringLiteral("開けません")) &&
                     refusal.endsWith(QStringLiteral("成績一覧は初期化できません。")),
                 qPrintable(refusal));
    }
    const ShownMessage& message = m_world->dialogs.shown[0];
    QCOMPARE(message.style, 48);
    QCOMPARE(message.title, QStringLiteral("比例・反比例ゲーム"));
    QVERIFY2(message.text.contains(QStringLiteral("開けません")), qPrintable(message.text));
    QVERIFY2(message.text.contains(QStringLiteral("保存されません")), qPrintable(message.text));
    QVERIFY2(
        message.text.contains(QDir::toNativeSeparators(dir.filePath("blocker/program/kivou.rnk"))),
        qPrintable(message.text));
    QVERIFY2(
        message.text.contains(QDir::toNativeSeparators(dir.filePath("blocker/user/kivou.rnk"))),
        qPrintable(message.text));
    QCOMPARE(readFile(dir.filePath("blocker")), QByteArray("in the way"));
    QCOMPARE(dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"blocker"});
}

QTEST_MAIN(TestRankingFile)
#include "tst_rankingfile.moc"
