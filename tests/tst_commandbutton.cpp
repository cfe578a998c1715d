// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/controls.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TestCommandButton : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void focusMark();
};

void TestCommandButton::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 1;
    QTest::newRow("Enter held down repeats nothing") << int(Qt::Key_Return) << true << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << false << 0;
}

// Enter, the keypad's Enter and Space press a focused button once; a held Enter's repeats and
// other keys do not.
void TestCommandButton::keys()
{
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(int, clicks);
    QWidget window;
    auto* button = new CommandButton(QStringLiteral("スタート"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    const auto k = static_cast<Qt::Key>(key);
    if (autoRepeat) {
        QTest::sendKeyEvent(QTest::KeyAction::Press, button, k, QString(), Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(button, &repeat);
        QCOMPARE(clicked.count(), 1);
        clicked.clear();
        QApplication::sendEvent(button, &repeat);
    } else {
        QTest::keyClick(button, k);
    }
    QCOMPARE(clicked.count(), clicks);
}

// The focus shows on the button as soon as it has the focus, before any key was pressed, and
// goes when the focus moves on.
void TestCommandButton::focusMark()
{
    QWidget window;
    auto* button = new CommandButton(QStringLiteral("スタート"), &window);
    button->setGeometry(0, 0, 129, 57);
    auto* other = new CommandButton(QStringLiteral("終了"), &window);
    other->setGeometry(0, 60, 89, 41);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const QImage without = button->grab().toImage();
    button->setFocus();
    QVERIFY(button->hasFocus());
    const QImage with = button->grab().toImage();
    QVERIFY(with != without);
    // The mark lies inside the face, in the button's text colour.
    const QColor text = button->palette().color(QPalette::ButtonText);
    int marked = 0;
    for (int x = 4; x < with.width() - 4; ++x)
        marked += with.pixelColor(x, 4) == text && without.pixelColor(x, 4) != text ? 1 : 0;
    QVERIFY2(marked > with.width() / 4, qPrintable(QString::number(marked)));
    other->setFocus();
    QCOMPARE(button->grab().toImage(), without);
}

QTEST_MAIN(TestCommandButton)
#include "tst_commandbutton.moc"
