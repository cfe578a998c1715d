// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "systembeep.h"

#include <QString>

class QWidget;

// Message box styles, as numbers combine them: buttons + icon + default button.
namespace MessageStyle
{
constexpr int Exclamation = 48;                    // OK only, exclamation icon
constexpr int QuestionOkCancelDefaultCancel = 289; // OK and Cancel, question icon, Cancel default
} // namespace MessageStyle

enum class MessageAnswer { Ok, Cancel };

// The modal message box and the beep: the program's two side effects towards the pupil,
// kept behind one seam so that tests can answer the box and hear the beep.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A carriage return in `text` starts a new line.
    virtual MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                                     int style) = 0;
    virtual void beep() = 0;
};

class QtDialogs final : public Dialogs
{
public:
    MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                             int style) override;
    void beep() override;

private:
    SystemBeep m_beep;
};

// Closes the message boxes that QtDialogs has open over `parent`, as their close box would: a
// box with Cancel answers Cancel.
void closeMessageBoxes(QWidget* parent);
