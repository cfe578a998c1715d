// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/commandline.h"

#include <QDir>
#include <QTest>
#include <vector>

// What the command line asks for, and the texts that answer it. That the program answers without
// a display, with these exit codes, tests/commandline.sh shows on the real binary.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void usageNamesThePlaces_data();
    void usageNamesThePlaces();
};

// Each row holds the arguments without the program's name, the request expected from them, and the
// one argument a refusal must quote, which stays empty for accepted lines.
void TestCommandLine::reads_data()
{
    using Request = CommandLine::Request;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("refused");
    QTest::newRow("none") << QStringList() << int(Request::Play) << "";
    QTest::newRow("--help") << QStringList{"--help"} << int(Request::Help) << "";
    QTest::newRow("-h") << QStringList{"-h"} << int(Request::Help) << "";
    QTest::newRow("--version") << QStringList{"--version"} << int(Request::Version) << "";
    // Help wins over version in either order, so the two rows together rule out "first one wins"
    // and "last one wins".
    QTest::newRow("help before version")
        << QStringList{"--help", "--version"} << int(Request::Help) << "";
    QTest::newRow("help after version")
        << QStringList{"--version", "--help"} << int(Request::Help) << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Request::Refused) << "--bogus";
    // Only the first unknown argument is quoted: "-platform", not the "offscreen" after it.
    QTest::newRow("Qt's own option")
        << QStringList{"-platform", "offscreen"} << int(Request::Refused) << "-platform";
    QTest::newRow("a file") << QStringList{"kivou.rnk"} << int(Request::Refused) << "kivou.rnk";
    // A refusal outranks a help request that came earlier, so reading cannot stop at --help.
    QTest::newRow("unknown after help")
        << QStringList{"--help", "-x"} << int(Request::Refused) << "-x";
    QTest::newRow("not a prefix of --version")
        << QStringList{"--versions"} << int(Request::Refused) << "--versions";
    QTest::newRow("Japanese") << QStringList{"－－ヘルプ"} << int(Request::Refused) << "－－ヘルプ";
}

void TestCommandLine::reads()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QString, refused);
    // The program's name takes the first place, as in main(), so the row "none" still passes a
    // count of 1.
    std::vector<QByteArray> bytes{"hirei"};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    // These pointers lead into the arrays held by bytes, which must stay alive and unchanged until
    // the line is read. No null pointer ends the list; the count alone bounds it.
    std::vector<const char*> argv;
    for (const QByteArray& argument : bytes)
        argv.push_back(argument.constData());
    const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(int(line.request), request);
    QCOMPARE(line.refused, refused);
}

void TestCommandLine::usageNamesThePlaces_data()
{
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("fallbackLine");
    QTest::newRow("beside the program")
        << "/home/taro/.local/share/hirei"
        << "(where that folder cannot be written, in " +
               QDir::toNativeSeparators("/home/taro/.local/share/hirei/kivou.rnk") + ")\n";
    // With an empty fallback the usage must end right after the line naming the main file.
    QTest::newRow("installed") << ""
                               << "";
}

void TestCommandLine::usageNamesThePlaces()
{
    QFETCH(QString, fallback);
    QFETCH(QString, fallbackLine);
    // The folder is given with a trailing slash, yet the path expected below has a single one
    // before kivou.rnk.
    const QString usage = answerText({CommandLine::Request::Help, {}}, "/srv/hirei/", fallback);
    QVERIFY2(usage.startsWith("Usage: hirei [--help | --version]\n"), qPrintable(usage));
    QVERIFY2(usage.endsWith("The Best 5 are kept in " +
                            QDir::toNativeSeparators("/srv/hirei/kivou.rnk") + "\n" + fallbackLine),
             qPrintable(usage));
    // Whole texts are compared from here on, so neither answer may mention the folder or the
    // fallback.
    QCOMPARE(answerText({CommandLine::Request::Version, {}}, "/srv/hirei", fallback),
             "hirei " + programVersion() + "\n");
    QCOMPARE(answerText({CommandLine::Request::Refused, "--bogus"}, "/srv/hirei", fallback),
             "hirei: unknown option '--bogus'\nTry 'hirei --help'.\n");
}

// No application object is created, so both functions must work without one.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
