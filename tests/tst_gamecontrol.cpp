// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "testing.h"

#include <QAction>
#include <QTest>

class TestGameControl : public QObject
{
    Q_OBJECT
private slots:
    void startShowsQuestionOne_data();
    void startShowsQuestionOne();
    void startMenuItemIsTheButton();
    void nextRangeCycles();
    void nextRangeFreezesThePoints();
    void pickRange_data();
    void pickRange();
    void pickRangeLeavesThePointsFalling();
    void loadStateEveryRun();
};

namespace
{
QStringList checkMarks(const Form1Fixture& f)
{
    QStringList marks;
    for (int i = 0; i < 4; ++i)
        if (f.form->findChild<QAction*>(QStringLiteral("en(%1)").arg(i))->isChecked())
            marks << QString::number(i);
    return marks;
}
const QString rangeNames[] = {QStringLiteral("－２～２"), QStringLiteral("１～５"),
                              QStringLiteral("－５～－１"), QStringLiteral("ランダム")};
QString rangeMessage(int range)
{
    return QStringLiteral("ｘの値を ") + rangeNames[range] +
           QStringLiteral(" の範囲にします。\r「スタート」ボタンをクリックしてください。");
}
} // namespace

void TestGameControl::startShowsQuestionOne_data()
{
    QTest::addColumn<int>("questionsBefore");
    QTest::newRow("before the first game") << 0;
    QTest::newRow("during a game") << 3;
    QTest::newRow("after a finished game") << 5;
}

// Start always shows question 1 with the total at " 0", empty marks, sumi cleared and the formula
// controls hidden, whatever came before.
void TestGameControl::startShowsQuestionOne()
{
    QFETCH(int, questionsBefore);
    Form1Fixture f;
    for (int q = 0; q < questionsBefore; ++q) {
        f.pushQuestion(0, 2);
        f.testing().mondaisaku();
        f.form->findChild<QLabel*>(QStringLiteral("sikiyo(%1)").arg(q))->setText("○○");
    }
    if (questionsBefore > 0) {
        f.form->findChild<QPushButton*>("tokutenyo")->setText(" 27");
        f.testing().kotae_Click(0); // a right pick shows the coefficient box
    }
    Module1::sumi = 1;
    Module1::konkai = 9;
    Module1::hani = 2;

    f.pushQuestion(1, -6);
    f.testing().Command1_Click();

    QCOMPARE(f.testing().fields().kaisu, 1);
    QCOMPARE(f.caption("monbang"), QStringLiteral("第 1問"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 0"));
    QCOMPARE(f.caption("tokuten"), QStringLiteral("10"));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(f.mark(k), QString());
    QCOMPARE(Module1::sumi, 0);
    QCOMPARE(Module1::konkai, 9);
    QCOMPARE(Module1::hani, 2);
    QCOMPARE(f.row(0), (QStringList{"-5", "-4", "-3", "-2", "-1"}));
    for (const char* name : {"TextA1", "TextA2"})
        QVERIFY2(f.formulaBoxHidden(QLatin1String(name)), name);
    for (const char* name : {"LaY", "LaX1", "enter"})
        QVERIFY2(f.control(QLatin1String(name))->isHidden(), name);
    QVERIFY(f.kotae(0)->isEnabled() && f.kotae(1)->isEnabled());
    QVERIFY(f.timerRunning());
}

// The Start menu item behaves as the button.
void TestGameControl::startMenuItemIsTheButton()
{
    Form1Fixture f;
    f.pushQuestion(0, 3);
    f.form->findChild<QAction*>("m1a")->trigger();
    QCOMPARE(f.testing().fields().kaisu, 1);
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 0"));
}

// Next range moves 0 → 1 → 2 → 3 → 0, with caption, one check mark and its message every time.
void TestGameControl::nextRangeCycles()
{
    Form1Fixture f;
    for (int expected : {1, 2, 3, 0, 1}) {
        f.dialogs.shown.clear();
        QTest::mouseClick(f.control<QPushButton>("Command3"), Qt::LeftButton);
        QCOMPARE(Module1::hani, expected);
        QCOMPARE(checkMarks(f), QStringList{QString::number(expected)});
        QCOMPARE(f.caption("Command3"), QStringLiteral("ｘの値：") + rangeNames[expected]);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text, rangeMessage(expected));
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("ｘの値の変更"));
        QCOMPARE(f.dialogs.shown[0].style, 48);
    }
}

// Next range during a question stops the countdown before its message, leaves the question as
// it is, and a later answer goes on with the game.
void TestGameControl::nextRangeFreezesThePoints()
{
    Form1Fixture f;
    f.pushQuestion(0, 2);
    f.testing().Command1_Click();
    f.testing().Timer1_Timer();
    bool runningDuringMessage = true;
    f.dialogs.onMessage = [&](const ShownMessage&) { runningDuringMessage = f.timerRunning(); };
    const QStringList x = f.row(0);
    f.testing().Command3_Click();
    QVERIFY(!runningDuringMessage);
    QVERIFY(!f.timerRunning());
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
    QCOMPARE(f.row(0), x);
    QVERIFY(f.kotae(0)->isEnabled());

    f.testing().kotae_Click(0);
    QCOMPARE(f.mark(0), QStringLiteral("○"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 9"));
}

void TestGameControl::pickRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("pick");
    for (int from = 0; from < 4; ++from)
        for (int pick = 0; pick < 4; ++pick)
            QTest::addRow("%d to %d", from, pick) << from << pick;
}

// Picking a range selects it with caption, one check mark and message; picking the selected one
// changes nothing visible and shows nothing.
void TestGameControl::pickRange()
{
    QFETCH(int, from);
    QFETCH(int, pick);
    Form1Fixture f;
    if (from != 0)
        f.testing().en_Click(from);
    f.dialogs.shown.clear();

    f.form->findChild<QAction*>(QStringLiteral("en(%1)").arg(pick))->trigger();

    QCOMPARE(Module1::hani, pick);
    QCOMPARE(checkMarks(f), QStringList{QString::number(pick)});
    QCOMPARE(f.caption("Command3"), QStringLiteral("ｘの値：") + rangeNames[pick]);
    if (from == pick) {
        QVERIFY(f.dialogs.shown.isEmpty());
    } else {
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text, rangeMessage(pick));
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("ｘの値の変更"));
        QCOMPARE(f.dialogs.shown[0].style, 48);
    }
}

// Pick range never touches the countdown: the points go on falling, also while its message is
// open, and the next question uses the new range.
void TestGameControl::pickRangeLeavesThePointsFalling()
{
    Form1Fixture f;
    f.pushQuestion(0, 2);
    f.testing().Command1_Click();
    bool runningDuringMessage = false;
    f.dialogs.onMessage = [&](const ShownMessage&) { runningDuringMessage = f.timerRunning(); };
    f.testing().en_Click(1);
    QVERIFY(runningDuringMessage);
    QVERIFY(f.timerRunning());
    f.testing().Timer1_Timer();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
    QCOMPARE(f.row(0), (QStringList{"-2", "-1", " 0", " 1", " 2"}));

    f.pushQuestion(0, 2);
    f.testing().kotae_Click(1); // wrong: the next question comes from the new range
    QCOMPARE(f.row(0), (QStringList{" 1", " 2", " 3", " 4", " 5"}));
}

// Every new question window starts on the first range, whatever an earlier one had chosen, with
// the answer buttons disabled and no countdown.
void TestGameControl::loadStateEveryRun()
{
    {
        Form1Fixture earlier;
        earlier.testing().en_Click(3);
    }
    Form1Fixture f;
    f.form.reset();
    Module1::hani = 3; // left over from the earlier run
    f.form = std::make_unique<Form1>(f.services);
    QCOMPARE(Module1::hani, 0);
    QCOMPARE(checkMarks(f), QStringList{"0"});
    QCOMPARE(f.caption("Command3"), QStringLiteral("ｘの値：－２～２"));
    QCOMPARE(f.caption("tokuten"), QStringLiteral("点"));
    QCOMPARE(f.caption("monbang"), QStringLiteral("番  号"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral("得点"));
    QCOMPARE(f.testing().fields().kaisu, 0);
    QVERIFY(!f.kotae(0)->isEnabled() && !f.kotae(1)->isEnabled());
    QVERIFY(!f.kotae(0)->isHidden() && !f.kotae(1)->isHidden());
    QVERIFY(!f.timerRunning());
}

QTEST_MAIN(TestGameControl)
#include "tst_gamecontrol.moc"
