// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "platform/int16.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// No exception crosses the event loop: one thrown in a handler stops the program with a message,
// after which it ends with exit code 1; the windows go at once and nothing more runs.
class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void overflowInAHandlerEndsTheProgram();
};

// The program stops once: one case, the 16-bit overflow of the countdown's kind of handler.
void TestApplication::overflowInAHandlerEndsTheProgram()
{
    QWidget window;
    window.show();
    int handlersRun = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        ++handlersRun;
        toInt16(32767LL + handlersRun);
    });
    ticks.start(1);
    QString shown;
    bool windowHidden = false;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "errorBox" && w->isVisible())
                    box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            QCoreApplication::exit(99);
            return;
        }
        shown = box->text();
        windowHidden = !window.isVisible();
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(QApplication::exec(), Application::failedExitCode);
    QCOMPARE(shown, QStringLiteral("オーバーフローしました。\nプログラムを終了します。"));
    QVERIFY(windowHidden);
    // Every tick throws again while the box waits; only the first says so.
    QVERIFY(handlersRun > 1);
}

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
