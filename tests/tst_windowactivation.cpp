// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/windowactivation.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

using Source = ActivationRule::Source;
Q_DECLARE_METATYPE(QList<int>)

class TestWindowActivation : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void realWindows();
    void bounceBeforeTheReport();
    void handOverWhenAWindowGoes();
};

// Steps of a scenario: T = the target window becomes active, O = another window of the program,
// M = a passing window (a message box, a menu's popup), X = no window of the program is active
// (another application), C = the other window has closed, H = when the return was to be reported,
// the target was no longer in front.
void TestWindowActivation::rule_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("fired"); // one letter per T step: y fired, n did not
    QTest::newRow("first show") << "T"
                                << "y";
    QTest::newRow("back from another window") << "TOT"
                                              << "yy";
    QTest::newRow("message box closes") << "TMT"
                                        << "yn";
    QTest::newRow("back from another application") << "TXT"
                                                   << "yn";
    QTest::newRow("other window, then other application") << "TOXT"
                                                          << "yn";
    QTest::newRow("other window closes under a message box") << "TOMT"
                                                             << "yy";
    QTest::newRow("first show comes after a message box") << "MT"
                                                          << "y";
    QTest::newRow("repeated activation of the target") << "TTT"
                                                       << "ynn";
    QTest::newRow("other window closes through no active window") << "TOXCT"
                                                                  << "yy";
    QTest::newRow("other window closes, then another application") << "TOCXT"
                                                                   << "yy";
    QTest::newRow("other application, back to the other window, then target") << "TOXOT"
                                                                              << "yy";
    QTest::newRow("closed other window does not count twice") << "TOCXTXT"
                                                              << "yyn";
    QTest::newRow("menu opened and closed") << "TMTMXT"
                                            << "ynn";
    QTest::newRow("menu of the target opens the other window") << "TMOT"
                                                               << "yy";
    QTest::newRow("return held up by a message box, reported as the box closes") << "TOTHMT"
                                                                                 << "yyy";
    QTest::newRow("return held up by the other window coming back in front") << "TOTHOT"
                                                                             << "yyy";
    QTest::newRow("held-up return reported once") << "TOTHMTMT"
                                                  << "yyyn";
    QTest::newRow("held-up return, then another application") << "TOTHXT"
                                                              << "yyy";
}

// The handler runs on the first activation and when the activation returns from another window
// of the program, never after a message box alone or a visit to another application.
void TestWindowActivation::rule()
{
    QFETCH(QString, steps);
    QFETCH(QString, fired);
    ActivationRule rule;
    QString actual;
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 'T':
            actual += rule.activated(Source::Target) ? QLatin1Char('y') : QLatin1Char('n');
            break;
        case 'O':
            QVERIFY(!rule.activated(Source::OtherWindow));
            break;
        case 'M':
            QVERIFY(!rule.activated(Source::Passing));
            break;
        case 'X':
            rule.applicationDeactivated();
            break;
        case 'C':
            rule.otherWindowClosed();
            break;
        case 'H':
            rule.returnHeldUp();
            break;
        }
    }
    QCOMPARE(actual, fired);
}

// A window manager focuses a newly shown window when it gets the CPU, which on a loaded machine
// can be after the program has moved the activation on: under Wine with openbox on two busy cores
// a new window came back in front 15 to 40 ms after the next window had become active, a return
// of the pupil's that nobody made. Nothing tells the program when the window manager has acted,
// so a new window's activation counts as settled once it has stood still for a while; offscreen
// there is no window manager.
bool activeAndSettled(QWidget* window)
{
    if (!QTest::qWaitForWindowActive(window))
        return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;
    QElapsedTimer still;
    still.start();
    const QMetaObject::Connection changes =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&still] { still.restart(); });
    const bool settled = QTest::qWaitFor(
        [&] { return still.elapsed() >= 500 && QApplication::activeWindow() == window; }, 10000);
    QObject::disconnect(changes);
    return settled;
}

// A real message box over the target, closed as soon as it is up; then the target is active again
// and what its closing posted has run.
bool messageBoxClosedOver(QWidget* target)
{
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::information(target, QStringLiteral("t"), QStringLiteral("box"));
    target->activateWindow();
    if (!QTest::qWaitForWindowActive(target))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// With real windows: first show, the return from another window, and neither the close of a real
// message box nor of a menu's popup; each report arrives once, after the activation change. A
// return followed at once by a message box over the target is reported once the box has closed.
void TestWindowActivation::realWindows()
{
    QWidget target;
    target.setWindowTitle(QStringLiteral("target"));
    QWidget other;
    auto* watcher = new ActivationWatcher(&target, [&](const QWidget* w) { return w == &other; });
    QSignalSpy returned(watcher, &ActivationWatcher::returned);

    target.show();
    QVERIFY(activeAndSettled(&target));
    QTRY_COMPARE(returned.count(), 1);

    other.show();
    other.activateWindow();
    QVERIFY(activeAndSettled(&other));
    QCOMPARE(returned.count(), 1);
    target.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&target));
    QTRY_COMPARE(returned.count(), 2);

    QVERIFY(messageBoxClosedOver(&target));
    QCOMPARE(returned.count(), 2);

    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    menu.popup(target.geometry().center());
#ifdef Q_OS_WIN
    // Windows shows a popup without activating it: the focus stays with the window beneath.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
#else
    QTRY_COMPARE(QGuiApplication::focusWindow(), menu.windowHandle());
#endif
    menu.close();
    target.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&target));
    QCoreApplication::processEvents();
    QCOMPARE(returned.count(), 2);

    // As at the end of a game: the other window closes and a message box opens over the target
    // before the activation change has been handled.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.hide();
    target.activateWindow();
    int reportsWhileBoxOpen = -1;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box && QGuiApplication::focusWindow() == box->windowHandle()) {
            reportsWhileBoxOpen = returned.count();
            box->close();
        }
    });
    answer.start(10);
    QMessageBox::information(&target, QStringLiteral("t"), QStringLiteral("box"));
    answer.stop();
    QCOMPARE(reportsWhileBoxOpen, 2);
    target.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&target));
    QTRY_COMPARE(returned.count(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(returned.count(), 3);
}

// Changes of the activation that reach the program together (the window system handed it to the
// other window and back before the program saw either) are one return: reported once, and
// nothing is left over for the next activation, such as the close of the message box that the
// report itself opens in the game (the Start prompt). Only the offscreen platform queues the
// changes so that they arrive together every time.
void TestWindowActivation::bounceBeforeTheReport()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("needs the activation changes queued together, as the offscreen platform does");
    QWidget target;
    QWidget other;
    auto* watcher = new ActivationWatcher(&target, [&](const QWidget* w) { return w == &other; });
    QSignalSpy returned(watcher, &ActivationWatcher::returned);
    target.show();
    QVERIFY(QTest::qWaitForWindowActive(&target));
    QTRY_COMPARE(returned.count(), 1);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    target.activateWindow();
    other.activateWindow();
    target.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&target));
    QTRY_COMPARE(returned.count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(returned.count(), 2);

    QVERIFY(messageBoxClosedOver(&target));
    QCOMPARE(returned.count(), 2);
}

// Where nothing hands the activation on, a closed window's place goes to the message box its
// closing opened, and once that is answered to the window active before them: the question window
// at a game's end.
void TestWindowActivation::handOverWhenAWindowGoes()
{
    ActivationHandOver handOver;
    QWidget question;
    QWidget ranking;
    question.show();
    QVERIFY(QTest::qWaitForWindowActive(&question));
    ranking.show();
    ranking.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ranking));

    QDialog restart(&question);
    restart.setWindowModality(Qt::ApplicationModal);
    // What follows the ranking window is posted as it closes.
    QMetaObject::invokeMethod(&restart, &QWidget::show, Qt::QueuedConnection);
    ranking.close();
    QTRY_VERIFY(restart.isVisible());
    QTRY_COMPARE(QGuiApplication::focusWindow(), restart.windowHandle());

    restart.close();
    QTRY_COMPARE(QGuiApplication::focusWindow(), question.windowHandle());
}

QTEST_MAIN(TestWindowActivation)
#include "tst_windowactivation.moc"
