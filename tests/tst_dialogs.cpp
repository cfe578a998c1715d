// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
// default), with Japanese button texts; a carriage return starts a new line; the button pressed
// comes back as the answer.
void TestDialogs::messageBox()
{
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(MessageAnswer, answer);

    QString seenText, seenTitle, seenDefault;
    QStringList seenButtons;
    int seenIcon = -1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seenButtons << b->text().remove(QLatin1Char('&'));
        seenButtons.sort();
        seenDefault = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
        if (press == "default")
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == press)
                    b->click();
    });
    QtDialogs dialogs;
    const MessageAnswer got =
        dialogs.messageBox(nullptr, QStringLiteral("一行目\r二行目"), QStringLiteral("題"), style);

    QCOMPARE(got, answer);
    QCOMPARE(seenText, QStringLiteral("一行目\n二行目"));
    QCOMPARE(seenTitle, QStringLiteral("題"));
    QCOMPARE(seenIcon, icon);
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenDefault, defaultButton);
}

void TestDialogs::closedFromOutside_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("confirmation") << 289 << MessageAnswer::Cancel;
    QTest::newRow("exclamation") << 48 << MessageAnswer::Ok;
}

// A box closed by its window's code, while a nested dialog of another window runs on top of it,
// goes from the screen at once and answers as its close box would: Cancel where it has one.
void TestDialogs::closedFromOutside()
{
    QFETCH(int, style);
    QFETCH(MessageAnswer, answer);
    QWidget owner;
    QWidget bystander;
    owner.show();
    bystander.show();
    bool goneAtOnce = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box && box->parentWidget() == &owner);
        // Another window's box opens over it, and from inside that one the owner's is closed.
        QTimer::singleShot(0, [&] {
            closeMessageBoxes(&bystander); // not the bystander's: nothing closes
            QVERIFY(box->isVisible());
            closeMessageBoxes(&owner);
            goneAtOnce = !box->isVisible();
            if (auto* above = bystander.findChild<QMessageBox*>())
                above->close();
        });
        QtDialogs().messageBox(&bystander, QStringLiteral("上"), QStringLiteral("題"), 48);
        if (box->isVisible()) // left open: closed here, so that the test cannot hang
            box->close();
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.messageBox(&owner, QStringLiteral("下"), QStringLiteral("題"), style), answer);
    QVERIFY(goneAtOnce);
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
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
        stayedOpen = box->isVisible();
        QTest::keyClick(focused, Qt::Key_Return);
        if (box->isVisible()) // left open: closed here, so that the test cannot hang
            box->close();
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.messageBox(nullptr, QStringLiteral("再スタートは，"),
                                QStringLiteral("再スタート"), 289),
             MessageAnswer::Cancel);
    QVERIFY(stayedOpen);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
