// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

// A question window wired to scripted side effects (or to the real message boxes), with a
// temporary program directory.

#include "game/module1.h"
#include "game/services.h"
#include "question/form1.h"
#include "scripted.h"
#include "testing.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

template <typename DialogsType> struct Form1FixtureWith {
    Form1FixtureWith()
    {
        Module1::reset();
        form = std::make_unique<Form1>(services);
    }

    // The window's handlers and fields.
    Form1Testing testing() const { return Form1Testing(*form); }

    template <typename T = QWidget> T* control(const QString& name) const
    {
        return form->findChild<T*>(name);
    }
    QLabel* label(const QString& name) const { return control<QLabel>(name); }
    QString caption(const QString& name) const
    {
        if (auto* l = label(name))
            return l->text();
        if (auto* b = control<QPushButton>(name))
            return b->text();
        return QStringLiteral("<no control %1>").arg(name);
    }
    QPushButton* kotae(int i) const
    {
        return control<QPushButton>(QStringLiteral("kotae(%1)").arg(i));
    }
    QString mark(int k) const { return caption(QStringLiteral("sikiyo(%1)").arg(k)); }
    QStringList row(int first) const
    {
        QStringList cells;
        for (int i = first; i < first + 5; ++i)
            cells << caption(QStringLiteral("mondai(%1)").arg(i));
        return cells;
    }
    bool timerRunning() const { return testing().Timer1()->isActive(); }

    // Closes every modal ranking window from its title bar once the event loop runs with it open
    // (a test waits for that, and then lets what follows the window run), and notes the score it
    // was handed and the one it showed.
    void closeRankingWindowsWhenShown()
    {
        rankingCloser.setInterval(0);
        QObject::connect(&rankingCloser, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("Form3")) {
                rankingScores << Module1::konkai;
                rankingShown << modal->findChild<QLabel*>(QStringLiteral("jikan9"))->text();
                modal->close();
            }
        });
        rankingCloser.start();
    }

    // Start with draws that make a question of the given kind with the constant a = 6 or -6 (kind
    // 1) or a = 1..4 / -4..-1 (kind 0), for any range but the random one.
    static QList<float> drawsFor(int kind, int a)
    {
        if (kind == 0)
            return {0.1f, (a + 4 + 0.5f) / 9.0f};
        const int m = std::abs(a) / 6;
        return {0.9f, (m - 1 + 0.5f) / 3.0f, a < 0 ? 0.1f : 0.9f};
    }
    void pushQuestion(int kind, int a)
    {
        for (float r : drawsFor(kind, a))
            random.draws.push_back(r);
    }
    // Starts a game and picks the right answer of its first question (y = 2x), which asks for the
    // formula; the formula boxes are made with the first formula asked for.
    void askFormula()
    {
        pushQuestion(0, 2);
        testing().Command1_Click();
        testing().kotae_Click(0);
    }
    // A formula box is hidden, or not made yet.
    bool formulaBoxHidden(const QString& name) const
    {
        const QWidget* box = control(name);
        return !box || box->isHidden();
    }

    QTemporaryDir dir;
    ScriptedRandom random;
    DialogsType dialogs;
    ScriptedClock clock;
    Services services{random, dialogs, dir.path(), dir.filePath(QStringLiteral("user")), clock};
    std::unique_ptr<Form1> form;
    QTimer rankingCloser;
    QList<int> rankingScores; // konkai as each filing window opened
    QStringList rankingShown; // its 今回の記録
};

using Form1Fixture = Form1FixtureWith<ScriptedDialogs>;
