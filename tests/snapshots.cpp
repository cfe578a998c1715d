// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Pictures of the windows in fixed states, for comparing two builds pixel for pixel
// (scripts/compare-screenshots): the question window during a question, with the formula box of
// y = a x and of y = a / x, the ranking window and the help window. The questions come from
// scripted draws, so that two runs show the same numbers. With them, places.txt: where their
// controls are (tests/e2e/probe/places.h), for the end-to-end tests under Wine, where the game
// loads no Linux probe.
//
// Usage: hirei_snapshots OUTPUT_FOLDER   (offscreen; QT_SCALE_FACTOR=2 for scale 2)

#include "app/application.h"
#include "e2e/probe/places.h"
#include "form1fixture.h"
#include "help/form2.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QDir>
#include <QSaveFile>
#include <QTest>
#include <cstdio>

namespace
{

bool save(QWidget* window, const QString& folder, const char* name)
{
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(QLatin1String(name) + QLatin1String(".png"));
    if (!window || !window->grab().save(path)) {
        std::fprintf(stderr, "hirei_snapshots: cannot take %s\n", name);
        return false;
    }
    return true;
}

bool savePlaces(const QStringList& lines, const QString& folder)
{
    QSaveFile file(QDir(folder).filePath(QStringLiteral("places.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write((lines.join(u'\n') + u'\n').toUtf8()) < 0 ||
        !file.commit()) {
        std::fprintf(stderr, "hirei_snapshots: cannot write places.txt\n");
        return false;
    }
    return true;
}

void answerFormula(Form1Fixture& game, const char* box, const char* value)
{
    auto* edit = game.control<QLineEdit>(QLatin1String(box));
    QTest::keyClicks(edit, QLatin1String(value));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hirei_snapshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    setUpApplication(app);

    Form1Fixture game;
    game.form->show();
    QCoreApplication::processEvents();
    game.pushQuestion(0, 3);
    game.control<QPushButton>(QStringLiteral("Command1"))->click();
    bool saved = save(game.form.get(), folder, "question");
    QStringList places = windowPlaces(game.form.get());

    game.kotae(0)->click();
    answerFormula(game, "TextA1", "3");
    saved &= save(game.form.get(), folder, "formula-ax");
    game.pushQuestion(1, -6);
    QTest::keyClick(game.control<QLineEdit>(QStringLiteral("TextA1")), Qt::Key_Return);

    game.kotae(1)->click();
    answerFormula(game, "TextA2", "-6");
    saved &= save(game.form.get(), folder, "formula-a-over-x");
    game.testing().Timer1()->stop();

    RankingWorld ranking;
    Form3::showViewing(ranking.services, game.form.get());
    saved &= save(Form3Testing::openViewingWindow(), folder, "ranking");
    places << windowPlaces(Form3Testing::openViewingWindow());
    delete Form3Testing::openViewingWindow();

    Form2::showHelp(game.form.get());
    saved &= save(Form2Testing::instance(), folder, "help");
    places << windowPlaces(Form2Testing::instance());
    return saved && savePlaces(places, folder) ? 0 : 1;
}
