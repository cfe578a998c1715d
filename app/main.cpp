// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/services.h"
#ifdef Q_OS_WASM
#include "platform/browserinput.h"
#endif
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/randomsource.h"
#include "question/form1.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    FontConfigurationPreload fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    setUpApplication(app);

    ClockSeededRandom random;
    QtDialogs dialogs;
#ifdef Q_OS_WASM
    BrowserTextInput textInput;
    // The page keeps kivou.rnk for its origin in the browser and puts it here before main.
    Services services{random, dialogs, QStringLiteral("/hirei"), QString()};
#else
    Services services{random, dialogs, QCoreApplication::applicationDirPath(),
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
#endif
    Form1 form1(services);
    form1.show();
    return app.exec();
}
