// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "ranking/rankingfile.h"

#include <QDir>
#include <cstdio>
#include <cstring>

// Turns the arguments into one request, then builds the text that answers it and writes that to a
// standard stream. Parsing looks at the whole line before settling: a refused argument wins over
// everything, and help wins over the version. The text builders only return strings, so a caller
// can show them elsewhere than on a console.
CommandLine readCommandLine(int argc, const char* const argv[])
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            line.request = CommandLine::Request::Help;
        } else if (std::strcmp(argument, "--version") == 0) {
            // Keeps help ahead in either order: both "--help --version" and "--version --help" end
            // as Help.
            if (line.request != CommandLine::Request::Help)
                line.request = CommandLine::Request::Version;
        } else {
            // Returning here drops any request already found, so "--help --foo" is refused with
            // "--foo".
            return {CommandLine::Request::Refused, QString::fromLocal8Bit(argument)};
        }
    }
    return line;
}

QString usageText(const QString& rankingFile, const QString& fallbackFile)
{
    QString text =
        QStringLiteral("Usage: hirei [--help | --version]\n"
                       "A drill game on direct and inverse proportion (比例・反比例ゲーム).\n"
                       "Without options it opens the game's window.\n"
                       "\n"
                       "  -h, --help     print this help and end\n"
                       "      --version  print the version and end\n"
                       "\n"
                       "The Best 5 are kept in %1\n")
            .arg(rankingFile);
    if (!fallbackFile.isEmpty())
        text += QStringLiteral("(where that folder cannot be written, in %1)\n").arg(fallbackFile);
    return text;
}

QString programVersion()
{
    // HIREI_VERSION must expand to a string literal, since QStringLiteral builds the string at
    // compile time.
    return QStringLiteral(HIREI_VERSION);
}

QString versionText()
{
    return QStringLiteral("hirei ") + programVersion() + QLatin1Char('\n');
}

QString refusedText(const QString& argument)
{
    return QStringLiteral("hirei: unknown option '%1'\nTry 'hirei --help'.\n").arg(argument);
}

QString answerText(const CommandLine& line, const QString& rankingDirectory,
                   const QString& fallbackDirectory)
{
    switch (line.request) {
    case CommandLine::Request::Version:
        return versionText();
    case CommandLine::Request::Refused:
        return refusedText(line.refused);
    case CommandLine::Request::Help:
    case CommandLine::Request::Play:
        break;
    }
    // An empty directory stays an empty path, which is how usageText knows to leave out the
    // fallback line.
    const auto file = [](const QString& directory) {
        return directory.isEmpty() ? QString()
                                   : QDir::toNativeSeparators(RankingFile::pathIn(directory));
    };
    return usageText(file(rankingDirectory), file(fallbackDirectory));
}

int answerOnConsole(CommandLine::Request request, const QString& text)
{
    const bool refused = request == CommandLine::Request::Refused;
    std::FILE* stream = refused ? stderr : stdout;
    // The converted bytes are a temporary that lives until this statement ends, long enough for
    // fputs.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return refused ? refusedExitCode : answeredExitCode;
}
