// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The program's command line: without arguments it plays; `--help` (`-h`) and `--version` answer
// and end, without a window. Every other argument is refused, Qt's own options too: the game is
// started from a menu or a shortcut, which pass none.
struct CommandLine {
    enum class Request { Play, Help, Version, Refused };
    Request request = Request::Play;
    QString refused; // the first argument refused
};

CommandLine readCommandLine(int argc, const char* const argv[]);

// Exit codes of an answered command line, as command-line tools have them.
constexpr int answeredExitCode = 0;
constexpr int refusedExitCode = 2;

// The texts of the answers, in English (a terminal may not show Japanese). The usage names the
// ranking file's path, and where it goes when that folder cannot be written (if anywhere).
QString usageText(const QString& rankingFile, const QString& fallbackFile);
QString versionText();
QString refusedText(const QString& argument);

// The text that answers `line`: the usage with the ranking file's places (in `rankingDirectory`,
// and `fallbackDirectory` unless empty), the version, or the refusal.
QString answerText(const CommandLine& line, const QString& rankingDirectory,
                   const QString& fallbackDirectory);

// The version of project(), which the packages carry too.
QString programVersion();

// Writes `text` where a terminal shows it (the standard output, or for a refusal the standard
// error) and returns the exit code of the request answered.
int answerOnConsole(CommandLine::Request request, const QString& text);
