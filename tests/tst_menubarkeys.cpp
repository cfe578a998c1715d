// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

// F10, like Alt pressed and let go, moves into the question window's menu bar with its first
// title lit and no menu open, and out again to the control that had the focus. That the lit
// title shows, tests/e2e/menukeys.sh looks at on the screen.
class TestMenuBarKeys : public QObject
{
    Q_OBJECT
private slots:
    void intoTheMenuBarAndOut_data();
    void intoTheMenuBarAndOut();
};

void TestMenuBarKeys::intoTheMenuBarAndOut_data()
{
    QTest::addColumn<bool>("f10");
    QTest::newRow("F10") << true;
    QTest::newRow("Alt pressed and let go") << false;
}

void TestMenuBarKeys::intoTheMenuBarAndOut()
{
    QFETCH(bool, f10);
    Form1Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QWidget* start = f.control("Command1");
    start->setFocus();
    QMenuBar* bar = f.form->menuBar();
    const auto press = [&] {
        if (f10) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        } else {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        }
    };

    press();
    QCOMPARE(QApplication::focusWidget(), bar);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->menu()->objectName(), QStringLiteral("m1"));
    QVERIFY2(!QApplication::activePopupWidget(), "a menu opened");

    press();
    QCOMPARE(QApplication::focusWidget(), start);
    QVERIFY(!bar->activeAction());
}

QTEST_MAIN(TestMenuBarKeys)
#include "tst_menubarkeys.moc"
