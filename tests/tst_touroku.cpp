// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "game/module1.h"
#include "ranking/filing.h"

#include <QTest>

using Places = QList<int>; // five Best-5 scores or three run records, best first

// Lets QTest keep these lists in data columns, which addColumn and QFETCH handle by meta-type.
Q_DECLARE_METATYPE(Places)

namespace
{

// Gives every entry a name that tells its starting index, so a moved name can be traced: entry 7
// gets "name07".
QString nameOf(int entry)
{
    return QStringLiteral("name%1").arg(entry, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each data row fills the score and name tables and the Module1 globals, calls fileScore once,
// then checks its results and everything it had to leave alone.
class TestTouroku : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void filing_data();
    void filing();
};

void TestTouroku::init()
{
    // The Module1 values are static and outlive a row; QTest runs init before each row, so none
    // starts with what the last one left.
    Module1::reset();
}

void TestTouroku::filing_data()
{
    QTest::addColumn<int>("hani");
    QTest::addColumn<int>("konkai");
    QTest::addColumn<int>("sumi");
    QTest::addColumn<Places>("best5");
    QTest::addColumn<Places>("run");
    QTest::addColumn<int>("place"); // filed Best-5 place 0..4, or -1
    QTest::addColumn<Places>("best5After");
    // Per place: "P" for the placeholder, else the place (0..4) whose name moved there.
    QTest::addColumn<QStringList>("namesAfter");
    // Turns 1 when a nonzero score reaches no Best-5 place, and stays 0 when it is filed.
    QTest::addColumn<int>("sumiAfter");
    QTest::addColumn<Places>("runAfter");

    // Range 1 starts at entry 5, so iti must be 5; the names of entries 5 to 8 move down one and
    // that of entry 9 drops out.
    QTest::newRow("first game of a range")
        << 1 << 7 << 0 << Places{0, 0, 0, 0, 0} << Places{0, 0, 0} << 0 << Places{7, 0, 0, 0, 0}
        << QStringList{"P", "0", "1", "2", "3"} << 0 << Places{7, 0, 0};
    QTest::newRow("equal scores: newer above the first equal one")
        << 0 << 7 << 0 << Places{9, 7, 7, 5, 3} << Places{9, 7, 5} << 1 << Places{9, 7, 7, 7, 5}
        << QStringList{"0", "P", "1", "2", "3"} << 0 << Places{9, 7, 7};
    // The scores read the same before and after, so only the names show the filing: the
    // placeholder replaces the name of entry 14.
    QTest::newRow("equal to the fifth takes the fifth place")
        << 2 << 5 << 0 << Places{9, 8, 7, 6, 5} << Places{9, 8, 7} << 4 << Places{9, 8, 7, 6, 5}
        << QStringList{"0", "1", "2", "3", "P"} << 0 << Places{9, 8, 7};
    QTest::newRow("above all five")
        << 3 << 10 << 0 << Places{9, 8, 7, 6, 5} << Places{9, 8, 7} << 0 << Places{10, 9, 8, 7, 6}
        << QStringList{"P", "0", "1", "2", "3"} << 0 << Places{10, 9, 8};
    // 4 misses the fifth score, 5, yet tops the run records 3, 2, 1: these are updated even when
    // fileScore returns false.
    QTest::newRow("below all five: no place, still a run record")
        << 0 << 4 << 0 << Places{9, 8, 7, 6, 5} << Places{3, 2, 1} << -1 << Places{9, 8, 7, 6, 5}
        << QStringList{"0", "1", "2", "3", "4"} << 1 << Places{4, 3, 2};
    QTest::newRow("below all five and all run records")
        << 1 << 1 << 0 << Places{9, 8, 7, 6, 5} << Places{4, 3, 2} << -1 << Places{9, 8, 7, 6, 5}
        << QStringList{"0", "1", "2", "3", "4"} << 1 << Places{4, 3, 2};
    QTest::newRow("first place holding 0 taken at the latest")
        << 0 << 1 << 0 << Places{9, 0, 0, 0, 0} << Places{9, 0, 0} << 1 << Places{9, 1, 0, 0, 0}
        << QStringList{"0", "P", "1", "2", "3"} << 0 << Places{9, 1, 0};
    QTest::newRow("equal to the third run record drops the old third")
        << 0 << 7 << 0 << Places{0, 0, 0, 0, 0} << Places{9, 8, 7} << 0 << Places{7, 0, 0, 0, 0}
        << QStringList{"P", "0", "1", "2", "3"} << 0 << Places{9, 8, 7};
    QTest::newRow("second run record equal")
        << 2 << 8 << 0 << Places{0, 0, 0, 0, 0} << Places{9, 8, 7} << 0 << Places{8, 0, 0, 0, 0}
        << QStringList{"P", "0", "1", "2", "3"} << 0 << Places{9, 8, 8};
    // With places and run records below 0, a filing that should not happen would show.
    QTest::newRow("konkai 0 files nothing")
        << 0 << 0 << 0 << Places{0, -1, -1, -1, -1} << Places{0, -1, -1} << -1
        << Places{0, -1, -1, -1, -1} << QStringList{"0", "1", "2", "3", "4"} << 0
        << Places{0, -1, -1};
    // 9 would top both lists of zeros, so unchanged lists show that sumi alone stopped the filing.
    QTest::newRow("sumi 1 files nothing")
        << 3 << 9 << 1 << Places{0, 0, 0, 0, 0} << Places{0, 0, 0} << -1 << Places{0, 0, 0, 0, 0}
        << QStringList{"0", "1", "2", "3", "4"} << 1 << Places{0, 0, 0};
}

// The score enters the run records and the Best 5 of its range only, best first, the newer
// above the older on equal scores; the tables and run records of the other ranges stay.
void TestTouroku::filing()
{
    QFETCH(int, hani);
    QFETCH(int, konkai);
    QFETCH(int, sumi);
    QFETCH(Places, best5);
    QFETCH(Places, run);
    QFETCH(int, place);
    QFETCH(Places, best5After);
    QFETCH(QStringList, namesAfter);
    QFETCH(int, sumiAfter);
    QFETCH(Places, runAfter);

    // Every entry of the other ranges, entry 20 and the unused ones carry a value of their own.
    RankingFile::Jikanhyo jikanhyo;
    RankingFile::Namaehyo namaehyo;
    for (int i = 0; i < RankingFile::entryCount; ++i) {
        jikanhyo[i] = static_cast<qint16>(1000 + i);
        namaehyo[i] = nameOf(i);
    }
    // Each range owns five entries in a row: range 2 has 10 to 14.
    const int first = hani * 5;
    for (int k = 0; k < 5; ++k)
        jikanhyo[first + k] = static_cast<qint16>(best5[k]);
    // Other rows get distinct values, such as 106, 107, 108 in row 2, so a write to the wrong row
    // shows.
    for (int row = 0; row < Module1::runRecordRows; ++row)
        for (int k = 0; k < 3; ++k)
            Module1::kiroku[row][k] = static_cast<qint16>(row == hani ? run[k] : 100 + row * 3 + k);
    Module1::hani = static_cast<qint16>(hani);
    Module1::konkai = static_cast<qint16>(konkai);
    Module1::sumi = static_cast<qint16>(sumi);

    qint16 iti = -1;
    // Besides its return value, the call's results are read from both tables, iti, and Module1's
    // kiroku and sumi.
    const bool filed = fileScore(jikanhyo, namaehyo, iti);

    QCOMPARE(filed, place >= 0);
    // iti counts through the whole table, not within the range. A score that reaches no place
    // leaves it one past the range, such as 5 for range 0; where konkai is 0 or sumi is 1, iti is
    // not checked.
    if (filed)
        QCOMPARE(iti, first + place);
    else if (sumi == 0 && konkai != 0)
        QCOMPARE(iti, first + 5);
    QCOMPARE(Module1::sumi, sumiAfter);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(jikanhyo[first + k], best5After[k]);
        // Names must move together with their scores, and the new entry carries the placeholder
        // instead of a name.
        const QString expected =
            namesAfter[k] == "P" ? placeholderName : nameOf(first + namesAfter[k].toInt());
        QCOMPARE(namaehyo[first + k], expected);
    }
    for (int k = 0; k < 3; ++k)
        QCOMPARE(Module1::kiroku[hani][k], runAfter[k]);

    // Runs over the whole table, so a shift that went past the fifth place into the next range
    // would be caught.
    for (int i = 0; i < RankingFile::entryCount; ++i) {
        if (i >= first && i < first + 5)
            continue;
        QCOMPARE(jikanhyo[i], 1000 + i);
        QCOMPARE(namaehyo[i], nameOf(i));
    }
    // The row != hani test ends the inner loop at once for the filed range, whose records were
    // compared above.
    for (int row = 0; row < Module1::runRecordRows; ++row)
        for (int k = 0; row != hani && k < 3; ++k)
            QCOMPARE(Module1::kiroku[row][k], 100 + row * 3 + k);
}

// The test works on plain data and needs no application object or event loop.
QTEST_APPLESS_MAIN(TestTouroku)
#include "tst_touroku.moc"
