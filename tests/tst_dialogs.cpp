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

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
