// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

// Scripted stand-ins for the program's side effects: exact random draws, message boxes that
// answer as told and remember what they showed, and beeps that are counted.

#include "platform/dialogs.h"
#include "platform/randomsource.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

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

// Answers each box as soon as it is shown (after onMessage), from `answers`, unless holdOpen is
// set: then boxes stay open until the test answers them, as a pupil would, in any order.
class ScriptedDialogs final : public Dialogs
{
public:
    void messageBox(QWidget* parent, const QString& text, const QString& title, int style,
                    Answered answered) override
    {
        shown.append({text, title, style});
        const int id = ++m_lastId;
        m_open.push_back({id, parent, style, std::move(answered)});
        if (onMessage)
            onMessage(shown.last());
        if (holdOpen)
            return;
        MessageAnswer answer = MessageAnswer::Ok;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        answerBox(id, answer); // unless onMessage has closed it already
    }
    void closeBoxes(QWidget* parent) override
    {
        std::vector<int> ids;
        for (const OpenBox& box : m_open)
            if (box.parent == parent)
                ids.push_back(box.id);
        for (auto id = ids.rbegin(); id != ids.rend(); ++id)
            answerBox(*id, closeBoxAnswer(*id));
    }
    void beep() override { ++beeps; }

    int openBoxes() const { return static_cast<int>(m_open.size()); }
    // Answers the box in front (the last one shown that is still open).
    void answerFront(MessageAnswer answer = MessageAnswer::Ok)
    {
        if (m_open.empty())
            throw std::logic_error("ScriptedDialogs: no box is open");
        answerBox(m_open.back().id, answer);
    }

    QList<ShownMessage> shown;
    std::deque<MessageAnswer> answers;                  // Ok once they run out
    std::function<void(const ShownMessage&)> onMessage; // runs while the box is open
    bool holdOpen = false;
    int beeps = 0;

private:
    struct OpenBox {
        int id;
        QWidget* parent;
        int style;
        Answered answered;
    };
    MessageAnswer closeBoxAnswer(int id) const
    {
        for (const OpenBox& box : m_open)
            if (box.id == id && (box.style & 0xF) == 1)
                return MessageAnswer::Cancel;
        return MessageAnswer::Ok;
    }
    // The box goes before what follows it runs, which may show the next box.
    void answerBox(int id, MessageAnswer answer)
    {
        for (auto box = m_open.begin(); box != m_open.end(); ++box) {
            if (box->id != id)
                continue;
            const Answered answered = std::move(box->answered);
            m_open.erase(box);
            if (answered)
                answered(answer);
            return;
        }
    }

    std::vector<OpenBox> m_open;
    int m_lastId = 0;
};
