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
    void enterAfterTheLastBox_data();
    void enterAfterTheLastBox();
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

void TestDialogs::enterAfterTheLastBox_data()
{
    QTest::addColumn<int>("millisecondsLater");
    QTest::addColumn<bool>("answers");
    // Qt on Windows takes the next press for a repeat when it never saw the release: under Wine
    // the release goes nowhere once the box has closed on the press.
    QTest::newRow("its release lost with the box that closed on the press") << 3000 << true;
    QTest::newRow("held down: the keyboard's repeats") << 500 << false;
}

// Enter answers a box on its press; the next box, opened at once, takes the next Enter but not
// the repeats of one held down.
void TestDialogs::enterAfterTheLastBox()
{
    QFETCH(int, millisecondsLater);
    QFETCH(bool, answers);
    static quint64 time = 100000; // the window system's clock, on from row to row
    time += 10000;
    const auto send = [](QEvent::Type type, bool repeat, quint64 at) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(at);
        QApplication::sendEvent(QApplication::activeModalWidget()->focusWidget(), &event);
    };
    QtDialogs dialogs;
    int firstAnswers = 0;
    int nextAnswers = 0;
    dialogs.messageBox(nullptr, QStringLiteral("「スタート」ボタンをクリックすると，始まります。"),
                       QStringLiteral("スタート"), 48, [&](MessageAnswer) { ++firstAnswers; });
    send(QEvent::KeyPress, false, time);
    QCOMPARE(firstAnswers, 1);
    dialogs.messageBox(nullptr, QStringLiteral("成績は保存されません。"), QStringLiteral("確認"),
                       48, [&](MessageAnswer) { ++nextAnswers; });
    QVERIFY(QApplication::activeModalWidget());
    // As Qt sends a repeat: a release and a press with one time stamp.
    for (int i = 0; i < 3 && !nextAnswers; ++i) {
        const quint64 at = time + static_cast<quint64>(millisecondsLater) + 40 * i;
        send(QEvent::KeyRelease, true, at);
        send(QEvent::KeyPress, true, at);
    }
    QCOMPARE(nextAnswers, answers ? 1 : 0);
    // Let go and pressed again, Enter answers it.
    if (!nextAnswers) {
        send(QEvent::KeyRelease, false, time + 2000);
        send(QEvent::KeyPress, false, time + 3000);
    }
    QCOMPARE(nextAnswers, 1);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
