// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "app/application.h"
#include "app/commandline.h"
#include "platform/copyslot.h"
#include "platform/installedcopy.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QWidget>

// The copies of one user meet in that user's runtime folder.
struct PlatformSession::Parts {
    CopySlot copy{QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)};
};

namespace
{

QString userDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Installed into a system prefix, the program's folder is no place for a user's data, even where
// it can be written (by root): the Best 5 go to each user's own folder.
bool installed()
{
    return isInstalledCopy(QCoreApplication::applicationDirPath());
}

QString rankingDirectory()
{
    return installed() ? userDirectory() : QCoreApplication::applicationDirPath();
}

QString fallbackDirectory()
{
    return installed() ? QString() : userDirectory();
}

} // namespace

int answerCommandLine(const CommandLine& line, int argc, char* argv[])
{
    // The usage names the ranking file's places, found as the game finds them: that needs no
    // display.
    QCoreApplication core(argc, argv);
    nameApplication(core);
    return answerOnConsole(line.request, answerText(line, rankingDirectory(), fallbackDirectory()));
}

PlatformSession::PlatformSession() : m_parts(std::make_unique<Parts>()) {}

PlatformSession::~PlatformSession() = default;

QString PlatformSession::rankingDirectory() const
{
    return ::rankingDirectory();
}

QString PlatformSession::fallbackDirectory() const
{
    return ::fallbackDirectory();
}

void PlatformSession::place(QWidget& questionWindow) const
{
    questionWindow.move(questionWindow.pos() + m_parts->copy.windowOffset());
}

void PlatformSession::fitScreen(QWidget&) const {}
