// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Two or more copies of the program on one ranking file, each a process of its own with the
// real ranking window (rankingchild), and this test as a further copy.

#include "platform/recordfile.h"
#include "ranking/rankingfile.h"
#include "rankingfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

struct Entry {
    QByteArray name;
    qint16 score = 0;
};
using Table = std::array<QList<Entry>, Module1::rangeCount>; // five places of each range

Table blankTable()
{
    Table table;
    for (QList<Entry>& places : table)
        places = QList<Entry>(5);
    return table;
}

// The Best-5 rule as a pupil sees it: the newer score above the equal older ones.
void file(Table& table, int range, const Entry& entry)
{
    QList<Entry>& places = table[range];
    for (qsizetype place = 0; place < places.size(); ++place)
        if (places[place].score <= entry.score) {
            places.insert(place, entry);
            places.removeLast();
            return;
        }
}

// The whole file a save leaves: records 1-20 from the table, 21-75 blank.
QByteArray fileOf(const Table& table)
{
    QByteArray bytes;
    for (const QList<Entry>& places : table)
        for (const Entry& entry : places)
            bytes += recordBytes(entry.name, entry.score);
    return bytes + blankRecords(55);
}

// One copy of the program, driven line by line (see rankingchild.cpp).
class Copy
{
public:
    explicit Copy(const QStringList& arguments, const QString& program = RANKING_CHILD)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool started() { return m_process.waitForStarted(); }
    void send(const QByteArray& line) { m_process.write(line + '\n'); }
    // The next line it says, or "<ended>" when it ends (or stays silent for 20 s) first.
    QByteArray next()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(20000))
                return "<ended: " + m_process.readAllStandardError().right(300) + ">";
        return m_process.readLine().trimmed();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

QByteArray fileCommand(int range, int score, const QByteArray& name)
{
    return "file " + QByteArray::number(range) + ' ' + QByteArray::number(score) + ' ' + name;
}

// The time a save in this process takes from opening the filing window to its close.
qint64 timedSave(Services& services, qint16 score, const QString& name)
{
    Module1::reset();
    Module1::konkai = score;
    QElapsedTimer timer;
    timer.start();
    fileWhile(services, [&](Form3& window) {
        window.findChild<QLineEdit*>("Text1")->setText(name);
        window.findChild<QPushButton*>("Command1")->click();
    });
    return timer.elapsed();
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void interleavedSaves_data();
    void interleavedSaves();
    void resetAndSave_data();
    void resetAndSave();
    void otherCopyTakesTheLastPlace();
    void readerSeesWholeTables();
    void locksLeftBehind_data();
    void locksLeftBehind();
    void sharedFolder_data();
    void sharedFolder();
    void savesIntoThePerUserCopy();

private:
    std::unique_ptr<RankingWorld> m_world;
};

void TestTwoCopies::init()
{
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestTwoCopies::cleanup()
{
    QVERIFY(closeRankingWindows());
    m_world.reset();
}

void TestTwoCopies::interleavedSaves_data()
{
    QTest::addColumn<int>("rangeA");
    QTest::addColumn<int>("rangeB");
    QTest::newRow("one x range") << 0 << 0;
    QTest::newRow("two x ranges") << 1 << 3;
}

// Two copies load, file and get a name each round; then they save one after the other in
// either order, or both at once. Both scores are kept and nothing else is lost.
void TestTwoCopies::interleavedSaves()
{
    QFETCH(int, rangeA);
    QFETCH(int, rangeB);
    Copy a({"serve", m_world->dir.path()});
    Copy b({"serve", m_world->dir.path()});
    QVERIFY(a.started() && b.started());
    Table before = blankTable();
    for (int round = 0; round < 100; ++round) {
        const QString where = QStringLiteral("round %1").arg(round);
        // Equal scores every other round, so that the later save must stand above.
        const Entry entryA{"A" + QByteArray::number(round), static_cast<qint16>(2 * round + 2)};
        const Entry entryB{"B" + QByteArray::number(round),
                           static_cast<qint16>(2 * round + 1 + round % 2)};
        a.send(fileCommand(rangeA, entryA.score, entryA.name));
        b.send(fileCommand(rangeB, entryB.score, entryB.name));
        QCOMPARE(a.next(), "ready");
        QCOMPARE(b.next(), "ready");

        Table aFirst = before;
        file(aFirst, rangeA, entryA);
        file(aFirst, rangeB, entryB);
        Table bFirst = before;
        file(bFirst, rangeB, entryB);
        file(bFirst, rangeA, entryA);
        QList<QByteArray> expected;
        switch (round % 3) {
        case 0:
            a.send("save");
            QCOMPARE(a.next(), "done");
            b.send("save");
            QCOMPARE(b.next(), "done");
            expected = {fileOf(aFirst)};
            break;
        case 1:
            b.send("save");
            QCOMPARE(b.next(), "done");
            a.send("save");
            QCOMPARE(a.next(), "done");
            expected = {fileOf(bFirst)};
            break;
        default:
            a.send("save");
            b.send("save");
            QCOMPARE(a.next(), "done");
            QCOMPARE(b.next(), "done");
            expected = {fileOf(aFirst), fileOf(bFirst)};
        }
        const QByteArray saved = readFile(m_world->programFile());
        QVERIFY2(expected.contains(saved), qPrintable(where));
        before = saved == fileOf(aFirst) ? aFirst : bFirst;
    }
}

void TestTwoCopies::resetAndSave_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<int>("rounds");
    QTest::newRow("reset, then the save") << false << 1;
    QTest::newRow("reset and save at once") << true << 20;
}

// A reset made while another copy's window is open stays reset when that copy saves: the save
// adds its own score only.
void TestTwoCopies::resetAndSave()
{
    QFETCH(bool, atOnce);
    QFETCH(int, rounds);
    Table full = blankTable();
    for (int range = 0; range < Module1::rangeCount; ++range)
        for (int place = 0; place < 5; ++place)
            full[range][place] = {"old" + QByteArray::number(range * 5 + place),
                                  static_cast<qint16>(45 - place)};
    Table savedOnReset = blankTable();
    file(savedOnReset, 0, {"saver", 50});
    const QByteArray resetThenSaved = fileOf(savedOnReset);
    const QByteArray savedThenReset = blankRecords(75);

    Copy saver({"serve", m_world->dir.path()});
    Copy resetter({"serve", m_world->dir.path()});
    QVERIFY(saver.started() && resetter.started());
    for (int round = 0; round < rounds; ++round) {
        writeFile(m_world->programFile(), fileOf(full));
        saver.send(fileCommand(0, 50, "saver"));
        resetter.send(fileCommand(3, 1, "resetter"));
        QCOMPARE(saver.next(), "ready");
        QCOMPARE(resetter.next(), "ready");
        resetter.send("reset");
        if (!atOnce)
            QCOMPARE(resetter.next(), "done");
        saver.send("save");
        if (atOnce)
            QCOMPARE(resetter.next(), "done");
        QCOMPARE(saver.next(), "done");
        const QByteArray saved = readFile(m_world->programFile());
        if (atOnce)
            QVERIFY2(saved == resetThenSaved || saved == savedThenReset,
                     qPrintable(QStringLiteral("round %1").arg(round)));
        else
            QCOMPARE(saved, resetThenSaved);
    }
}

// Both copies' games reach the last free place of the Best 5 when their windows open; the other
// copy saves first. This copy's score no longer reaches a place: nothing of it is saved, and its
// pupil is told so instead of seeing the window close as after a save.
void TestTwoCopies::otherCopyTakesTheLastPlace()
{
    Table table = blankTable();
    for (int place = 0; place < 4; ++place)
        table[0][place] = {"t" + QByteArray::number(place), 60};
    writeFile(m_world->programFile(), fileOf(table));
    Copy first({"serve", m_world->dir.path()});
    Copy other({"serve", m_world->dir.path()});
    QVERIFY(first.started() && other.started());
    first.send(fileCommand(0, 30, "first"));
    other.send(fileCommand(0, 35, "other"));
    QCOMPARE(first.next(), "ready");
    QCOMPARE(other.next(), "ready");
    other.send("save");
    QCOMPARE(other.next(), "done");
    first.send("save");
    QCOMPARE(QString::fromUtf8(first.next()),
             QStringLiteral("message 先に保存された成績があり，今回の成績はＢｅｓｔ５に入らなく"
                            "なりました。 今回の成績は「あなたの記録」に残ります。"));
    file(table, 0, {"other", 35});
    QCOMPARE(readFile(m_world->programFile()), fileOf(table));
}

// A copy that loads the lists again and again while another saves again and again sees, each
// time, the table one whole save left.
void TestTwoCopies::readerSeesWholeTables()
{
    // Range 0 holds two names by turns; each save files the writer's next name on top, so a
    // table a save has only partly written shows one name in two rows one above the other.
    const QByteArray fullWidth("\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64"); // ＡＢＣＤＥ
    QByteArray start;
    for (int n = 1; n <= 5; ++n)
        start += recordBytes(n % 2 ? fullWidth : QByteArray("vwxyzvwxyz"), 100);
    writeFile(m_world->programFile(), start + blankRecords(70));

    Copy writer({"save", m_world->dir.path()});
    Copy reader({"serve", m_world->dir.path()});
    QVERIFY(writer.started() && reader.started());
    QCOMPARE(writer.next(), "saving");
    QSet<QString> tablesSeen;
    for (int view = 0; view < 400; ++view) {
        reader.send("view");
        const QString line = QString::fromUtf8(reader.next());
        QVERIFY2(line.startsWith("seen "), qPrintable(line));
        const QStringList places = line.mid(5).split('|');
        QCOMPARE(places.size(), 5);
        for (int place = 1; place < 5; ++place)
            QVERIFY2(places[place] != places[place - 1], qPrintable(line));
        tablesSeen.insert(places[0]);
    }
    // Otherwise the reader never loaded while the writer saved, and the test showed nothing.
    QCOMPARE(tablesSeen.size(), 2);
    QCOMPARE(writer.process().state(), QProcess::Running);
}

void TestTwoCopies::locksLeftBehind_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("a copy killed holding the lock") << "killed";
    QTest::newRow("a copy killed while making the lock file") << "empty";
    QTest::newRow("a copy that holds it and never lets go") << "alive";
}

// A lock left by a killed copy keeps the next one waiting for a moment at most; one that is
// never let go holds off the load and the save for their wait each, and the score is saved
// all the same.
void TestTwoCopies::locksLeftBehind()
{
    QFETCH(QString, holder);
    const QString lockFile = RecordLock::lockFileOf(m_world->programFile());
    std::unique_ptr<Copy> copy;
    if (holder == "empty") {
        writeFile(lockFile, {}); // what a copy killed between making and filling it leaves
    } else {
        copy = std::make_unique<Copy>(QStringList{"hold", m_world->dir.path()});
        QVERIFY(copy->started());
        QCOMPARE(copy->next(), "locked");
        if (holder == "killed") {
            copy->process().kill();
            QVERIFY(copy->process().waitForFinished());
        }
    }
    QVERIFY2(QFile::exists(lockFile), "nothing was left behind");

    const qint64 elapsed = timedSave(m_world->services, 40, "next");
    if (holder == "alive")
        QVERIFY2(elapsed >= 2 * 2500, qPrintable(QString::number(elapsed)));
    else
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    QCOMPARE(readFile(m_world->programFile()).first(12), recordBytes("next", 40));
    QVERIFY(m_world->dialogs.shown.isEmpty());
    QCOMPARE(QFile::exists(lockFile), holder == "alive");
}

void TestTwoCopies::sharedFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode"); // as the first account makes it, with umask 022
    QTest::addColumn<bool>("secondAccount");
    QTest::newRow("the class's group may write the folder") << 02770 << 0664 << true;
    QTest::newRow("everyone may write the folder") << 0777 << 0666 << true;
    QTest::newRow("everyone may write it, only owners delete") << 01777 << 0666 << true;
    QTest::newRow("a private folder") << 0700 << 0644 << false;
}

// Two accounts save into one folder they may both write: the first one makes the file, the
// second one's score lands beside the first one's, not in a per-user file. A private folder
// gets its file as before.
void TestTwoCopies::sharedFolder()
{
#ifndef Q_OS_UNIX
    QSKIP("Unix accounts and modes");
#else
    if (::geteuid() != 0)
        QSKIP("needs root, to play two accounts");
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, secondAccount);
    constexpr uid_t firstUser = 61001;
    constexpr uid_t secondUser = 61002;
    constexpr gid_t classGroup = 61000;
    ::umask(022);

    // The copy runs from a folder every account may enter, unlike the build folder perhaps.
    const QString program = m_world->dir.filePath("rankingchild");
    QVERIFY(QFile::copy(RANKING_CHILD, program));
    const QString folder = m_world->dir.filePath("class");
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(::chmod(qPrintable(m_world->dir.path()), 0755), 0);
    QCOMPARE(::chown(qPrintable(folder), folderMode == 0700 ? firstUser : 0, classGroup), 0);
    QCOMPARE(::chmod(qPrintable(folder), static_cast<mode_t>(folderMode)), 0);

    auto saveAs = [&](uid_t user, const QByteArray& name, int score) {
        Copy copy({QStringLiteral("--reuid=%1").arg(user),
                   QStringLiteral("--regid=%1").arg(classGroup), "--clear-groups", program, "serve",
                   folder},
                  "setpriv");
        QVERIFY(copy.started());
        copy.send(fileCommand(0, score, name));
        QCOMPARE(copy.next(), "ready");
        copy.send("save");
        QCOMPARE(copy.next(), "done");
    };
    const QString rankingFile = RankingFile::pathIn(folder);
    saveAs(firstUser, "first", 30);
    struct stat made {
    };
    QCOMPARE(::stat(qPrintable(rankingFile), &made), 0);
    QCOMPARE(static_cast<int>(made.st_mode & 07777), fileMode);
    QCOMPARE(made.st_uid, firstUser);

    Table expected = blankTable();
    file(expected, 0, {"first", 30});
    if (secondAccount) {
        saveAs(secondUser, "second", 20);
        file(expected, 0, {"second", 20});
    }
    QCOMPARE(readFile(rankingFile), fileOf(expected));
    QVERIFY2(!QFileInfo::exists(folder + "/user"), "a score went to a per-user file");
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"kivou.rnk"});
#endif
}

// Two copies of one account load a teacher's file they may read but not write, at once, again
// and again: both save into the one per-user copy of it, and both scores are kept there.
void TestTwoCopies::savesIntoThePerUserCopy()
{
#ifndef Q_OS_UNIX
    QSKIP("Unix accounts and modes");
#else
    if (::geteuid() != 0)
        QSKIP("needs root, to play an account that may not write the teacher's file");
    constexpr uid_t pupil = 61001;
    const QString program = m_world->dir.filePath("rankingchild");
    QVERIFY(QFile::copy(RANKING_CHILD, program));
    QCOMPARE(::chmod(qPrintable(m_world->dir.path()), 0755), 0);
    const QString teacherFolder = m_world->dir.filePath("teacher");
    const QString userFolder = m_world->dir.filePath("pupil");
    QVERIFY(QDir().mkdir(teacherFolder) && QDir().mkdir(userFolder));
    QCOMPARE(::chown(qPrintable(userFolder), pupil, pupil), 0);
    Table teacher = blankTable();
    for (int place = 0; place < 5; ++place)
        teacher[0][place] = {"t" + QByteArray::number(place), static_cast<qint16>(50 - 10 * place)};
    writeFile(RankingFile::pathIn(teacherFolder), fileOf(teacher));

    auto copyAsPupil = [&] {
        return std::make_unique<Copy>(QStringList{QStringLiteral("--reuid=%1").arg(pupil),
                                                  QStringLiteral("--regid=%1").arg(pupil),
                                                  "--clear-groups", program, "serve", teacherFolder,
                                                  userFolder},
                                      "setpriv");
    };
    const std::unique_ptr<Copy> a = copyAsPupil();
    const std::unique_ptr<Copy> b = copyAsPupil();
    QVERIFY(a->started() && b->started());
    const QString userFile = RankingFile::pathIn(userFolder);
    for (int round = 0; round < 30; ++round) {
        QFile::remove(userFile);
        a->send(fileCommand(0, 45, "A" + QByteArray::number(round)));
        b->send(fileCommand(0, 44, "B" + QByteArray::number(round)));
        QCOMPARE(a->next(), "ready");
        QCOMPARE(b->next(), "ready");
        a->send("save");
        QCOMPARE(a->next(), "done");
        b->send("save");
        QCOMPARE(b->next(), "done");
        Table expected = teacher;
        file(expected, 0, {"A" + QByteArray::number(round), 45});
        file(expected, 0, {"B" + QByteArray::number(round), 44});
        QVERIFY2(readFile(userFile) == fileOf(expected),
                 qPrintable(QStringLiteral("round %1").arg(round)));
    }
    QCOMPARE(readFile(RankingFile::pathIn(teacherFolder)), fileOf(teacher));
#endif
}

QTEST_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
