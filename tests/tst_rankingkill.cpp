// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/recordfile.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QProcess>
#include <QTest>
#include <memory>

namespace
{

// The two names the child saves by turns, every byte of one unlike the byte of the other, so
// that a record holding part of each would show.
const QByteArray fullWidth("\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64"); // ＡＢＣＤＥ
const QByteArray halfWidth("vwxyzvwxyz");
constexpr qint16 childScore = 100;

// Range 0 holds the two names by turns at the child's score, so each save moves them down
// one place and changes all five records; the rest is what every save writes back as it is,
// then bytes past record 75.
QByteArray startingFile()
{
    QByteArray bytes;
    for (int n = 1; n <= 5; ++n)
        bytes += recordBytes(n % 2 ? fullWidth : halfWidth, childScore);
    for (int n = 6; n <= 20; ++n)
        bytes += recordBytes("r" + QByteArray::number(n), static_cast<qint16>(100 - n));
    return bytes + recordBytes("kept", 21) + blankRecords(54) + "tail!";
}

QByteArray recordAt(const QByteArray& file, int number)
{
    return file.mid((number - 1) * 12, 12);
}

// Reads the child's output until it has said `line` `count` times; false when it ends first.
bool waitForLines(QProcess& child, const QByteArray& line, int count)
{
    for (int seen = 0;;) {
        while (child.canReadLine())
            if (child.readLine().trimmed() == line && ++seen == count)
                return true;
        if (!child.waitForReadyRead(10000))
            return false;
    }
}

} // namespace

class TestRankingKill : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedWhileWindowOpen();
    void killedWhileSaving();

private:
    void killChild(const QString& mode, const QByteArray& line, int count);
    void checkNextStartReads(const QByteArray& file);

    std::unique_ptr<RankingWorld> m_world;
};

void TestRankingKill::init()
{
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestRankingKill::cleanup()
{
    QVERIFY(closeRankingWindows());
    m_world.reset();
}

// Starts the child on the world's folder, kills it once it has said `line` `count` times.
void TestRankingKill::killChild(const QString& mode, const QByteArray& line, int count)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(RANKING_CHILD, {mode, m_world->dir.path()});
    QVERIFY2(child.waitForStarted(), qPrintable(RANKING_CHILD ": " + child.errorString()));
    const bool said = waitForLines(child, line, count);
    QVERIFY2(said && child.state() == QProcess::Running, child.readAllStandardError().constData());
    child.kill();
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

// A fresh load of the ranking window shows what the file holds.
void TestRankingKill::checkNextStartReads(const QByteArray& file)
{
    Form3::showViewing(m_world->services, nullptr);
    Form3* window = Form3Testing::openViewingWindow();
    QVERIFY(window);
    for (int place = 0; place < 5; ++place) {
        const bool full = recordAt(file, place + 1).startsWith(fullWidth);
        QCOMPARE(caption(window, QStringLiteral("namae(%1)").arg(place)),
                 full ? QStringLiteral("ＡＢＣＤＥ     ") : QString::fromLatin1(halfWidth));
        QCOMPARE(caption(window, QStringLiteral("jikan(%1)").arg(place)),
                 QString::number(childScore));
    }
    window->close();
}

// Killed while the window is open with a score filed and a name typed: the file keeps every
// byte, and the next start reads it.
void TestRankingKill::killedWhileWindowOpen()
{
    for (int run = 0; run < 5; ++run) {
        writeFile(m_world->programFile(), startingFile());
        killChild("open", "ready", 1);
        QCOMPARE(readFile(m_world->programFile()), startingFile());
        checkNextStartReads(startingFile());
    }
}

// Killed at varied moments while it saves: each record holds the bytes one save wrote whole,
// no record outside the saved range changes, the bytes past record 75 stay, and the next start
// reads the file.
void TestRankingKill::killedWhileSaving()
{
    const QByteArray start = startingFile();
    const QByteArray fullRecord = recordBytes(fullWidth, childScore);
    const QByteArray halfRecord = recordBytes(halfWidth, childScore);
    int insideASave = 0; // a table no whole save leaves: the names no longer take turns
    constexpr int runs = 100;
    for (int run = 0; run < runs; ++run) {
        writeFile(m_world->programFile(), start);
        killChild("save", "saving", 1 + run % 4);
        const QByteArray file = readFile(m_world->programFile());
        QCOMPARE(file.size(), start.size());
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(recordAt(file, n) == fullRecord || recordAt(file, n) == halfRecord,
                     qPrintable(QStringLiteral("run %1, record %2").arg(run).arg(n)));
        QCOMPARE(file.mid(5 * 12), start.mid(5 * 12));
        for (int n = 2; n <= 5; ++n)
            if (recordAt(file, n) == recordAt(file, n - 1)) {
                ++insideASave;
                break;
            }
        checkNextStartReads(file);
    }
    qInfo("%d of %d kills landed inside a save", insideASave, runs);
}

QTEST_MAIN(TestRankingKill)
#include "tst_rankingkill.moc"
