// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "help/form2.h"
#include "platform/recordfile.h"
#include "ranking/form3.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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
    void detourDuringFormula_data();
    void detourDuringFormula();
    void gameEndsUnderListMessage_data();
    void gameEndsUnderListMessage();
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
    delete Form2Testing::instance();
    delete Form3Testing::openViewingWindow();
}

// The help button and the help menu item open one help window beside a question whose countdown
// goes on.
void TestOtherWindows::helpDuringQuestion()
{
    Form1Fixture f;
    f.pushQuestion(0, 2);
    f.testing().Command1_Click();
    f.testing().helpyo_Click();
    Form2* help = Form2Testing::instance();
    QVERIFY(help && help->isVisible());
    f.form->findChild<QAction*>("m5c")->trigger();
    QCOMPARE(Form2Testing::instance(), help);
    QVERIFY(f.timerRunning());
    f.testing().Timer1_Timer();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
}

// The Start prompt greets the pupil when the window is first shown, and again when the help
// window's back button returns to it in the middle of a question, leaving the countdown alone.
void TestOtherWindows::helpBackRaisesStartPrompt()
{
    Form1Fixture f;
    showAndGreet(f);
    f.pushQuestion(1, 6);
    f.testing().Command1_Click();
    f.testing().helpyo_Click();
    QVERIFY(QTest::qWaitForWindowActive(Form2Testing::instance()));
    QCOMPARE(promptsShown(f), 1);

    QTest::mouseClick(Form2Testing::instance()->findChild<QPushButton*>("Command1"),
                      Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 2);
    QVERIFY(Form2Testing::instance()->isHidden());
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
    f.testing().Command1_Click();
    f.testing().Timer1_Timer();
    f.testing().kotae_Click(0); // the total now reads " 9"
    f.pushQuestion(0, 2);
    f.testing().TextA1_KeyPress(13);
    Module1::konkai = 33;
    auto trigger = [&] {
        if (command == "m1c")
            f.form->findChild<QAction*>("m1c")->trigger();
        else
            QTest::mouseClick(f.control<QPushButton>("tokutenyo"), Qt::LeftButton);
    };
    trigger();
    Form3* ranking = Form3Testing::openViewingWindow();
    QVERIFY(ranking && ranking->isVisible());
    QVERIFY(!ranking->isModal());
    QCOMPARE(Module1::konkai, 0);
    QCOMPARE(ranking->findChild<QLabel*>("jikan9")->text(), QStringLiteral(" 0"));
    QVERIFY(ranking->findChild<QLineEdit*>("Text1")->isHidden());
    QVERIFY(f.timerRunning());
    f.testing().Timer1_Timer();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
    QCOMPARE(f.caption("tokutenyo"), QStringLiteral(" 9"));
    trigger();
    QCOMPARE(Form3Testing::openViewingWindow(), ranking);
    QCOMPARE(QFileInfo(f.dir.filePath("kivou.rnk")).size(), 0);
}

// Coming back from the ranking window shows the Start prompt again; the question goes on.
void TestOtherWindows::rankingCloseRaisesStartPrompt()
{
    Form1Fixture f;
    showAndGreet(f);
    f.pushQuestion(1, 6);
    f.testing().Command1_Click();
    f.testing().m1c_Click();
    Form3* ranking = Form3Testing::openViewingWindow();
    ranking->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), ranking->windowHandle());
    QCOMPARE(promptsShown(f), 1);
    QTest::mouseClick(ranking->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!Form3Testing::openViewingWindow());
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 2);
    QVERIFY(f.timerRunning());
}

void TestOtherWindows::detourDuringFormula_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("the total button's list") << "tokutenyo";
    QTest::newRow("the help") << "helpyo";
}

// After a right pick the pupil clicks 得点 or 説明 and goes back by the other window's 戻る: the
// question window has the activation again and the focus is in the formula box, so that the
// constant typed and Enter answer the formula instead of opening the list again.
void TestOtherWindows::detourDuringFormula()
{
    QFETCH(QString, button);
    Form1Fixture f;
    showAndGreet(f);
    f.askFormula();
    auto* box = f.control<QLineEdit>("TextA1");
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::mouseClick(f.control<QPushButton>(button), Qt::LeftButton);
    QWidget* other = button == "helpyo" ? static_cast<QWidget*>(Form2Testing::instance())
                                        : Form3Testing::openViewingWindow();
    QVERIFY(other);
    other->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), other->windowHandle());
    QTest::mouseClick(other->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(button == "helpyo" ? Form2Testing::instance()->isHidden()
                                   : !Form3Testing::openViewingWindow());
    f.form->activateWindow(); // as the window manager does when the other window goes
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 2);
    QCOMPARE(QApplication::focusWidget(), box);

    QTest::keyClicks(box, "2");
    f.pushQuestion(0, 2);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.mark(0), QStringLiteral("○○"));
    QCOMPARE(f.testing().fields().kaisu, 2);
    QVERIFY(!Form3Testing::openViewingWindow());
}

void TestOtherWindows::gameEndsUnderListMessage_data()
{
    QTest::addColumn<QString>("file");    // "records", "blocked" (cannot be opened), "full" disk
    QTest::addColumn<QString>("openBox"); // the start of the list's message that is open
    QTest::newRow("reset confirmation") << "records"
                                        << "成績一覧の名前と時間を消去しますか？";
    QTest::newRow("file cannot be opened, at load") << "blocked"
                                                    << "成績一覧のファイルを開けません。";
#ifndef Q_OS_WIN // a disk that takes nothing is /dev/full, which Windows does not have
    QTest::newRow("disk error after a reset") << "full"
                                              << "成績一覧のファイルに書き込めません。";
#endif
}

// Question 5 times out while the list waits in one of its message boxes: the list goes without
// writing (a confirmation answered OK afterwards counts as Cancel), the game's score is filed
// once, in a window of its own, and no window is left behind.
void TestOtherWindows::gameEndsUnderListMessage()
{
    QFETCH(QString, file);
    QFETCH(QString, openBox);
    Form1Fixture f;
    const QString path = f.dir.filePath("kivou.rnk");
    const QByteArray before = QByteArray("ichi      \x1e\x00", 12).repeated(21);
    if (file == "records") {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(before) == before.size());
    } else if (file == "blocked") {
        // A folder in place of the file, and a file in place of the per-user folder.
        QVERIFY(QDir(f.dir.path()).mkdir("kivou.rnk"));
        QFile user(f.services.fallbackDirectory);
        QVERIFY(user.open(QIODevice::WriteOnly));
    } else {
        // Opens for writing, even as root, and takes no record.
        QVERIFY(QFile::link("/dev/full", path));
    }
    f.closeRankingWindowsWhenShown();
    f.pushQuestion(0, 2);
    f.testing().Command1_Click();
    f.pushQuestion(0, 2);
    f.testing().kotae_Click(0); // 10 points
    f.testing().TextA1_KeyPress(13);
    for (int q = 2; q <= 4; ++q) {
        f.pushQuestion(0, 2);
        f.testing().kotae_Click(1);
    }

    bool timedOut = false;
    f.dialogs.onMessage = [&](const ShownMessage& message) {
        if (timedOut || !message.text.startsWith(openBox))
            return;
        timedOut = true;
        for (int tick = 0; tick < 11; ++tick)
            f.testing().Timer1_Timer();
    };
    f.dialogs.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok};
    f.testing().m1c_Click();
    if (file != "blocked") {
        Form3* list = Form3Testing::openViewingWindow();
        QVERIFY(list);
        QTest::mouseClick(list->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }
    QVERIFY(timedOut);
    QTRY_COMPARE(f.rankingScores, QList<int>{10});
    QCoreApplication::sendPostedEvents(); // what follows the ranking window
    // Filed once: the list's load, left behind in its message, files nothing when it goes on.
    const QList<qint16> runRecord(std::begin(Module1::kiroku[0]), std::end(Module1::kiroku[0]));
    QCOMPARE(runRecord, (QList<qint16>{10, 0, 0}));
    QCOMPARE(f.mark(4), QStringLiteral("×"));

    QVERIFY(!Form3Testing::openViewingWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<Form3*>(window), "a ranking window was left behind");
    QVERIFY(!fileNumber1().isOpen());
    if (file == "records")
        QCOMPARE(readFile(path), before);
    // Only a disk error that was already open tells of a failed write.
    int writeErrors = 0;
    for (const ShownMessage& m : std::as_const(f.dialogs.shown))
        writeErrors += m.text.contains(QStringLiteral("書き込めません")) ? 1 : 0;
    QCOMPARE(writeErrors, file == "full" ? 1 : 0);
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
    f.testing().helpyo_Click();
    f.testing().m1c_Click();
    QVERIFY(Form2Testing::instance()->isVisible());
    QVERIFY(fileNumber1().isOpen());
    if (how == "Command5")
        QTest::mouseClick(f.control<QPushButton>("Command5"), Qt::LeftButton);
    else if (how == "m1d")
        f.form->findChild<QAction*>("m1d")->trigger();
    else
        f.form->close();
    QVERIFY(!f.form->isVisible());
    QVERIFY(!Form2Testing::instance() || !Form2Testing::instance()->isVisible());
    QVERIFY(!fileNumber1().isOpen()); // closed unwritten with the ranking window
    QCOMPARE(QFileInfo(f.dir.filePath("kivou.rnk")).size(), 0);
}

QTEST_MAIN(TestOtherWindows)
#include "tst_otherwindows.moc"
