// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

// Scripted stand-ins for the program's side effects: exact random draws, message boxes that
// answer as told and remember what they showed, beeps that are counted, and a clock that moves
// only when told.

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/randomsource.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <stdexcept>

class ScriptedRandom final : public RandomSource
{
public:
    void seedFromClock() override { ++seeds; }
    float next() override
    {
        if (draws.empty())
            throw std::logic_error("ScriptedRandom: no draw left");
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
    void push(std::initializer_list<float> values) { draws.insert(draws.end(), values); }

    std::deque<float> draws;
    int seeds = 0;
};

struct ShownMessage {
    QString text;
    QString title;
    int style = 0;
};

class ScriptedDialogs final : public Dialogs
{
public:
    MessageAnswer messageBox(QWidget*, const QString& text, const QString& title,
                             int style) override
    {
        shown.append({text, title, style});
        if (onMessage)
            onMessage(shown.last());
        if (answers.empty())
            return MessageAnswer::Ok;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }

    QList<ShownMessage> shown;
    std::deque<MessageAnswer> answers;                  // Ok once they run out
    std::function<void(const ShownMessage&)> onMessage; // runs while the box would be open
    int beeps = 0;
};

class ScriptedClock final : public Clock
{
public:
    qint64 milliseconds() const override { return now; }
    void pass(qint64 milliseconds) { now += milliseconds; }

    qint64 now = 0;
};

// Longer than any platform's double-click interval: a pupil who reads what came up before acting.
constexpr qint64 readingTime = 2000;
