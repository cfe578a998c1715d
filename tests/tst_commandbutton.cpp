// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/controls.h"
#include "scripted.h"

#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

namespace
{
// A button with the keyboard focus in a window on the screen.
CommandButton* focusedButton(QWidget& window)
{
    auto* button = new CommandButton(QStringLiteral("ｙはｘに比例"), &window);
    button->setGeometry(0, 0, 161, 33);
    window.show();
    if (QTest::qWaitForWindowActive(&window))
        button->setFocus();
    return button;
}
} // namespace

class TestCommandButton : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void unmarkedRepeat_data();
    void unmarkedRepeat();
    void quietPeriod_data();
    void quietPeriod();
    void focusMark();
};

void TestCommandButton::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << false << 1;
    QTest::newRow("Enter held down repeats nothing") << int(Qt::Key_Return) << 0 << true << 0;
    QTest::newRow("Space held down repeats nothing") << int(Qt::Key_Space) << 0 << true << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << false << 0;
    // Ctrl+Space turns Japanese input on and off; Shift+Space types a blank of the other width.
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false << 0;
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false << 0;
    QTest::newRow("Meta+Space") << int(Qt::Key_Space) << int(Qt::MetaModifier) << false << 0;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << 0;
    QTest::newRow("Alt+keypad Enter")
        << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier) << false << 0;
}

// A bare Enter, keypad Enter or Space presses a focused button once; a held key's repeats, the
// same keys with Shift, Ctrl, Alt or Meta, and other keys do not.
void TestCommandButton::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, clicks);
    QWidget window;
    CommandButton* button = focusedButton(window);
    QVERIFY(button->hasFocus());
    QSignalSpy clicked(button, &QPushButton::clicked);
    const auto k = static_cast<Qt::Key>(key);
    const auto m = static_cast<Qt::KeyboardModifiers>(modifiers);
    if (autoRepeat) {
        // Held down: the first press acts, then the repeats come (as X sends them, each a press
        // and a release), then the key is let go.
        QTest::sendKeyEvent(QTest::KeyAction::Press, button, k, QString(), m);
        for (int i = 0; i < 3; ++i)
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, k, m, QString(), true);
                QApplication::sendEvent(button, &repeat);
            }
        QTest::sendKeyEvent(QTest::KeyAction::Release, button, k, QString(), m);
        QCOMPARE(clicked.count(), 1);
        clicked.clear();
        // A repeat that reaches the button, its press never seen: the key was pressed for
        // another window.
        for (int i = 0; i < 3; ++i)
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent repeat(type, k, m, QString(), true);
                QApplication::sendEvent(button, &repeat);
            }
        QTest::sendKeyEvent(QTest::KeyAction::Release, button, k, QString(), m);
    } else {
        QTest::keyClick(button, k, m);
    }
    QCOMPARE(clicked.count(), clicks);
}

void TestCommandButton::unmarkedRepeat_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("gap"); // milliseconds from the release to the next press
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter repeating, its release and press stamped alike")
        << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("Space repeating, stamped alike") << int(Qt::Key_Space) << 0 << 0;
    QTest::newRow("Enter pressed again 150 ms after its release")
        << int(Qt::Key_Return) << 150 << 1;
    QTest::newRow("Space pressed again 150 ms after its release") << int(Qt::Key_Space) << 150 << 1;
}

// A repeat that Qt left unmarked (other events came in between its release and its press) is
// told by its time stamp, which the window system gives the release and the press alike; a key
// pressed again, however quickly, is a press.
void TestCommandButton::unmarkedRepeat()
{
    QFETCH(int, key);
    QFETCH(int, gap);
    QFETCH(int, clicks);
    QWidget window;
    CommandButton* button = focusedButton(window);
    QVERIFY(button->hasFocus());
    const auto k = static_cast<Qt::Key>(key);
    auto send = [&](QEvent::Type type, quint64 time) {
        QKeyEvent event(type, k, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(button, &event);
    };
    // The key went down in another window; here its repeats or a second press arrive.
    send(QEvent::KeyRelease, 100000);
    QSignalSpy clicked(button, &QPushButton::clicked);
    send(QEvent::KeyPress, 100000 + gap);
    send(QEvent::KeyRelease, 100040 + gap);
    QCOMPARE(clicked.count(), clicks);
}

void TestCommandButton::quietPeriod_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("after"); // milliseconds after the period started
    QTest::addColumn<int>("clicks");
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (const char* input : {"click", "double click", "Enter", "Space"}) {
        QTest::addRow("%s at once", input) << input << 0 << 0;
        QTest::addRow("%s within the interval", input) << input << interval - 1 << 0;
        QTest::addRow("%s once it is over", input) << input << interval << 1;
    }
}

// While the button's quiet period runs, neither clicks nor keys press it; once it is over they do.
void TestCommandButton::quietPeriod()
{
    QFETCH(QString, input);
    QFETCH(int, after);
    QFETCH(int, clicks);
    QWidget window;
    CommandButton* button = focusedButton(window);
    QVERIFY(button->hasFocus());
    ScriptedClock clock;
    QuietPeriod period(clock);
    button->setQuietPeriod(&period);
    QSignalSpy clicked(button, &QPushButton::clicked);
    clock.now = 5000;
    period.start();
    clock.pass(after);
    if (input == "click") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (input == "double click") {
        // The first click of the double click began the period (it drew a new question); the
        // second press arrives as the double click.
        const QPointF at = button->rect().center();
        QMouseEvent second(QEvent::MouseButtonDblClick, at, button->mapToGlobal(at), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &second);
        QTest::mouseRelease(button, Qt::LeftButton);
    } else {
        QTest::keyClick(button, input == "Enter" ? Qt::Key_Return : Qt::Key_Space);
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
