// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

// The program's application object. No C++ exception may cross Qt's event loop: one that leaves
// an event handler (the 16-bit overflow error of toInt16, or any other) stops there, and the
// program says so in a message box, as the platform's run-time error would, and ends with exit
// code 1 once it is answered. Nothing is saved after it. (Qt for WebAssembly catches no
// exceptions: in the browser a throw ends the program where it is thrown.)
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static constexpr int failedExitCode = 1;

private:
    void stop(const QString& text);

    bool m_stopping = false;
};

// Gives the application its name, on which the user's data folder depends.
void nameApplication(QCoreApplication& app);

// What every start of the program needs before its first window: Qt's own Japanese texts for
// the standard buttons, and the program's font.
void setUpApplication(QApplication& app);
