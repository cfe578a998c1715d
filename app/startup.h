// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <memory>

struct CommandLine;
class QWidget;

// What start-up does in its own way on each platform, one file each, chosen by CMake:
// startup_linux.cpp, startup_windows.cpp, startup_web.cpp.

// Answers a command line that asks for something other than the game and returns the exit
// code. Called before the application object is made, which needs a display.
int answerCommandLine(const CommandLine& line, int argc, char* argv[]);

// What the game needs of the platform for the run, made after the application object and before
// the first font.
class PlatformSession
{
public:
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // Where kivou.rnk is kept, and where it goes when that folder cannot be written (empty for
    // nowhere else).
    QString rankingDirectory() const;
    QString fallbackDirectory() const;
    // Moves the question window, before it is first shown, to where this copy of the program
    // opens it.
    void place(QWidget& questionWindow) const;
    // Before the question window is first shown: where the program sizes the screen it runs in (the
    // browser's page), sizes it for the game's windows.
    void fitScreen(QWidget& questionWindow) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
