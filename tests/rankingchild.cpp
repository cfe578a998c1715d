// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Test-only: the real ranking window on the folder given, started and killed by
// tst_rankingkill. "rankingchild open FOLDER" files a score and waits with the window open;
// "rankingchild save FOLDER" files a score and saves it again and again, the name taking turns
// between two, and announces each save on its output just before it starts.

#include "rankingfixture.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace
{

void announce(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 || (arguments[1] != "open" && arguments[1] != "save"))
        return 2;
    const bool waitOpen = arguments[1] == "open";
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    Services services{random, dialogs, arguments[2], arguments[2] + "/user"};
    const QStringList names{QStringLiteral("vwxyzvwxyz"), QStringLiteral("ＡＢＣＤＥ")};

    for (int save = 0;; ++save) {
        Module1::reset();
        Module1::konkai = 100;
        fileWhile(services, [&](Form3& window) {
            window.findChild<QLineEdit*>("Text1")->setText(names[save % 2]);
            if (waitOpen) {
                announce("ready");
                QEventLoop().exec(); // until killed
            }
            announce("saving");
            window.findChild<QPushButton*>("Command1")->click();
        });
        if (!dialogs.shown.isEmpty()) {
            announce("message");
            return 1;
        }
    }
}
