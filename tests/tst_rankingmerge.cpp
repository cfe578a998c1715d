// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// The save files the score onto the table as it is on disk when the back button is pressed,
// which another copy of the program may have changed since the window opened.

#include "rankingfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace
{

using Places = QList<std::pair<QByteArray, qint16>>; // a range's five places, best first

// Range 0 as given; ranges 1-3 and record 21 with names and scores of their own; then the
// records a save writes blank, and `tail` past them.
QByteArray fileWith(const Places& rangeZero, const QByteArray& record21 = "r21",
                    const QByteArray& rangeTwo = "two", const QByteArray& tail = {})
{
    QByteArray bytes;
    for (const auto& [name, score] : rangeZero)
        bytes += recordBytes(name, score);
    for (int n = 6; n <= 20; ++n)
        bytes += recordBytes((n >= 11 && n <= 15 ? rangeTwo : "r") + QByteArray::number(n),
                             static_cast<qint16>(100 - n));
    return bytes + recordBytes(record21, 21) + blankRecords(54) + tail;
}

const Places loaded{{"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}, {"e", 10}};

} // namespace

class TestRankingMerge : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savesOntoTheFileAsItIsNow_data();
    void savesOntoTheFileAsItIsNow();
    void replayedFromItsDescription_data();
    void replayedFromItsDescription();
    void unknownDescriptionsChangeNothing_data();
    void unknownDescriptionsChangeNothing();

private:
    std::unique_ptr<RankingWorld> m_world;
};

void TestRankingMerge::init()
{
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestRankingMerge::cleanup()
{
    QVERIFY(closeRankingWindows());
    m_world.reset();
}

void TestRankingMerge::savesOntoTheFileAsItIsNow_data()
{
    QTest::addColumn<QByteArray>("onDiskAtSave");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("pushedOut"); // the pupil is told that the score lost its place
    // The window opens on `loaded` and files 35 at place 3 under the placeholder; the pupil
    // types "new".
    const Places fresh{{"a", 50}, {"b", 40}, {"new", 35}, {"c", 30}, {"d", 20}};
    QTest::newRow("nothing changed: as a single copy saves")
        << fileWith(loaded, "r21", "two", "tail") << fileWith(fresh, "r21", "two", "tail") << false;
    QTest::newRow("a higher score saved meanwhile: the place moves down")
        << fileWith({{"x", 60}, {"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}})
        << fileWith({{"x", 60}, {"a", 50}, {"b", 40}, {"new", 35}, {"c", 30}}) << false;
    QTest::newRow("an equal score saved meanwhile: the newer above it")
        << fileWith({{"a", 50}, {"b", 40}, {"x", 35}, {"c", 30}, {"d", 20}})
        << fileWith({{"a", 50}, {"b", 40}, {"new", 35}, {"x", 35}, {"c", 30}}) << false;
    QTest::newRow("a reset meanwhile: the place moves up")
        << blankRecords(75) << recordBytes("new", 35) + blankRecords(74) << false;
    QTest::newRow("five higher scores saved meanwhile: not filed, the file as it is, and said")
        << fileWith({{"v", 90}, {"w", 80}, {"x", 70}, {"y", 60}, {"z", 50}})
        << fileWith({{"v", 90}, {"w", 80}, {"x", 70}, {"y", 60}, {"z", 50}}) << true;
    QTest::newRow("another x range and record 21 saved meanwhile")
        << fileWith(loaded, "new21", "TWO") << fileWith(fresh, "new21", "TWO") << false;
}

// The file holds what was on disk at the save, with the score and the typed name filed into it
// by the Best-5 rule; nothing that another copy saved is lost. A score that no longer reaches
// the Best 5 then is not saved, and the pupil is told so in one message: it stays in the run
// records.
void TestRankingMerge::savesOntoTheFileAsItIsNow()
{
    QFETCH(QByteArray, onDiskAtSave);
    QFETCH(QByteArray, saved);
    QFETCH(bool, pushedOut);
    writeFile(m_world->programFile(), fileWith(loaded, "r21", "two", "tail"));
    Module1::konkai = 35;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QCOMPARE(caption(&window, "namae(2)"), QStringLiteral("ここです！"));
        writeFile(m_world->programFile(), onDiskAtSave); // another copy, while this one is open
        window.findChild<QLineEdit*>("Text1")->setText("new");
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }));
    QCOMPARE(readFile(m_world->programFile()), saved);
    QCOMPARE(Module1::kiroku[0][0], 35);
    if (!pushedOut) {
        QVERIFY(m_world->dialogs.shown.isEmpty());
        return;
    }
    QCOMPARE(m_world->dialogs.shown.size(), 1);
    const ShownMessage& told = m_world->dialogs.shown[0];
    QCOMPARE(told.text,
             QStringLiteral("先に保存された成績があり，今回の成績はＢｅｓｔ５に入らなくなりました。"
                            "\r今回の成績は「あなたの記録」に残ります。"));
    QCOMPARE(told.title, QStringLiteral("比例・反比例ゲーム"));
    QCOMPARE(told.style, 48);
}

void TestRankingMerge::replayedFromItsDescription_data()
{
    savesOntoTheFileAsItIsNow_data();
}

// The browser files a save again on the class's file on its server from the save's description:
// the same bytes as the save on that file, so that a PC's copy and the class's agree.
void TestRankingMerge::replayedFromItsDescription()
{
    QFETCH(QByteArray, onDiskAtSave);
    QFETCH(QByteArray, saved);
    const QString copy = m_world->dir.filePath(QStringLiteral("class.rnk"));
    writeFile(copy, onDiskAtSave);
    QVERIFY(RankingFile::replay(RankingFile::describeFiling(0, 35, QStringLiteral("new")), copy));
    QCOMPARE(readFile(copy), saved);
    QVERIFY(!fileNumber1().isOpen());

    QVERIFY(RankingFile::replay(RankingFile::describeBlanking(), copy));
    QCOMPARE(readFile(copy),
             saved.size() > 900 ? blankRecords(75) + saved.mid(900) : blankRecords(75));
}

void TestRankingMerge::unknownDescriptionsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::newRow("not JSON") << QByteArray("<script>alert(1)</script>");
    QTest::newRow("another update") << QByteArray(R"({"update":"delete"})");
    QTest::newRow("no range") << QByteArray(R"({"update":"file","score":5,"name":"x"})");
    QTest::newRow("range 4") << QByteArray(R"({"update":"file","range":4,"score":5,"name":"x"})");
    QTest::newRow("score past 16 bits")
        << QByteArray(R"({"update":"file","range":0,"score":40000,"name":"x"})");
}

void TestRankingMerge::unknownDescriptionsChangeNothing()
{
    QFETCH(QByteArray, description);
    const QString copy = m_world->dir.filePath(QStringLiteral("class.rnk"));
    writeFile(copy, fileWith(loaded));
    QVERIFY(!RankingFile::replay(description, copy));
    QCOMPARE(readFile(copy), fileWith(loaded));
}

QTEST_MAIN(TestRankingMerge)
#include "tst_rankingmerge.moc"
