// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "game/services.h"
#include "game/texts.h"
#ifdef Q_OS_WASM
#include "help/form2.h"
#include "platform/browserinput.h"
#include "platform/screenfit.h"
#include "platform/windowactivation.h"
#include "ranking/form3.h"
#endif
#include "platform/copyslot.h"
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
        QMessageBox::information(nullptr, Texts::programTitle(),
                                 Texts::programTitle() +
                                     QStringLiteral("（hirei）\nバージョン " HIREI_VERSION));
        return 0;
    }
#endif

    ClockSeededRandom random;
    QtDialogs dialogs;
#ifdef Q_OS_WASM
    BrowserTextInput textInput;
    ActivationHandOver activationHandOver;
    // The page keeps kivou.rnk for its origin in the browser and puts it here before main.
    Services services{random, dialogs, QStringLiteral("/hirei"), QString()};
#else
    Services services{random, dialogs, QCoreApplication::applicationDirPath(),
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
#endif
    Form1 form1(services);
    // A second copy opens beside the first, not hidden exactly under it. The copies of one user
    // meet in that user's runtime folder; Windows has none but the user's temporary folder. In
    // the browser each tab has a page of its own.
#if defined(Q_OS_WIN)
    const CopySlot copy(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
#elif !defined(Q_OS_WASM)
    const CopySlot copy(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
#endif
#ifndef Q_OS_WASM
    constexpr int copyOffset = 40;
    form1.move(form1.pos() + QPoint(copyOffset, copyOffset) * (copy.number() % 4));
#endif
    form1.show();
#ifdef Q_OS_WASM
    const ScreenFit screenFit(form1, {Form2::clientSize(), Form3::clientSize()});
#endif
    return app.exec();
}
