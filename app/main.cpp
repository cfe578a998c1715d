// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/services.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/randomsource.h"
#include "question/form1.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // The one option names the version. A Windows program has no console to print it to, so
    // there it says it in a message box.
    const bool versionAsked = argc == 2 && std::strcmp(argv[1], "--version") == 0;
#ifndef Q_OS_WIN
    if (versionAsked) {
        std::puts("hirei " HIREI_VERSION);
        return 0;
    }
#endif
    FontConfigurationPreload fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    setUpApplication(app);
#ifdef Q_OS_WIN
    if (versionAsked) {
        QMessageBox::information(
            nullptr, QStringLiteral("比例・反比例ゲーム"),
            QStringLiteral("比例・反比例ゲーム（hirei）\nバージョン " HIREI_VERSION));
        return 0;
    }
#endif

    ClockSeededRandom random;
    QtDialogs dialogs;
    Services services{random, dialogs, QCoreApplication::applicationDirPath(),
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    Form1 form1(services);
    form1.show();
    return app.exec();
}
