// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "platform/recordfile.h"
#include "ranking/form3.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

// The message boxes and the filing window wait for the pupil without an event loop of their
// own: each handler returns with its box or window open, and what follows it runs once, when it
// is answered, in the order the game has always shown them.
class TestDialogFlow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void handlersReturnWithTheirWindowOpen_data();
    void handlersReturnWithTheirWindowOpen();
    void restartMessageThenStartPrompt();
    void rankingWindowClosesOnceAnswered_data();
    void rankingWindowClosesOnceAnswered();
    void gameEndClosesTheListsBoxAsCancel();
    void timeOutUnderTheStartPrompt();
    void exitWithAWindowOpen_data();
    void exitWithAWindowOpen();
};

namespace
{

using RealBoxes = Form1FixtureWith<QtDialogs>;

const QByteArray teacherFile = recordBytes("SENSEI", 7).repeated(21);

QMessageBox* openBox(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window))
            if (box->isVisible() && box->windowTitle() == title)
                return box;
    return nullptr;
}

Form3* openRankingWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* ranking = qobject_cast<Form3*>(window))
            if (ranking->isVisible())
                return ranking;
    return nullptr;
}

void click(QWidget* window, const char* button)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

void clickOk(QMessageBox* box)
{
    box->button(QMessageBox::Ok)->click();
}

// A game on its fifth question, 40 points in the total.
template <typename Fixture> void playToLastQuestion(Fixture& f)
{
    f.pushQuestion(0, 2);
    f.testing().Command1_Click();
    for (int q = 1; q <= 4; ++q) {
        f.testing().kotae_Click(0);
        f.pushQuestion(0, 2);
        f.testing().TextA1_KeyPress(13);
    }
}

// The titles of the message boxes as they come up, and whether a ranking window was still
// there then: on the screen, or with its native window not yet destroyed.
class BoxLog : public QObject
{
public:
    BoxLog() { qApp->installEventFilter(this); }
    QStringList titles;
    bool rankingWindowThere = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                titles << box->windowTitle();
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (qobject_cast<Form3*>(window) &&
                        (window->isVisible() ||
                         (window->windowHandle() && window->windowHandle()->handle())))
                        rankingWindowThere = true;
            }
        return false;
    }
};

} // namespace

void TestDialogFlow::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) || qobject_cast<Form3*>(window))
            delete window;
    QVERIFY(!fileNumber1().isOpen());
}

void TestDialogFlow::handlersReturnWithTheirWindowOpen_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("opens");   // a message box's title, or "Form3"
    QTest::addColumn<bool>("afterwards"); // comes once the event loop runs, not in the handler
    QTest::newRow("Start prompt") << "activation"
                                  << "スタート" << false;
    QTest::newRow("next range") << "Command3"
                                << "ｘの値の変更" << false;
    QTest::newRow("pick range") << "en(2)"
                                << "ｘの値の変更" << false;
    QTest::newRow("game's end") << "wrong pick"
                                << "Form3" << false;
    // The restart message waits until the filing window has gone from the screen.
    QTest::newRow("restart message") << "back"
                                     << "再スタート" << true;
    QTest::newRow("list that cannot write") << "blocked list"
                                            << "比例・反比例ゲーム" << false;
    QTest::newRow("reset confirmation") << "reset"
                                        << "確認" << false;
#ifndef Q_OS_WIN // a disk that takes nothing is /dev/full, which Windows does not have
    QTest::newRow("save that failed") << "full save"
                                      << "比例・反比例ゲーム" << false;
#endif
}

// Each handler that shows a box or the filing window returns with it on the screen (or, for
// what follows the filing window, about to come from the event loop): no event loop ran inside
// it (a timer due at once did not fire).
void TestDialogFlow::handlersReturnWithTheirWindowOpen()
{
    QFETCH(QString, handler);
    QFETCH(QString, opens);
    QFETCH(bool, afterwards);
    RealBoxes f;
    f.form->show();
    std::function<void()> call;
    if (handler == "activation") {
        call = [&] { f.testing().Form_Activate(); };
    } else if (handler == "Command3") {
        call = [&] { click(f.form.get(), "Command3"); };
    } else if (handler == "en(2)") {
        call = [&] { f.testing().en_Click(2); };
    } else if (handler == "wrong pick" || handler == "back") {
        playToLastQuestion(f);
        call = [&] { f.testing().kotae_Click(1); };
        if (handler == "back") {
            call();
            Form3* filing = openRankingWindow();
            QVERIFY(filing && filing->isModal());
            call = [filing] { click(filing, "Command1"); };
        }
    } else if (handler == "blocked list") {
        QVERIFY(QDir(f.dir.path()).mkdir("kivou.rnk"));
        QFile user(f.services.fallbackDirectory);
        QVERIFY(user.open(QIODevice::WriteOnly));
        call = [&] { f.testing().m1c_Click(); };
    } else if (handler == "reset") {
        f.testing().m1c_Click();
        call = [&] { click(Form3Testing::openViewingWindow(), "Command2"); };
    } else {
        QVERIFY(QFile::link("/dev/full", f.dir.filePath("kivou.rnk")));
        playToLastQuestion(f);
        f.testing().kotae_Click(1);
        Form3* filing = openRankingWindow();
        QVERIFY(filing);
        call = [filing] { click(filing, "Command1"); };
    }

    // Were the box waited for in a loop of its own, this would run inside it, and end the wait
    // (and every wait that followed).
    bool loopRan = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        loopRan = true;
        if (QWidget* modal = QApplication::activeModalWidget()) // later: a timer is not re-entered
            QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
    });
    guard.start(0);
    call();
    guard.stop();
    QVERIFY2(!loopRan, "the handler waited in an event loop of its own");
    QCOMPARE(!QApplication::activeModalWidget(), afterwards);
    if (afterwards)
        QTRY_VERIFY(QApplication::activeModalWidget());
    if (opens == "Form3") {
        Form3* filing = openRankingWindow();
        QVERIFY(filing && filing->isModal());
        QCOMPARE(QApplication::activeModalWidget(), filing);
    } else {
        QMessageBox* box = openBox(opens);
        QVERIFY(box);
        QCOMPARE(QApplication::activeModalWidget(), box);
    }
}

// After the filing window of a game that ended on an answer: the restart message once the
// window has gone, the formula controls cleared once it is answered, and the Start prompt only
// when the question window has the activation back.
void TestDialogFlow::restartMessageThenStartPrompt()
{
    RealBoxes f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_VERIFY(openBox("スタート"));
    clickOk(openBox("スタート"));
    playToLastQuestion(f);
    f.testing().kotae_Click(0);
    f.testing().TextA1_KeyPress(13);
    Form3* filing = openRankingWindow();
    QVERIFY(filing && filing->isModal());
    filing->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(filing));

    BoxLog log;
    click(filing, "Command1");
    QTRY_VERIFY(openBox("再スタート"));
    QMessageBox* restart = openBox("再スタート");
    QVERIFY(!log.rankingWindowThere);
    QVERIFY(!f.formulaBoxHidden("TextA1")); // cleared only once the message is answered
    restart->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(restart));
    QCOMPARE(log.titles, QStringList{"再スタート"});

    clickOk(restart);
    QVERIFY(f.formulaBoxHidden("TextA1"));
    QVERIFY(f.control("enter")->isHidden());
    f.form->activateWindow(); // the window manager's part once the box has gone
    QTRY_VERIFY(openBox("スタート"));
    QCOMPARE(log.titles, (QStringList{"再スタート", "スタート"}));
    clickOk(openBox("スタート"));
}

void TestDialogFlow::rankingWindowClosesOnceAnswered_data()
{
    QTest::addColumn<QString>("file"); // "records", or "full" (a disk that takes nothing)
    QTest::addColumn<QString>("button");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("reset, OK") << "records"
                               << "Command2" << MessageAnswer::Ok << blankRecords(75);
    QTest::newRow("reset, Cancel") << "records"
                                   << "Command2" << MessageAnswer::Cancel << teacherFile;
#ifndef Q_OS_WIN // a disk that takes nothing is /dev/full, which Windows does not have
    QTest::newRow("save not written") << "full"
                                      << "Command1" << MessageAnswer::Ok << QByteArray();
    QTest::newRow("reset not written") << "full"
                                       << "Command2" << MessageAnswer::Ok << QByteArray();
#endif
}

// The filing window waits with its box open; when the box is answered, it does what the answer
// says and closes, and the game hears of it once, whatever closes it again afterwards.
void TestDialogFlow::rankingWindowClosesOnceAnswered()
{
    QFETCH(QString, file);
    QFETCH(QString, button);
    QFETCH(MessageAnswer, answer);
    QFETCH(QByteArray, after);
    const auto world = freshRankingWorld();
    const QString path = world->programFile();
    if (file == "records")
        writeFile(path, teacherFile);
    else
        QVERIFY(QFile::link("/dev/full", path));
    world->dialogs.holdOpen = true;
    Module1::konkai = 30;
    int closed = 0;
    Form3::showFiling(world->services, nullptr, [&] { ++closed; });
    QPointer<Form3> window = openRankingWindow();
    QVERIFY(window);

    click(window, button.toLatin1().constData());
    QCOMPARE(world->dialogs.openBoxes(), 1);
    QVERIFY(window->isVisible());
    QCOMPARE(closed, 0);
    if (button == "Command2") {
        QVERIFY(fileNumber1().isOpen()); // open while the window waits
        QCOMPARE(world->dialogs.shown.last().title, QStringLiteral("確認"));
    }
    if (file == "full" && button == "Command2")
        world->dialogs.answerFront(MessageAnswer::Ok); // the failure follows the confirmation
    if (file == "full") {
        QCOMPARE(world->dialogs.openBoxes(), 1);
        QVERIFY(world->dialogs.shown.last().text.contains(QStringLiteral("書き込めません")));
        QVERIFY(window->isVisible());
    }

    world->dialogs.answerFront(answer);
    QCOMPARE(world->dialogs.openBoxes(), 0);
    QVERIFY(window && !window->isVisible());
    QVERIFY(!fileNumber1().isOpen());
    if (file == "records")
        QCOMPARE(readFile(path), after);
    window->close();
    QTRY_COMPARE(closed, 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(closed, 1);
}

// A game's end while the list waits in its reset confirmation: the real box goes from the
// screen at once, counts as Cancel (nothing blanked), and the filing window opens on the file.
void TestDialogFlow::gameEndClosesTheListsBoxAsCancel()
{
    RealBoxes f;
    const QString path = f.dir.filePath("kivou.rnk");
    writeFile(path, teacherFile);
    f.form->show();
    playToLastQuestion(f);
    f.testing().m1c_Click();
    QPointer<Form3> list = Form3Testing::openViewingWindow();
    QVERIFY(list);
    click(list, "Command2");
    QPointer<QMessageBox> confirmation = openBox("確認");
    QVERIFY(confirmation);

    BoxLog log;
    for (int tick = 0; tick < 11; ++tick)
        f.testing().Timer1_Timer();
    QVERIFY(!confirmation || !confirmation->isVisible());
    QVERIFY(!list || !list->isVisible());
    QVERIFY(!Form3Testing::openViewingWindow());
    Form3* filing = openRankingWindow();
    QVERIFY(filing && filing->isModal());
    QCOMPARE(caption(filing, "jikan9"), QStringLiteral(" 40"));
    QVERIFY(fileNumber1().isOpen());
    QVERIFY(log.titles.isEmpty()); // no message came in its place
    QCOMPARE(readFile(path), teacherFile);

    click(filing, "Command1");
    QVERIFY(!fileNumber1().isOpen());
    QCoreApplication::sendPostedEvents();
    QVERIFY(log.titles.isEmpty()); // a time-out: no restart message
    QCOMPARE(readFile(path).left(12), recordBytes("", 40));
    QCOMPARE(readFile(path).mid(12, 12), recordBytes("SENSEI", 7));
}

// The Start prompt leaves the countdown alone; if the last question times out under it, the
// filing window comes up above it, and the prompt is still there to answer when it has gone.
void TestDialogFlow::timeOutUnderTheStartPrompt()
{
    RealBoxes f;
    f.form->show();
    playToLastQuestion(f);
    f.testing().Form_Activate();
    QMessageBox* prompt = openBox("スタート");
    QVERIFY(prompt);
    QVERIFY(f.timerRunning());
    f.testing().Timer1_Timer();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));

    for (int tick = 1; tick < 11; ++tick)
        f.testing().Timer1_Timer();
    Form3* filing = openRankingWindow();
    QVERIFY(filing);
    QCOMPARE(QApplication::activeModalWidget(), filing);
    QCOMPARE(openBox("スタート"), prompt);
    click(filing, "Command1");
    QVERIFY(!openRankingWindow());
    QCOMPARE(QApplication::activeModalWidget(), prompt);
    clickOk(prompt);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogFlow::exitWithAWindowOpen_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("Start prompt") << "prompt";
    QTest::newRow("filing window") << "filing";
    QTest::newRow("restart message") << "restart";
    QTest::newRow("list's reset confirmation") << "confirmation";
    QTest::newRow("filing window's first message") << "blocked";
}

// Exit while a box or the filing window is open closes every window and the ranking file at
// once, writes nothing, and nothing that was waiting for the box comes up afterwards.
void TestDialogFlow::exitWithAWindowOpen()
{
    QFETCH(QString, open);
    RealBoxes f;
    const QString path = f.dir.filePath("kivou.rnk");
    if (open == "blocked") {
        QVERIFY(QDir(f.dir.path()).mkdir("kivou.rnk"));
        QFile user(f.services.fallbackDirectory);
        QVERIFY(user.open(QIODevice::WriteOnly));
    } else {
        writeFile(path, teacherFile);
    }
    f.form->show();
    if (open == "prompt") {
        f.testing().Form_Activate();
    } else if (open == "confirmation") {
        f.testing().m1c_Click();
        click(Form3Testing::openViewingWindow(), "Command2");
    } else {
        playToLastQuestion(f);
        f.testing().kotae_Click(1);
        if (open == "restart") {
            click(openRankingWindow(), "Command1");
            QTRY_VERIFY(openBox("再スタート"));
        }
    }
    QVERIFY(QApplication::activeModalWidget());

    const QByteArray before = readFile(path);
    BoxLog log;
    f.testing().Command5_Click();
    QCoreApplication::sendPostedEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QVERIFY(!fileNumber1().isOpen());
    QVERIFY(log.titles.isEmpty());
    QCOMPARE(readFile(path), before);
}

QTEST_MAIN(TestDialogFlow)
#include "tst_dialogflow.moc"
