// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "testing.h"

#include <QTest>

// Runs the question maker, mondaisaku(), against scripted random draws, so each question is fully
// determined before it is made. The range is set in Module1::hani and the draws are queued first;
// one call then uses them up and the results are read back from the form's fields, captions and
// table cells. A table of rows covers single questions, while two further tests call mondaisaku()
// repeatedly on one form to see what carries over between questions.
Q_DECLARE_METATYPE(QList<float>)

class TestMondaisaku : public QObject
{
    Q_OBJECT
private slots:
    void question_data();
    void question();
    void everyCallAdvancesTheQuestion();
    void randomColumnKeepsLastRowUntilReplaced();
};

// Qt Test calls this by its _data suffix and then runs question() once for each row. The column
// names and types here must match the QFETCH lines there, or the fetch fails at run time.
void TestMondaisaku::question_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<QStringList>("xRow");
    QTest::addColumn<QStringList>("yRow");

    const QStringList range0{"-2", "-1", " 0", " 1", " 2"};
    const QStringList range1{" 1", " 2", " 3", " 4", " 5"};
    const QStringList range2{"-5", "-4", "-3", "-2", "-1"};
    // The first draw picks the kind: 0.5 and above give kind 1, where y = a / x. The next gives
    // the size of a and the last its sign. Division by x = 0 has no value, so that cell shows a
    // cross.
    QTest::newRow("range 0, kind 1, a = 6: cross under x = 0")
        << 0 << QList<float>{0.7f, 0.1f, 0.7f} << 1 << 6 << range0
        << QStringList{"-3", "-6", " ×", " 6", " 3"};
    QTest::newRow("range 1, kind 1, a = 6: one decimal")
        << 1 << QList<float>{0.5f, 0.2f, 0.5f} << 1 << 6 << range1
        << QStringList{" 6", " 3", " 2", " 1.5", " 1.2"};
    // Only three draws are listed although the range is random: with kind 1 the x row is fixed and
    // takes none.
    QTest::newRow("range 3, kind 1, a = -18: fixed random row")
        << 3 << QList<float>{0.99f, 0.9f, 0.2f} << 1 << -18
        << QStringList{"-4", "-1", " 3", " 5", " 6"}
        << QStringList{" 4.5", " 18", "-6", "-3.6", "-3"};
    // The sign turns at one half: 0.4999 makes the 12 negative, while 0.5 in the range 1 row above
    // leaves 6 positive.
    QTest::newRow("range 1, kind 1, a = 12, sign draw just below one half")
        << 1 << QList<float>{0.6f, 0.5f, 0.4999f} << 1 << -12 << range1
        << QStringList{"-12", "-6", "-4", "-3", "-2.4"};
    QTest::newRow("range 2, kind 0, a = -3") << 2 << QList<float>{0.2f, 0.15f} << 0 << -3 << range2
                                             << QStringList{" 15", " 12", " 9", " 6", " 3"};
    // Draws 0.5 and 0.45 both come out as a = 0, which is rejected and drawn again, so this row
    // needs four draws instead of two.
    QTest::newRow("range 0, kind 0, a = 0 drawn twice, then 4")
        << 0 << QList<float>{0.0f, 0.5f, 0.45f, 0.95f} << 0 << 4 << range0
        << QStringList{"-8", "-4", " 0", " 4", " 8"};
    QTest::newRow("range 0, kind 0, lowest draw gives a = -4")
        << 0 << QList<float>{0.4999f, 0.0f} << 0 << -4 << range0
        << QStringList{" 8", " 4", " 0", "-4", "-8"};
    // After the rejected 0.5 and the 4 from 0.95, the draw 0.4 starts the x row at -4; then 0.0,
    // 0.99, 0.5 and 0.34 add 1, 3, 2 and 2. Each x is thus larger than the one before and none
    // repeats.
    QTest::newRow("range 3, kind 0, rising row through 0")
        << 3 << QList<float>{0.1f, 0.5f, 0.95f, 0.4f, 0.0f, 0.99f, 0.5f, 0.34f} << 0 << 4
        << QStringList{"-4", "-3", " 0", " 2", " 4"}
        << QStringList{"-16", "-12", " 0", " 8", " 16"};
    QTest::newRow("range 3, kind 0, lowest row")
        << 3 << QList<float>{0.1f, 0.6f, 0.0f, 0.999f, 0.999f, 0.999f, 0.999f} << 0 << 1
        << QStringList{"-7", "-4", "-1", " 2", " 5"} << QStringList{"-7", "-4", "-1", " 2", " 5"};
    // The start draw 0.9999 gives x = 1 and four steps of 3 lead to 13, the upper end of the row,
    // as -7 is the lowest start.
    QTest::newRow("range 3, kind 0, highest row")
        << 3 << QList<float>{0.1f, 0.3f, 0.9999f, 0.999f, 0.999f, 0.999f, 0.999f} << 0 << -2
        << QStringList{" 1", " 4", " 7", " 10", " 13"}
        << QStringList{"-2", "-8", "-14", "-20", "-26"};
}

// One question from exact draws: the kind, the constant, all ten cells, the question number, the
// points, the answer buttons and the countdown; every draw is used and no more are taken.
void TestMondaisaku::question()
{
    QFETCH(int, range);
    QFETCH(QList<float>, draws);
    QFETCH(int, kind);
    QFETCH(int, a);
    QFETCH(QStringList, xRow);
    QFETCH(QStringList, yRow);

    Form1Fixture f;
    Module1::hani = static_cast<qint16>(range);
    f.random.draws.assign(draws.begin(), draws.end());
    f.testing().mondaisaku();

    QVERIFY(f.random.draws.empty());
    QCOMPARE(f.testing().fields().syurui, kind);
    QCOMPARE(f.testing().fields().keisuA, a);
    QCOMPARE(f.testing().fields().tensu, 10);
    QCOMPARE(f.testing().fields().kaisu, 1);
    // Cells 0 to 4 hold the x values and cells 5 to 9 the y values below them.
    QCOMPARE(f.row(0), xRow);
    QCOMPARE(f.row(5), yRow);
    QCOMPARE(f.caption("monbang"), QStringLiteral("第 1問"));
    QCOMPARE(f.caption("tokuten"), QStringLiteral("10"));
    QVERIFY(f.timerRunning());
    QCOMPARE(f.testing().Timer1()->interval(), 2000);
    for (int i = 0; i < 4; ++i)
        QVERIFY(f.kotae(i)->isEnabled());
    // Buttons 2 and 3 are enabled like the others but stay hidden, so only kinds 0 and 1 can be
    // picked.
    QVERIFY(f.kotae(2)->isHidden());
    QVERIFY(f.kotae(3)->isHidden());
    // The marks, the total and the formula controls are not its business.
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral("得点"));
    QCOMPARE(f.mark(0), QString());
    QVERIFY(f.formulaBoxHidden("TextA1"));
}

// Each call raises the question number by one and restarts the 10 points, whatever they were.
void TestMondaisaku::everyCallAdvancesTheQuestion()
{
    Form1Fixture f;
    for (int n = 1; n <= 7; ++n) {
        f.pushQuestion(0, 2);
        f.testing().mondaisaku();
        QCOMPARE(f.testing().fields().kaisu, n);
        QCOMPARE(f.caption("monbang"), QStringLiteral("第 %1問").arg(n));
        QCOMPARE(f.caption("tokuten"), QStringLiteral("10"));
        // One tick takes the points to 9, so the next pass starts from a value that the call has
        // to restore to 10.
        f.testing().Timer1_Timer();
        QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
    }
}

// The random column keeps the row of the last random-range question while other ranges are
// played, and leaves the fixed columns alone.
void TestMondaisaku::randomColumnKeepsLastRowUntilReplaced()
{
    Form1Fixture f;
    Module1::hani = 3;
    f.random.push({0.9f, 0.1f, 0.9f}); // kind 1: -4, -1, 3, 5, 6
    f.testing().mondaisaku();
    Module1::hani = 1;
    f.pushQuestion(0, 1);
    f.testing().mondaisaku();
    QCOMPARE(f.testing().fields().xhyo[3], (std::array<qint16, 5>{-4, -1, 3, 5, 6}));
    QCOMPARE(f.testing().fields().xhyo[1], (std::array<qint16, 5>{1, 2, 3, 4, 5}));
    Module1::hani = 3;
    // Zero draws give the lowest start and steps of 1. The new row differs from the old one in all
    // five cells, so a value left over would show.
    f.random.push({0.1f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    f.testing().mondaisaku();
    QCOMPARE(f.testing().fields().xhyo[3], (std::array<qint16, 5>{-7, -6, -5, -4, -3}));
}

QTEST_MAIN(TestMondaisaku)
#include "tst_mondaisaku.moc"
