// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "systembeep.h"

#include <QString>
#include <functional>

class QWidget;

// Message box styles: a style number is the sum of one flag of each part, buttons + icon +
// default button, as the message box of the platform the game was designed on reads them.
namespace MessageStyle
{
// The parts, each the bits of the number it takes.
constexpr int buttonsPart = 0xF;
constexpr int iconPart = 0x70;
constexpr int defaultButtonPart = 0xF00;

// The flags.
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int CriticalIcon = 16;
constexpr int QuestionIcon = 32;
constexpr int ExclamationIcon = 48;
constexpr int InformationIcon = 64;
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;

// The two styles the game shows.
constexpr int Exclamation = OkOnly | ExclamationIcon;
constexpr int QuestionOkCancelDefaultCancel = OkCancel | QuestionIcon | DefaultButton2;
static_assert(Exclamation == 48 && QuestionOkCancelDefaultCancel == 289);
} // namespace MessageStyle

enum class MessageAnswer { Ok, Cancel };

// What runs once a box has been answered. A box is never waited for in a loop of its own (the
// browser's build has none to give), so what follows a box in a handler goes here.
using Answered = std::function<void(MessageAnswer)>;

// The modal message box and the beep: the program's two side effects towards the pupil,
// kept behind one seam so that tests can answer the box and hear the beep.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Shows the box and returns at once; `answered` (if any) runs exactly once, when the box has
    // been answered or closed. A carriage return in `text` starts a new line.
    virtual void messageBox(QWidget* parent, const QString& text, const QString& title, int style,
                            Answered answered) = 0;
    // Closes the boxes open over `parent` as their close box would: a box with Cancel answers
    // Cancel, one with OK only answers OK.
    virtual void closeBoxes(QWidget* parent) = 0;
    virtual void beep() = 0;
};

class QtDialogs final : public Dialogs
{
public:
    void messageBox(QWidget* parent, const QString& text, const QString& title, int style,
                    Answered answered) override;
    void closeBoxes(QWidget* parent) override;
    void beep() override;

private:
    SystemBeep m_beep;
};
