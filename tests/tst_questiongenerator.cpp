// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/randomsource.h"
#include "question/questiongenerator.h"

#include <QSet>
#include <QTest>
#include <map>

// Draws many real random numbers and questions and checks that the results stay within the
// permitted values and that each of these turns up. The generator is seeded from the clock, so
// runs differ; the number of rounds and the wide tolerances keep chance from failing a run. The
// question test runs once for each range from 0 to 3, with a generator and table of its own.
class TestQuestionGenerator : public QObject
{
    Q_OBJECT
private slots:
    void drawsStayInUnitInterval();
    void realDrawsGiveOnlyListedValues_data();
    void realDrawsGiveOnlyListedValues();
};

// The clock-seeded generator gives single-precision draws with 0 <= r < 1.
void TestQuestionGenerator::drawsStayInUnitInterval()
{
    ClockSeededRandom random;
    random.seedFromClock();
    // Both start at the opposite end of the interval, so the first draw replaces them.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // With 200000 even draws about 200 fall below 0.001, so a miss means that the draws do not
    // reach the ends.
    QVERIFY(lowest < 0.001f);
    QVERIFY(highest > 0.999f);
}

void TestQuestionGenerator::realDrawsGiveOnlyListedValues_data()
{
    QTest::addColumn<int>("range");
    for (int range = 0; range < 4; ++range)
        QTest::addRow("range %d", range) << range;
}

// Over many real draws only the designed kinds, constants and x rows occur, each of them does,
// and the fixed columns are never changed.
void TestQuestionGenerator::realDrawsGiveOnlyListedValues()
{
    QFETCH(int, range);
    ClockSeededRandom random;
    random.seedFromClock();
    XTable table = initialXTable();
    // Copied before the first draw. The same table goes through all rounds, so a wrong write stays
    // visible.
    const XTable initial = table;

    const QSet<int> constants0{-4, -3, -2, -1, 1, 2, 3, 4};
    const QSet<int> constants1{-18, -12, -6, 6, 12, 18};
    std::map<int, int> seen0, seen1, firstX;
    const int rounds = 40000;
    for (int i = 0; i < rounds; ++i) {
        const DrawnQuestion q = drawQuestion(random, static_cast<qint16>(range), table);
        QVERIFY(q.kind == 0 || q.kind == 1);
        if (q.kind == 0) {
            QVERIFY2(constants0.contains(q.a), qPrintable(QString::number(q.a)));
            ++seen0[q.a];
        } else {
            QVERIFY2(constants1.contains(q.a), qPrintable(QString::number(q.a)));
            ++seen1[q.a];
        }
        for (int c = 0; c < 3; ++c)
            QCOMPARE(table[c], initial[c]);
        // For the other ranges the random row must keep its initial values too.
        if (range != randomRange) {
            QCOMPARE(table[randomRange], initial[randomRange]);
            continue;
        }
        const auto& x = table[randomRange];
        if (q.kind == 1) {
            QCOMPARE(x, (std::array<qint16, 5>{-4, -1, 3, 5, 6}));
            continue;
        }
        // Nine possible first values, -7 to 1; steps of 1 to 3 then keep the row rising without
        // duplicates, up to 13 at most.
        QVERIFY(x[0] >= -7 && x[0] <= 1);
        ++firstX[x[0]];
        for (int p = 1; p < tableSize; ++p) {
            const int step = x[p] - x[p - 1];
            QVERIFY2(step >= 1 && step <= 3, qPrintable(QString::number(step)));
        }
    }
    QCOMPARE(seen0.size(), std::size_t(8));
    QCOMPARE(seen1.size(), std::size_t(6));
    // Each constant of a kind comes up about equally often: 1/8 and 1/6 of the kind's questions.
    for (const auto& [a, count] : seen0)
        QVERIFY2(std::abs(count - rounds / 16) < rounds / 64, qPrintable(QString::number(a)));
    // Both kinds are expected equally often, so a constant here gets 40000 / 12 = 3333 questions,
    // give or take 833.
    for (const auto& [a, count] : seen1)
        QVERIFY2(std::abs(count - rounds / 12) < rounds / 48, qPrintable(QString::number(a)));
    if (range == randomRange)
        QCOMPARE(firstX.size(), std::size_t(9));
}

QTEST_APPLESS_MAIN(TestQuestionGenerator)
#include "tst_questiongenerator.moc"
