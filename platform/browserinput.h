// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

// The browser's way to type into the game's text boxes (the constant and the name). Qt's browser
// platform reads keys from the canvas, which takes no input method and brings up no on-screen
// keyboard. While a text box has the focus, a text field of the page (page.js) lies over it and
// takes the browser's focus instead: the device's keyboard comes up for it, the input method
// composes in it, and what it commits and the keys it gets come to the box as key events.
class BrowserTextInput final : public QObject
{
    Q_OBJECT
public:
    BrowserTextInput();

    // From the page: committed text, and the editing keys (by the browser's key name).
    static void typeText(const QString& text);
    static void pressKey(const QString& keyName, bool release, bool repeat, bool shift);

private:
    void focusChanged(QWidget* now);
    void placeOver(QLineEdit* box);

    QPointer<QLineEdit> m_box;
};
