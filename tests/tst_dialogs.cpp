// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Q_DECLARE_METATYPE(MessageAnswer)

// The real message box: what it shows for each style, and which answer each button gives.
class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBox_data();
    void messageBox();
    void closedFromOutside_data();
    void closedFromOutside();
    void heldOrModifiedKeys_data();
    void heldOrModifiedKeys();
    void windowsEnterAfterTheLastBox_data();
    void windowsEnterAfterTheLastBox();
};

void TestDialogs::initTestCase()
{
    setUpApplication(*qApp);
}

void TestDialogs::messageBox_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("press"); // "default", "escape", or a button's text
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<MessageAnswer>("answer");

    const QStringList ok{"OK"};
    const QStringList okCancel{"OK", "キャンセル"};
    QTest::newRow("48, Enter") << 48 << "default" << int(QMessageBox::Warning) << ok << "OK"
                               << MessageAnswer::Ok;
    QTest::newRow("48, Escape") << 48 << "escape" << int(QMessageBox::Warning) << ok << "OK"
                                << MessageAnswer::Ok;
    QTest::newRow("289, Enter is Cancel") << 289 << "default" << int(QMessageBox::Question)
                                          << okCancel << "キャンセル" << MessageAnswer::Cancel;
    QTest::newRow("289, OK") << 289 << "OK" << int(QMessageBox::Question) << okCancel
                             << "キャンセル" << MessageAnswer::Ok;
    QTest::newRow("289, Escape") << 289 << "escape" << int(QMessageBox::Question) << okCancel
                                 << "キャンセル" << MessageAnswer::Cancel;
}

// Style 48 is an exclamation with OK, style 289 a question with OK and Cancel (Cancel the
// default), with Japanese button texts; a carriage return starts a new line; the box is up when
// the call returns, and the button pressed comes back as the answer, once.
void TestDialogs::messageBox()
{
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(MessageAnswer, answer);

    QtDialogs dialogs;
    QList<MessageAnswer> answers;
    dialogs.messageBox(nullptr, QStringLiteral("一行目\r二行目"), QStringLiteral("題"), style,
                       [&](MessageAnswer a) { answers << a; });
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box && box->isVisible());
    QVERIFY(answers.isEmpty());
    QCOMPARE(box->text(), QStringLiteral("一行目\n二行目"));
    QCOMPARE(box->windowTitle(), QStringLiteral("題"));
    QCOMPARE(int(box->icon()), icon);
    QStringList seenButtons;
    for (QAbstractButton* b : box->buttons())
        seenButtons << b->text().remove(QLatin1Char('&'));
    seenButtons.sort();
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
    QVERIFY(box->defaultButton());
    QCOMPARE(box->defaultButton()->text().remove('&'), defaultButton);

    if (press == "default")
        QTest::keyClick(box, Qt::Key_Return);
    else if (press == "escape")
        QTest::keyClick(box, Qt::Key_Escape);
    else
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == press)
                b->click();
    QCOMPARE(answers, QList<MessageAnswer>{answer});
    QVERIFY(!box->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box); // the box does not stay behind
    QCOMPARE(answers.size(), 1);
}

void TestDialogs::closedFromOutside_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("confirmation") << 289 << MessageAnswer::Cancel;
    QTest::newRow("exclamation") << 48 << MessageAnswer::Ok;
}

// A box closed by its window's code, while another window's box is open on top of it, goes
// from the screen at once and answers once, as its close box would: Cancel where it has one.
// The other window's box stays.
void TestDialogs::closedFromOutside()
{
    QFETCH(int, style);
    QFETCH(MessageAnswer, answer);
    QWidget owner;
    QWidget bystander;
    owner.show();
    bystander.show();
    QtDialogs dialogs;
    QList<MessageAnswer> ownerAnswers;
    int bystanderAnswers = 0;
    dialogs.messageBox(&owner, QStringLiteral("下"), QStringLiteral("題"), style,
                       [&](MessageAnswer a) { ownerAnswers << a; });
    auto* below = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    dialogs.messageBox(&bystander, QStringLiteral("上"), QStringLiteral("題"), 48,
                       [&](MessageAnswer) { ++bystanderAnswers; });
    auto* above = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(below && below->parentWidget() == &owner);
    QVERIFY(above && above->parentWidget() == &bystander);

    dialogs.closeBoxes(&owner);
    QVERIFY(!below->isVisible());
    QCOMPARE(ownerAnswers, QList<MessageAnswer>{answer});
    QVERIFY(above->isVisible());
    QCOMPARE(bystanderAnswers, 0);

    dialogs.closeBoxes(&owner); // nothing left to close over the owner
    QCOMPARE(ownerAnswers.size(), 1);
    dialogs.closeBoxes(&bystander);
    QCOMPARE(bystanderAnswers, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::heldOrModifiedKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::newRow("Enter held down since before the box opened")
        << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter held down")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space held down") << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
}

// The repeats of a key held down since before the box opened (the Enter that ended a game), and
// Space or Enter with a modifier, do not answer it; the next bare Enter does.
void TestDialogs::heldOrModifiedKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QtDialogs dialogs;
    QList<MessageAnswer> answers;
    dialogs.messageBox(nullptr, QStringLiteral("再スタートは，"), QStringLiteral("再スタート"), 289,
                       [&](MessageAnswer a) { answers << a; });
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    QWidget* focused = box->focusWidget();
    QVERIFY(focused);
    const auto k = static_cast<Qt::Key>(key);
    const auto m = static_cast<Qt::KeyboardModifiers>(modifiers);
    for (int i = 0; i < 3; ++i)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, k, m, QString(), autoRepeat);
            QApplication::sendEvent(focused, &event);
        }
    QVERIFY(box->isVisible());
    QVERIFY(answers.isEmpty());
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(answers, QList<MessageAnswer>{MessageAnswer::Cancel});
}

void TestDialogs::windowsEnterAfterTheLastBox_data()
{
    QTest::addColumn<bool>("heldDown");
    QTest::addColumn<int>("answers");
    QTest::newRow("pressed again") << false << 1;
    QTest::newRow("held down") << true << 0;
}

// Enter answers a box on its press, and the box closes before the release comes: under Wine the
// release then goes nowhere, and Qt takes the next press for a repeat. The next box still takes
// Enter pressed again, and only not the repeats of one held down, as Windows marks them.
void TestDialogs::windowsEnterAfterTheLastBox()
{
#ifdef Q_OS_WIN
    QFETCH(bool, heldDown);
    QFETCH(int, answers);
    const auto pressEnter = [](bool repeat) {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        const LPARAM scanCode = MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC);
        const LPARAM previouslyDown = repeat ? LPARAM(1) << 30 : 0;
        PostMessageW(reinterpret_cast<HWND>(box->winId()), WM_KEYDOWN, VK_RETURN,
                     1 | scanCode << 16 | previouslyDown);
    };
    QtDialogs dialogs;
    int firstAnswers = 0;
    int nextAnswers = 0;
    dialogs.messageBox(nullptr, QStringLiteral("「スタート」ボタンをクリックすると，始まります。"),
                       QStringLiteral("スタート"), 48, [&](MessageAnswer) { ++firstAnswers; });
    pressEnter(false);
    QTRY_COMPARE(firstAnswers, 1);
    dialogs.messageBox(nullptr, QStringLiteral("成績は保存されません。"), QStringLiteral("確認"),
                       48, [&](MessageAnswer) { ++nextAnswers; });
    pressEnter(heldDown);
    if (answers) {
        QTRY_COMPARE(nextAnswers, answers);
    } else {
        // What has come by the time the box has handled a message posted after the press.
        QTest::qWait(200);
        QCOMPARE(nextAnswers, 0);
        pressEnter(false);
        QTRY_COMPARE(nextAnswers, 1);
    }
#else
    QSKIP("Windows' own key messages");
#endif
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
