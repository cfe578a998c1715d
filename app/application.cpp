// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "application.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void setUpApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("hirei"));
    app.setApplicationDisplayName(QString());
    app.setFont(uiFont(9));
    // Ties the windows to the installed desktop entry, and gives them its icon when installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.hirei.hirei"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("hirei")));

    // Standard buttons ("OK", "Cancel") read as on a Japanese desktop, whatever the locale.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
