// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/installedcopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// An installed copy is told by the mark that its install step leaves in the prefix; a copy in a
// folder of its own has none, whatever the folder is called.
class TestInstalledCopy : public QObject
{
    Q_OBJECT
private slots:
    void tellsByTheMark_data();
    void tellsByTheMark();
};

void TestInstalledCopy::tellsByTheMark_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("installed");
    // The mark's path is relative to the program's folder, so each row that uses it puts that
    // folder in front.
    QTest::newRow("installed prefix") << "usr/bin"
                                      << "usr/bin/" + installMarkFromProgram() << true;
    QTest::newRow("another prefix") << "opt/hirei/bin"
                                    << "opt/hirei/bin/" + installMarkFromProgram() << true;
    QTest::newRow("no mark") << "usr/bin"
                             << "" << false;
    // The mark exists under the same root but belongs to usr, so it must not count for a program
    // in srv/hirei/bin.
    QTest::newRow("mark of another prefix") << "srv/hirei/bin"
                                            << "usr/bin/" + installMarkFromProgram() << false;
    QTest::newRow("class folder with a mark's name beside the program")
        << "srv/hirei"
        << "srv/hirei/installed" << false;
    // The slash at the end makes the test create a folder at the mark's path instead of a file.
    QTest::newRow("mark is a folder") << "usr/bin"
                                      << "usr/bin/" + installMarkFromProgram() + "/" << false;
}

void TestInstalledCopy::tellsByTheMark()
{
    QFETCH(QString, program);
    QFETCH(QString, mark);
    QFETCH(bool, installed);
    // A new root for each row keeps one row's mark from being found by the next.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir top(root.path());
    QVERIFY(top.mkpath(program));
    if (mark.endsWith('/')) {
        QVERIFY(top.mkpath(mark));
    } else if (!mark.isEmpty()) {
        // Cleaning resolves any ".." in the text of the path, so folders that it only passes
        // through need not exist.
        const QString markFile = QDir::cleanPath(top.filePath(mark));
        QVERIFY(QDir().mkpath(QFileInfo(markFile).absolutePath()));
        QFile file(markFile);
        // Opening for writing creates the file but not its parent folders, hence the mkpath before
        // it; the mark stays empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(isInstalledCopy(top.filePath(program)), installed);
}

QTEST_APPLESS_MAIN(TestInstalledCopy)
#include "tst_installedcopy.moc"
