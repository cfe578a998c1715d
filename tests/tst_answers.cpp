// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "testing.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

class TestAnswers : public QObject
{
    Q_OBJECT
private slots:
    void countdown();
    void timeOutMovesOn();
    void rightPick_data();
    void rightPick();
    void wrongPick();
    void formula_data();
    void formula();
    void formulaIgnoresOtherKeys();
    void endings_data();
    void endings();
    void fiveQuickAnswersMakeFifty();
    void furtherPickShowsTheTotalAndFilesNothing();
    void focusAfterFormula_data();
    void focusAfterFormula();
    void focusOnStartAfterTheGame_data();
    void focusOnStartAfterTheGame();
    void secondPressIsNoAnswer_data();
    void secondPressIsNoAnswer();
};

namespace
{
// Starts a game whose first question has the relation `kind` and the constant `a`; nothing is
// picked yet.
void startWith(Form1Fixture& f, int kind, int a)
{
    f.pushQuestion(kind, a);
    f.testing().Command1_Click();
}
} // namespace

// The ticks at 2, 4 … 20 seconds show 9 … 0 in spaced form; the points label never shows -1.
void TestAnswers::countdown()
{
    Form1Fixture f;
    startWith(f, 0, 2);
    for (int shown = 9; shown >= 0; --shown) {
        f.testing().Timer1_Timer();
        QCOMPARE(f.caption("tokuten"), QStringLiteral(" %1").arg(shown));
        QCOMPARE(f.testing().fields().tensu, shown);
        QVERIFY(f.timerRunning());
    }
    QCOMPARE(f.mark(0), QString());
    QCOMPARE(f.dialogs.beeps, 0);
}

// The eleventh tick marks "×", beeps and shows the next question at once; the formula entry
// never opens.
void TestAnswers::timeOutMovesOn()
{
    Form1Fixture f;
    startWith(f, 0, 2);
    for (int i = 0; i < 10; ++i)
        f.testing().Timer1_Timer();
    f.pushQuestion(1, 6);
    f.testing().Timer1_Timer();
    QCOMPARE(f.mark(0), QStringLiteral("×"));
    QCOMPARE(f.dialogs.beeps, 1);
    QCOMPARE(f.testing().fields().kaisu, 2);
    QCOMPARE(f.caption("tokuten"), QStringLiteral("10"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 0"));
    QVERIFY(f.timerRunning());
    QVERIFY(f.formulaBoxHidden("TextA1"));
    QVERIFY(f.formulaBoxHidden("TextA2"));
    QVERIFY(f.rankingScores.isEmpty());
}

void TestAnswers::rightPick_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("total");
    QTest::newRow("proportion at once") << 0 << 0 << " 10";
    QTest::newRow("inverse after three ticks") << 1 << 3 << " 7";
    QTest::newRow("after the tick that showed 0") << 0 << 10 << " 0";
    QTest::newRow("inverse after the tick that showed 0") << 1 << 10 << " 0";
}

// A right pick stops the countdown, beeps, marks "○", adds the points shown to the total and
// opens the formula of its kind with the focus in the box and the answer buttons disabled.
void TestAnswers::rightPick()
{
    QFETCH(int, kind);
    QFETCH(int, ticks);
    QFETCH(QString, total);
    Form1Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    startWith(f, kind, kind == 0 ? 3 : 12);
    for (int i = 0; i < ticks; ++i)
        f.testing().Timer1_Timer();

    f.testing().kotae_Click(kind);

    QVERIFY(!f.timerRunning());
    QCOMPARE(f.dialogs.beeps, 1);
    QCOMPARE(f.mark(0), QStringLiteral("○"));
    QCOMPARE(f.caption("tokutenyo"), total);
    const QString box = kind == 0 ? "TextA1" : "TextA2";
    const QStringList shown = kind == 0 ? QStringList{"LaY", "LaX1", "TextA1", "enter"}
                                        : QStringList{"LaY", "LaX2", "TextA2", "Line3", "enter"};
    for (const char* name :
         {"LaY", "LaX1", "LaX2", "TextA1", "TextA2", "Line3", "enter", "TextB", "La2"})
        QCOMPARE(f.control(QLatin1String(name))->isVisible(), shown.contains(QLatin1String(name)));
    QCOMPARE(QApplication::focusWidget(), f.control(box));
    for (int i = 0; i < 4; ++i)
        QVERIFY(!f.kotae(i)->isEnabled());
    QCOMPARE(f.testing().fields().kaisu, 1);
}

// A wrong pick stops, beeps, marks "×" and shows the next question at once, total unchanged.
void TestAnswers::wrongPick()
{
    Form1Fixture f;
    startWith(f, 1, 6);
    f.testing().Timer1_Timer();
    f.pushQuestion(0, 1);
    f.testing().kotae_Click(0);
    QCOMPARE(f.mark(0), QStringLiteral("×"));
    QCOMPARE(f.dialogs.beeps, 1);
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 0"));
    QCOMPARE(f.testing().fields().kaisu, 2);
    QVERIFY(f.kotae(0)->isEnabled() && f.kotae(1)->isEnabled());
    QVERIFY(f.control("LaY")->isHidden());
    QVERIFY(f.timerRunning());
}

void TestAnswers::formula_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("marks");
    // "―" is Mozc's ダッシュ, first among its candidates for the minus key once picked; the wave
    // dash "～" on the key beside it is no sign.
    const struct {
        const char* text;
        const char* for6;
        const char* forMinus6;
    } cases[] = {
        {"6", "○○", "○×"},    {"6.0", "○○", "○×"}, {"6abc", "○○", "○×"}, {" 6", "○○", "○×"},
        {"６", "○○", "○×"},   {"", "○×", "○×"},    {"abc", "○×", "○×"},  {"-6", "○×", "○○"},
        {"－６", "○×", "○○"}, {"6.5", "○×", "○×"}, {"―６", "○×", "○○"},  {"～６", "○×", "○×"},
    };
    for (const auto& c : cases) {
        QTest::addRow("a = 6, \"%s\"", c.text)
            << 6 << QString::fromUtf8(c.text) << QString::fromUtf8(c.for6);
        QTest::addRow("a = -6, \"%s\"", c.text)
            << -6 << QString::fromUtf8(c.text) << QString::fromUtf8(c.forMinus6);
    }
}

// Enter in the formula box appends "○" when the number the text begins with is the constant and
// "×" otherwise, then shows the next question; it neither beeps nor changes the total.
void TestAnswers::formula()
{
    QFETCH(int, a);
    QFETCH(QString, typed);
    QFETCH(QString, marks);
    Form1Fixture f;
    startWith(f, 1, a);
    f.testing().kotae_Click(1);
    auto* box = f.control<QLineEdit>("TextA2");
    box->setText(typed);
    f.pushQuestion(0, 2);
    QTest::keyClick(box, Qt::Key_Return);

    QCOMPARE(f.mark(0), marks);
    QCOMPARE(f.dialogs.beeps, 1);
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 10"));
    QCOMPARE(f.testing().fields().kaisu, 2);
    QVERIFY(box->isHidden());
    QCOMPARE(box->text(), QString());
    QVERIFY(f.kotae(0)->isEnabled());
}

// Keys other than Enter only type into the box; the coefficient box of y = a x reads the same way.
void TestAnswers::formulaIgnoresOtherKeys()
{
    Form1Fixture f;
    startWith(f, 0, -3);
    f.testing().kotae_Click(0);
    auto* box = f.control<QLineEdit>("TextA1");
    box->setFocus();
    QTest::keyClicks(box, "-3");
    f.testing().TextA1_KeyPress('x');
    QCOMPARE(f.mark(0), QStringLiteral("○"));
    QCOMPARE(f.testing().fields().kaisu, 1);
    QCOMPARE(box->text(), QStringLiteral("-3"));
    f.pushQuestion(0, 2);
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(f.mark(0), QStringLiteral("○○"));
}

void TestAnswers::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("restartMessage");
    QTest::addColumn<bool>("buttonsEnabled");
    QTest::addColumn<int>("filed");
    QTest::newRow("wrong pick") << "wrong"
                                << "×" << 5 << true << true << 40;
    QTest::newRow("enter in the formula box") << "enter"
                                              << "○○" << 5 << true << false << 50;
    QTest::newRow("time-out") << "timeout"
                              << "×" << 5 << false << true << 40;
}

// The three ways a game ends: question 5's mark, the beeps, the restart message or none, the
// formula controls and answer buttons afterwards, and the total handed to the ranking window.
void TestAnswers::endings()
{
    QFETCH(QString, ending);
    QFETCH(QString, mark);
    QFETCH(int, beeps);
    QFETCH(bool, restartMessage);
    QFETCH(bool, buttonsEnabled);
    QFETCH(int, filed);
    Form1Fixture f;
    f.closeRankingWindowsWhenShown();
    startWith(f, 0, 2);
    for (int q = 1; q <= 4; ++q) {
        f.testing().kotae_Click(0);
        f.control<QLineEdit>("TextA1")->setText("2");
        f.pushQuestion(0, 2);
        f.testing().TextA1_KeyPress(13);
    }
    QCOMPARE(f.testing().fields().kaisu, 5);
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 40"));

    bool rankingClosedBeforeMessage = false;
    f.dialogs.onMessage = [&](const ShownMessage&) {
        rankingClosedBeforeMessage = f.rankingScores.size() == 1;
    };
    if (ending == "wrong") {
        f.testing().kotae_Click(1);
    } else if (ending == "enter") {
        f.testing().kotae_Click(0);
        f.control<QLineEdit>("TextA1")->setText("2");
        f.testing().TextA1_KeyPress(13);
    } else {
        for (int i = 0; i < 11; ++i)
            f.testing().Timer1_Timer();
    }

    QCOMPARE(f.mark(4), mark);
    QCOMPARE(f.dialogs.beeps, beeps);
    QTRY_COMPARE(f.rankingScores, QList<int>{filed});
    QCoreApplication::sendPostedEvents(); // what follows the ranking window
    QCOMPARE(Module1::konkai, filed);
    if (restartMessage) {
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("再スタートは，\r「スタート」ボタンをクリック!!"));
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("再スタート"));
        QCOMPARE(f.dialogs.shown[0].style, 48);
        QVERIFY(rankingClosedBeforeMessage);
    } else {
        QVERIFY(f.dialogs.shown.isEmpty());
    }
    for (const char* name : {"LaY", "LaX1", "TextA1", "enter"})
        QVERIFY(f.control(QLatin1String(name))->isHidden());
    QCOMPARE(f.kotae(0)->isEnabled(), buttonsEnabled);
    QCOMPARE(f.kotae(1)->isEnabled(), buttonsEnabled);
    QVERIFY(!f.timerRunning());
    QCOMPARE(f.testing().fields().kaisu, 5);
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" %1").arg(filed));
}

// Five right picks at once give a total of 50, and 50 is what the ranking window is handed.
void TestAnswers::fiveQuickAnswersMakeFifty()
{
    Form1Fixture f;
    f.closeRankingWindowsWhenShown();
    startWith(f, 1, -12);
    for (int q = 1; q <= 5; ++q) {
        f.testing().kotae_Click(1);
        if (q < 5)
            f.pushQuestion(1, -12);
        f.testing().TextA2_KeyPress(13);
    }
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 50"));
    QTRY_COMPARE(f.rankingScores, QList<int>{50});
}

// A pick after a game that ended on a wrong pick reaches the end of the game again: the ranking
// window shows the total as 得点 does, but files nothing; the next game files again.
void TestAnswers::furtherPickShowsTheTotalAndFilesNothing()
{
    Form1Fixture f;
    f.closeRankingWindowsWhenShown();
    startWith(f, 0, 2);
    f.testing().kotae_Click(0); // 10 points
    f.pushQuestion(0, 2);
    f.testing().TextA1_KeyPress(13);
    for (int q = 2; q <= 4; ++q) {
        f.pushQuestion(0, 2);
        f.testing().kotae_Click(1); // wrong
    }
    f.testing().Timer1_Timer();
    f.testing().kotae_Click(1); // wrong at question 5: the game ends with 10
    QTRY_COMPARE(f.rankingScores, QList<int>{10});
    QCoreApplication::sendPostedEvents(); // what follows the ranking window

    f.testing().kotae_Click(0); // a further, right pick adds the 9 points still shown
    QCOMPARE(f.mark(4), QStringLiteral("○"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 19"));
    f.testing().TextA1_KeyPress(13);
    QCOMPARE(f.mark(4), QStringLiteral("○×"));
    QTRY_COMPARE(f.rankingShown, (QStringList{" 10", " 19"}));
    QCoreApplication::sendPostedEvents(); // what follows the ranking window
    QCOMPARE(Module1::kiroku[0][0], 10);
    QCOMPARE(Module1::kiroku[0][1], 0);
    QCOMPARE(f.dialogs.shown.size(), 2); // the restart message after each end

    f.pushQuestion(0, 2);
    f.testing().Command1_Click();
    f.testing().kotae_Click(0);
    f.pushQuestion(0, 2);
    f.testing().TextA1_KeyPress(13);
    for (int q = 2; q <= 5; ++q) {
        if (q < 5)
            f.pushQuestion(0, 2);
        f.testing().kotae_Click(1);
    }
    QTRY_COMPARE(f.rankingShown, (QStringList{" 10", " 19", " 10"}));
    QCOMPARE(Module1::kiroku[0][0], 10);
    QCOMPARE(Module1::kiroku[0][1], 10);
}

void TestAnswers::focusAfterFormula_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("question"); // the question whose formula is entered
    QTest::addColumn<QString>("focus");
    QTest::newRow("proportion, question 1") << 0 << 1 << "kotae(0)";
    QTest::newRow("inverse proportion, question 4") << 1 << 4 << "kotae(0)";
    QTest::newRow("last question") << 0 << 5 << "Command1";
}

// Enter in the formula box moves the focus to the first answer button of the next question, so
// that the next Space picks an answer instead of restarting the game; after the last question
// the focus is on Start.
void TestAnswers::focusAfterFormula()
{
    QFETCH(int, kind);
    QFETCH(int, question);
    QFETCH(QString, focus);
    Form1Fixture f;
    f.closeRankingWindowsWhenShown();
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    startWith(f, kind, kind == 0 ? 2 : 6);
    for (int q = 1; q < question; ++q) {
        f.pushQuestion(kind, kind == 0 ? 2 : 6);
        f.testing().kotae_Click(1 - kind);
    }
    f.testing().kotae_Click(kind);
    auto* box = f.control<QLineEdit>(kind == 0 ? "TextA1" : "TextA2");
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, "3");
    f.pushQuestion(kind, kind == 0 ? 2 : 6);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.testing().fields().kaisu, std::min(question + 1, 5));
    // After the last question the window manager hands the activation back once the ranking
    // window has closed.
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), f.control(focus));
}

void TestAnswers::focusOnStartAfterTheGame_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("a wrong pick at question 5") << "wrong";
    QTest::newRow("a time-out at question 5") << "timeout";
}

// A game that ended on a wrong pick or a time-out leaves the focus on Start, as one that ended on
// the formula does: on the answer button, the next Enter would end the game once more.
void TestAnswers::focusOnStartAfterTheGame()
{
    QFETCH(QString, ending);
    Form1Fixture f;
    f.closeRankingWindowsWhenShown();
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    startWith(f, 0, 2);
    for (int q = 1; q < 5; ++q) {
        f.pushQuestion(0, 2);
        f.testing().kotae_Click(1);
    }
    f.kotae(1)->setFocus(); // where a keyboard player's wrong picks leave it
    if (ending == "wrong")
        f.testing().kotae_Click(1);
    else
        for (int i = 0; i < 11; ++i)
            f.testing().Timer1_Timer();
    QTRY_COMPARE(f.rankingScores.size(), 1);
    QCoreApplication::sendPostedEvents(); // what follows the ranking window
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), f.control("Command1"));
}

void TestAnswers::secondPressIsNoAnswer_data()
{
    QTest::addColumn<QString>("first");  // what drew the new question
    QTest::addColumn<QString>("second"); // the press that follows it
    QTest::addColumn<int>("after");      // milliseconds later
    QTest::addColumn<bool>("picks");
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::newRow("double click on a wrong answer, 120 ms") << "wrong click"
                                                            << "double click" << 120 << false;
    QTest::newRow("Enter twice on a wrong answer, 150 ms") << "wrong Enter"
                                                           << "Enter" << 150 << false;
    QTest::newRow("Space twice on a wrong answer, 200 ms") << "wrong Space"
                                                           << "Space" << 200 << false;
    QTest::newRow("Enter twice on the constant, 150 ms") << "formula"
                                                         << "Enter" << 150 << false;
    QTest::newRow("Enter on the constant, Enter just within the interval")
        << "formula"
        << "Enter" << interval - 1 << false;
    QTest::newRow("a click once the interval is over") << "wrong click"
                                                       << "click" << interval << true;
    QTest::newRow("Enter once the interval is over") << "formula"
                                                     << "Enter" << interval << true;
}

// For the double-click interval after a question is drawn the answer buttons take no click and
// no key: the second of two quick presses was meant for the question before, and no pupil has
// read the new one yet. After it, they answer as always.
void TestAnswers::secondPressIsNoAnswer()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, after);
    QFETCH(bool, picks);
    Form1Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    startWith(f, 0, 2);
    f.clock.pass(readingTime);
    f.pushQuestion(0, 2); // question 2
    QPushButton* button = f.kotae(first == "formula" ? 0 : 1);
    if (first == "wrong click") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (first == "formula") {
        QTest::mouseClick(button, Qt::LeftButton);
        auto* box = f.control<QLineEdit>("TextA1");
        QTest::keyClicks(box, "2");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.control("kotae(0)"));
        button = f.kotae(0);
    } else {
        button->setFocus();
        QTest::keyClick(button, first == "wrong Enter" ? Qt::Key_Return : Qt::Key_Space);
    }
    QCOMPARE(f.testing().fields().kaisu, 2);
    QVERIFY(f.timerRunning());

    f.clock.pass(after);
    f.pushQuestion(0, 2); // question 3, drawn when the press picks wrong
    if (second == "double click") {
        const QPointF at = button->rect().center();
        QMouseEvent press(QEvent::MouseButtonDblClick, at, button->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QTest::mouseRelease(button, Qt::LeftButton);
    } else if (second == "click") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QTest::keyClick(button, second == "Enter" ? Qt::Key_Return : Qt::Key_Space);
    }
    QCOMPARE(f.mark(1).isEmpty(), !picks);
    QCOMPARE(f.testing().fields().kaisu, picks && button == f.kotae(1) ? 3 : 2);
    QCOMPARE(f.dialogs.beeps, picks ? 2 : 1);
}

QTEST_MAIN(TestAnswers)
#include "tst_answers.moc"
