// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "app/application.h"
#include "app/commandline.h"
#include "game/texts.h"
#include "platform/copyslot.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

namespace
{

QString rankingDirectory()
{
    return QCoreApplication::applicationDirPath();
}

// An installed copy cannot write its folder (Program Files) and so falls back to the user's own.
QString fallbackDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

// A Windows program has no console to print to: it answers in a message box.
int answerCommandLine(const CommandLine& line, int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    if (line.request == CommandLine::Request::Version) {
        QMessageBox::information(nullptr, Texts::programTitle(),
                                 Texts::programTitle() + QStringLiteral("（hirei）\nバージョン ") +
                                     programVersion());
        return answeredExitCode;
    }
    const QString text = answerText(line, rankingDirectory(), fallbackDirectory());
    if (line.request == CommandLine::Request::Refused) {
        QMessageBox::warning(nullptr, Texts::programTitle(), text);
        return refusedExitCode;
    }
    QMessageBox::information(nullptr, Texts::programTitle(), text);
    return answeredExitCode;
}

// Windows gives a user no runtime folder: the copies of one user meet in that user's temporary
// folder.
struct PlatformSession::Parts {
    CopySlot copy{QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
};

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
