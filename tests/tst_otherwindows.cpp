// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "help/form2.h"
#include "platform/recordfile.h"
#include "ranking/form3.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>

// The question window's commands that open the help and ranking windows, and what happens when
// the activation comes back from them.
class TestOtherWindows : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void helpDuringQuestion();
    void helpBackRaisesStartPrompt();
    void listDuringQuestion_data();
    void listDuringQuestion();
    void rankingCloseRaisesStartPrompt();
    void exitClosesEveryWindow_data();
    void exitClosesEveryWindow();
};

namespace
{
const QString startPrompt = QStringLiteral("「スタート」ボタンをクリックすると，始まります。");

int promptsShown(const Form1Fixture& f)
{
    int n = 0;
    for (const ShownMessage& m : f.dialogs.shown)
        if (m.text == startPrompt && m.title == QStringLiteral("スタート") && m.style == 48)
            ++n;
    return n;
}

void showAndGreet(Form1Fixture& f)
{
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 1);
}
} // namespace

void TestOtherWindows::cleanup()
{
    delete Form2::instance();
    delete Form3::openViewingWindow();
}

// The help button and the help menu item open one help window beside a question whose countdown
// goes on.
void TestOtherWindows::helpDuringQuestion()
{
    Form1Fixture f;
    f.pushQuestion(0, 2);
    f.form->command1Click();
    f.form->helpyoClick();
    Form2* help = Form2::instance();
    QVERIFY(help && help->isVisible());
    f.form->findChild<QAction*>("m5c")->trigger();
    QCOMPARE(Form2::instance(), help);
    QVERIFY(f.timerRunning());
    f.form->timer1Tick();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
}

// The Start prompt greets the pupil when the window is first shown, and again when the help
// window's back button returns to it in the middle of a question, leaving the countdown alone.
void TestOtherWindows::helpBackRaisesStartPrompt()
{
    Form1Fixture f;
    showAndGreet(f);
    f.pushQuestion(1, 6);
    f.form->command1Click();
    f.form->helpyoClick();
    QVERIFY(QTest::qWaitForWindowActive(Form2::instance()));
    QCOMPARE(promptsShown(f), 1);

    QTest::mouseClick(Form2::instance()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 2);
    QVERIFY(Form2::instance()->isHidden());
    QVERIFY(f.timerRunning());
    QCOMPARE(f.caption("tokuten"), QStringLiteral("10"));
    QCOMPARE(f.dialogs.shown.size(), 2);
}

void TestOtherWindows::listDuringQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("total button") << "tokutenyo";
    QTest::newRow("menu item") << "m1c";
}

// The list command opens the ranking window for viewing during a question: nothing is handed to
// it, and the countdown goes on; a second list command keeps the one window.
void TestOtherWindows::listDuringQuestion()
{
    QFETCH(QString, command);
    Form1Fixture f;
    f.pushQuestion(0, 2);
    f.form->command1Click();
    f.form->timer1Tick();
    f.form->kotaeClick(0); // the total now reads " 9"
    f.pushQuestion(0, 2);
    f.form->textA1KeyPress(13);
    Module1::konkai = 33;
    auto trigger = [&] {
        if (command == "m1c")
            f.form->findChild<QAction*>("m1c")->trigger();
        else
            QTest::mouseClick(f.control<QPushButton>("tokutenyo"), Qt::LeftButton);
    };
    trigger();
    Form3* ranking = Form3::openViewingWindow();
    QVERIFY(ranking && ranking->isVisible());
    QVERIFY(!ranking->isModal());
    QCOMPARE(Module1::konkai, 0);
    QCOMPARE(ranking->findChild<QLabel*>("jikan9")->text(), QStringLiteral(" 0"));
    QVERIFY(ranking->findChild<QLineEdit*>("Text1")->isHidden());
    QVERIFY(f.timerRunning());
    f.form->timer1Tick();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 9"));
    trigger();
    QCOMPARE(Form3::openViewingWindow(), ranking);
    QCOMPARE(QFileInfo(f.dir.filePath("kivou.rnk")).size(), 0);
}

// Coming back from the ranking window shows the Start prompt again; the question goes on.
void TestOtherWindows::rankingCloseRaisesStartPrompt()
{
    Form1Fixture f;
    showAndGreet(f);
    f.pushQuestion(1, 6);
    f.form->command1Click();
    f.form->m1cClick();
    Form3* ranking = Form3::openViewingWindow();
    ranking->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), ranking->windowHandle());
    QCOMPARE(promptsShown(f), 1);
    QTest::mouseClick(ranking->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!Form3::openViewingWindow());
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 2);
    QVERIFY(f.timerRunning());
}

void TestOtherWindows::exitClosesEveryWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("exit button") << "Command5";
    QTest::newRow("exit menu item") << "m1d";
    QTest::newRow("close box") << "close";
}

// Exit, and the window's close box alike, close every window of the program; the open ranking
// file is closed unwritten.
void TestOtherWindows::exitClosesEveryWindow()
{
    QFETCH(QString, how);
    Form1Fixture f;
    showAndGreet(f);
    f.form->helpyoClick();
    f.form->m1cClick();
    QVERIFY(Form2::instance()->isVisible());
    QVERIFY(fileNumber1().isOpen());
    if (how == "Command5")
        QTest::mouseClick(f.control<QPushButton>("Command5"), Qt::LeftButton);
    else if (how == "m1d")
        f.form->findChild<QAction*>("m1d")->trigger();
    else
        f.form->close();
    QVERIFY(!f.form->isVisible());
    QVERIFY(!Form2::instance() || !Form2::instance()->isVisible());
    QVERIFY(!fileNumber1().isOpen()); // closed unwritten with the ranking window
    QCOMPARE(QFileInfo(f.dir.filePath("kivou.rnk")).size(), 0);
}

QTEST_MAIN(TestOtherWindows)
#include "tst_otherwindows.moc"
