// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// The countdown timer from inside: one question of the real question window (or, with "floor",
// a bare label counted down by a bare timer) runs its eleven ticks with a real QTimer, and the
// moment each tick reaches the timer is printed in milliseconds after the countdown started.
//
// Usage: hirei_tickprobe hirei|floor     (runs on the offscreen platform unless one is set)

#include "app/application.h"
#include "game/services.h"
#include "platform/fonts.h"
#include "platform/randomsource.h"
#include "question/form1.h"
#include "scripted.h"
#include "tests/testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace
{

constexpr int ticksPerQuestion = 11;

// Notes when each timer event reaches `timer`, before any handler of it runs.
class TickRecorder : public QObject
{
public:
    TickRecorder(QTimer* timer, const QElapsedTimer& clock) : m_clock(clock)
    {
        timer->installEventFilter(this);
    }
    const std::vector<double>& ticks() const { return m_ticks; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            m_ticks.push_back(m_clock.nsecsElapsed() / 1e6);
            if (m_ticks.size() == ticksPerQuestion)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    std::vector<double> m_ticks;
};

void print(const std::vector<double>& ticks)
{
    for (double t : ticks)
        std::printf("%.3f ", t);
    std::printf("\n");
}

int runQuestion()
{
    ClockSeededRandom random;
    ScriptedDialogs dialogs; // the Start prompt and the beep, without a modal box
    QTemporaryDir dir;
    Services services{random, dialogs, dir.path(), dir.filePath(QStringLiteral("user"))};
    Form1 form(services);
    form.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    TickRecorder recorder(Form1Testing(form).Timer1(), clock);
    clock.start();
    Form1Testing(form).Command1_Click();
    QApplication::exec();
    print(recorder.ticks());
    return 0;
}

int runFloor()
{
    QWidget window;
    window.resize(580, 401);
    QLabel points(QStringLiteral("10"), &window);
    points.setFont(uiFont(120, true));
    points.setGeometry(8, 144, 177, 161);
    window.show();
    QCoreApplication::processEvents();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int left = 10;
    QObject::connect(&timer, &QTimer::timeout,
                     [&] { points.setText(QString::number(--left).rightJustified(2)); });
    QElapsedTimer clock;
    TickRecorder recorder(&timer, clock);
    clock.start();
    timer.start(2000);
    QApplication::exec();
    print(recorder.ticks());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "hirei") {
        setUpApplication(app);
        return runQuestion();
    }
    if (mode == "floor")
        return runFloor();
    std::fprintf(stderr, "usage: hirei_tickprobe hirei|floor\n");
    return 2;
}
