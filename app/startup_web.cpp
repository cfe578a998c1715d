// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "app/commandline.h"
#include "help/form2.h"
#include "platform/browserinput.h"
#include "platform/fonts.h"
#include "platform/screenfit.h"
#include "platform/windowactivation.h"
#include "ranking/form3.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace
{

// The page keeps kivou.rnk for its origin in the browser and puts it here before main.
const QString rankingFolder = QStringLiteral("/hirei");

// The browser has no fonts of its own for Qt: the page fetches the gothic as a file of its own,
// which the browser caches apart from the program, and leaves it in /fonts before main.
void addPageFont()
{
    const QDir folder(QStringLiteral("/fonts"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile font(folder.filePath(name));
        if (!font.open(QIODevice::ReadOnly))
            continue;
        useFreeGothic(QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFontFromData(font.readAll())));
        // The font database keeps its own copy.
        font.remove();
    }
}

} // namespace

int answerCommandLine(const CommandLine& line, int, char*[])
{
    return answerOnConsole(line.request, answerText(line, rankingFolder, QString()));
}

// The text boxes take the page's typing, and a window that comes back to the front of the page
// is handed the activation. Each tab has a page of its own, so a copy has nothing to keep apart
// from the others.
struct PlatformSession::Parts {
    BrowserTextInput textInput;
    ActivationHandOver activationHandOver;
};

PlatformSession::PlatformSession() : m_parts(std::make_unique<Parts>())
{
    addPageFont();
}

PlatformSession::~PlatformSession() = default;

QString PlatformSession::rankingDirectory() const
{
    return rankingFolder;
}

QString PlatformSession::fallbackDirectory() const
{
    return QString();
}

void PlatformSession::place(QWidget&) const {}

void PlatformSession::fitScreen(QWidget& questionWindow) const
{
    const ScreenFit fit(questionWindow, {Form2::clientSize(), Form3::clientSize()});
}
