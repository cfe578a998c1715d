// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// What the handlers cost, in-process on the offscreen platform: the question window's handlers on
// a shown window, and the ranking window's load and save with a 900-byte ranking file on the disk
// beside this program. Each has a floor: the least Qt work of the same kind (a caption change, a
// dialog with one label, 900 bytes written to a file and flushed to the disk).

#include "app/application.h"
#include "game/module1.h"
#include "game/services.h"
#include "platform/fonts.h"
#include "platform/randomsource.h"
#include "question/form1.h"
#include "ranking/form3.h"
#include "scripted.h"
#include "tests/testing.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace
{

// Finishes what the last step left for the event loop (repaints, queued activations, closed
// windows to delete), so that it is not charged to the next measured call.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's outside world, with the ranking file in a folder beside this program, on the
// disk where an installed game keeps it.
struct World {
    ClockSeededRandom random;
    ScriptedDialogs dialogs;
    QTemporaryDir dir{QCoreApplication::applicationDirPath() + QStringLiteral("/bench-XXXXXX")};
    Services services{random, dialogs, dir.path(), dir.filePath(QStringLiteral("user"))};
    std::unique_ptr<Form1> form;

    World()
    {
        Module1::reset();
        form = std::make_unique<Form1>(services);
        form->show();
        settle();
    }
    QString rankingFile() const { return dir.filePath(QStringLiteral("kivou.rnk")); }
    Form1Testing testing() const { return Form1Testing(*form); }

    template <typename T> T* control(const char* name) const
    {
        return form->findChild<T*>(QLatin1String(name));
    }
    // A new game on question 1, its countdown running.
    void newQuestion()
    {
        testing().Command1_Click();
        settle();
    }
};

World* g_world = nullptr; // made in main(), after the application and before the benchmarks

World& world()
{
    return *g_world;
}

// 75 records as the program writes them: the Best 5 of the four ranges filled, record 21 kept,
// the rest blank.
QByteArray rankingBytes()
{
    QByteArray bytes;
    for (int record = 0; record < 75; ++record) {
        QByteArray name =
            record < 20 ? QByteArray("PUPIL") + QByteArray::number(record % 5 + 1) : QByteArray();
        name = name.leftJustified(10, ' ', true);
        const qint16 score = record < 20 ? qint16(48 - 9 * (record % 5)) : qint16(0);
        name.resize(12);
        qToLittleEndian(score, name.data() + 10);
        bytes += name;
    }
    return bytes;
}

void writeRankingFile(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = rankingBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A game that ended with a score that takes the third place of the first range.
void endedGame()
{
    Module1::hani = 0;
    Module1::sumi = 0;
    Module1::konkai = 35;
}

// Opens a modal window with `open` and runs `whileOpen` on it as soon as the event loop runs
// with it open; returns the seconds from the call of `open` to that moment.
double openModal(const std::function<void()>& open, const std::function<void()>& whileOpen)
{
    QElapsedTimer clock;
    double seconds = -1;
    QTimer::singleShot(0, [&] { seconds = clock.nsecsElapsed() / 1e9; });
    clock.start();
    open();
    while (seconds < 0)
        QCoreApplication::processEvents();
    whileOpen();
    return seconds;
}

void questionHandler(benchmark::State& state, const std::function<void(World&)>& prepare,
                     const std::function<void(World&)>& handler)
{
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        prepare(w);
        state.ResumeTiming();
        handler(w);
    }
    settle();
}

void BM_mondaisaku(benchmark::State& state)
{
    questionHandler(
        state, [](World& w) { w.newQuestion(); },
        [](World& w) { w.testing().mondaisaku(); });
}
BENCHMARK(BM_mondaisaku);

// Arg 0: the right relation (the formula boxes come up); 1: the wrong one (the next question).
void BM_answerPick(benchmark::State& state)
{
    const bool right = state.range(0) == 0;
    questionHandler(
        state, [](World& w) { w.newQuestion(); },
        [right](World& w) {
            const int kind = w.testing().fields().syurui;
            w.testing().kotae_Click(right ? kind : 1 - kind);
        });
}
BENCHMARK(BM_answerPick)->Arg(0)->Arg(1);

void BM_formulaEntry(benchmark::State& state)
{
    questionHandler(
        state,
        [](World& w) {
            w.newQuestion();
            const auto& f = w.testing().fields();
            w.testing().kotae_Click(f.syurui);
            w.control<QLineEdit>(f.syurui == 0 ? "TextA1" : "TextA2")
                ->setText(QString::number(f.keisuA));
            settle();
        },
        [](World& w) {
            if (w.testing().fields().syurui == 0)
                w.testing().TextA1_KeyPress(13);
            else
                w.testing().TextA2_KeyPress(13);
        });
}
BENCHMARK(BM_formulaEntry);

// The ranking window from the call that shows it until the event loop runs with it open: the
// load sequence (the file read, the score filed, the controls built) and the show.
void BM_rankingLoad(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        writeRankingFile(w.rankingFile());
        endedGame();
        state.SetIterationTime(openModal([&] { Form3::showFiling(w.services, w.form.get()); },
                                         [] { QApplication::activeModalWidget()->close(); }));
        settle();
    }
}
BENCHMARK(BM_rankingLoad)->UseManualTime();

// The back button with a name typed: the table written to the file, the file closed, the window
// closed.
void BM_rankingSave(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        writeRankingFile(w.rankingFile());
        endedGame();
        double seconds = 0;
        openModal([&] { Form3::showFiling(w.services, w.form.get()); },
                  [&] {
                      QWidget* window = QApplication::activeModalWidget();
                      window->findChild<QLineEdit*>(QStringLiteral("Text1"))
                          ->setText(QStringLiteral("TARO"));
                      auto* back = window->findChild<QPushButton*>(QStringLiteral("Command1"));
                      QElapsedTimer clock;
                      clock.start();
                      back->click();
                      seconds = clock.nsecsElapsed() / 1e9;
                  });
        state.SetIterationTime(seconds);
        settle();
    }
}
BENCHMARK(BM_rankingSave)->UseManualTime();

// Floor of the question handlers: one caption of a shown window changed.
void BM_floorCaption(benchmark::State& state)
{
    QWidget window;
    window.resize(580, 401);
    QLabel label(&window);
    label.setFont(uiFont(120, true));
    label.setGeometry(8, 144, 177, 161);
    window.show();
    settle();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        label.setText(QString::number(++n % 10).rightJustified(2));
    }
}
BENCHMARK(BM_floorCaption);

// Floor of the ranking window's load: a modal dialog with one label in the program's font, from
// its making until the event loop runs with it open.
void BM_floorDialog(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        std::unique_ptr<QDialog> dialog;
        state.SetIterationTime(openModal(
            [&] {
                dialog = std::make_unique<QDialog>(w.form.get());
                dialog->resize(272, 418);
                auto* label = new QLabel(QStringLiteral("成績一覧"), dialog.get());
                label->setFont(uiFont(13.5));
                dialog->setWindowModality(Qt::ApplicationModal);
                dialog->show();
            },
            [&] { dialog->close(); }));
        dialog.reset();
        settle();
    }
}
BENCHMARK(BM_floorDialog)->UseManualTime();

// Floor of the save: 900 bytes written over a file in one go and flushed to the disk, the file
// and a dialog closed.
void BM_floorSave(benchmark::State& state)
{
    World& w = world();
    const QByteArray bytes = rankingBytes();
    for (auto _ : state) {
        QDialog dialog(w.form.get());
        QFile file(w.rankingFile());
        if (!file.open(QIODevice::ReadWrite))
            qFatal("cannot open %s", qPrintable(w.rankingFile()));
        double seconds = 0;
        openModal(
            [&] {
                dialog.setWindowModality(Qt::ApplicationModal);
                dialog.show();
            },
            [&] {
                QElapsedTimer clock;
                clock.start();
                if (file.write(bytes) == bytes.size() && file.flush())
                    ::fsync(file.handle());
                file.close();
                dialog.close();
                seconds = clock.nsecsElapsed() / 1e9;
            });
        state.SetIterationTime(seconds);
        settle();
    }
}
BENCHMARK(BM_floorSave)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    World shared;
    g_world = &shared;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
