// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/commandline.h"
#include "app/startup.h"
#include "game/services.h"
#include "platform/dialogs.h"
#include "platform/fontpreload.h"
#include "platform/randomsource.h"
#include "question/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const CommandLine line = readCommandLine(argc, argv);
    if (line.request != CommandLine::Request::Play)
        return answerCommandLine(line, argc, argv);

    FontConfigurationPreload fontConfiguration;
    Application app(argc, argv);
    fontConfiguration.wait();
    // Made before the first font: in the browser it brings the page's font.
    const PlatformSession platform;
    setUpApplication(app);

    ClockSeededRandom random;
    QtDialogs dialogs;
    Services services{random, dialogs, platform.rankingDirectory(), platform.fallbackDirectory()};
    Form1 form1(services);
    platform.place(form1);
    platform.fitScreen(form1);
    form1.show();
    return app.exec();
}
