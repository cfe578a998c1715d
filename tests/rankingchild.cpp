// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// Test-only: the real ranking window on the folder given, in a program of its own, started
// (and killed) by the process tests.
// "rankingchild open FOLDER" files a score and waits with the window open; "rankingchild save
// FOLDER" files a score and saves it again and again, the name taking turns between two, and
// announces each save on its output just before it starts. "rankingchild hold FOLDER" takes the
// ranking file's lock, says "locked" and waits.
// A further argument is the per-user folder, FOLDER/user when it is left out.
// "rankingchild serve FOLDER" is one copy of the game driven line by line on its input:
//   file RANGE SCORE NAME  the filing window opens for SCORE in x range RANGE, NAME typed, and
//                         "ready" is said; the next line is then one of
//     save                the back button,
//     reset               the reset button, answered with OK,
//   and once the window has closed it says "done", or "message TEXT" for a message shown;
//   view                  the list of x range 0 is opened, said as "seen NAME:SCORE|..." for its
//                         five places, and closed.

#include "platform/recordfile.h"
#include "ranking/rankingfile.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <iostream>
#include <string>

namespace
{

void announce(const QString& line)
{
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

QString nextLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return QStringLiteral("quit");
    return QString::fromStdString(line);
}

// Says the message shown since `seen`, if any, and "done" otherwise.
void reportMessages(const ScriptedDialogs& dialogs, qsizetype seen)
{
    for (qsizetype i = seen; i < dialogs.shown.size(); ++i)
        if (dialogs.shown[i].title != QStringLiteral("確認")) {
            announce("message " + QString(dialogs.shown[i].text).replace('\r', ' '));
            return;
        }
    announce("done");
}

int serve(Services& services, ScriptedDialogs& dialogs)
{
    for (;;) {
        const QStringList words = nextLine().split(' ');
        if (words[0] == "file" && words.size() == 4) {
            Module1::reset();
            Module1::hani = static_cast<qint16>(words[1].toInt());
            Module1::konkai = static_cast<qint16>(words[2].toInt());
            const qsizetype seen = dialogs.shown.size();
            fileWhile(services, [&](Form3& window) {
                window.findChild<QLineEdit*>("Text1")->setText(words[3]);
                announce("ready");
                const QString button = nextLine() == "reset" ? "Command2" : "Command1";
                window.findChild<QPushButton*>(button)->click();
            });
            reportMessages(dialogs, seen);
        } else if (words[0] == "view") {
            Module1::reset();
            Form3::showViewing(services, nullptr);
            Form3* window = Form3Testing::openViewingWindow();
            QStringList places;
            for (int place = 0; place < 5; ++place)
                places << caption(window, QStringLiteral("namae(%1)").arg(place)) + ':' +
                              caption(window, QStringLiteral("jikan(%1)").arg(place));
            window->close();
            announce("seen " + places.join('|'));
        } else if (words[0] == "quit") {
            return 0;
        } else {
            return 2;
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList modes{"open", "save", "hold", "serve"};
    if (arguments.size() < 3 || arguments.size() > 4 || !modes.contains(arguments[1]))
        return 2;
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    Services services{random, dialogs, arguments[2], arguments.value(3, arguments[2] + "/user")};
    if (arguments[1] == "serve")
        return serve(services, dialogs);
    if (arguments[1] == "hold") {
        const RecordLock lock(RankingFile::pathIn(arguments[2]));
        announce(RecordLockTesting::held(lock) ? "locked" : "not locked");
        QEventLoop().exec(); // until killed
        return 1;
    }

    const bool waitOpen = arguments[1] == "open";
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
