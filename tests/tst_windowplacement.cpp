// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "help/form2.h"
#include "platform/copyslot.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QDir>
#include <QLockFile>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{
// Centred: the centres meet, but for the pixels by which a window's frame may differ from the
// question window's (on a platform with frames).
bool centredOver(const QWidget& window, const QWidget& owner)
{
    const QPoint off = window.frameGeometry().center() - owner.frameGeometry().center();
    return std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4;
}
} // namespace

// Where the windows open: the ranking and help windows over the question window, wherever it is,
// and a second copy of the program's question window beside the first one's.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void overTheQuestionWindow_data();
    void overTheQuestionWindow();
    void helpMovedByThePupilStays();
    void copiesTakeTheirNumbers();
};

void TestWindowPlacement::cleanup()
{
    delete Form2Testing::instance();
    QVERIFY(closeRankingWindows());
}

void TestWindowPlacement::overTheQuestionWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("questionAt");
    QTest::addColumn<bool>("centred"); // else kept inside the screen
    for (const char* window : {"list", "filing", "help"}) {
        QTest::addRow("%s over the question window", window) << window << QPoint(150, 60) << true;
        QTest::addRow("%s over the question window moved aside", window)
            << window << QPoint(20, 120) << true;
        QTest::addRow("%s with the question window at the screen's corner", window)
            << window << QPoint(-300, -250) << false;
    }
}

// The ranking window, for viewing or for filing, and the help window open with their centres on
// the question window's; never beyond the screen's edge.
void TestWindowPlacement::overTheQuestionWindow()
{
    QFETCH(QString, window);
    QFETCH(QPoint, questionAt);
    QFETCH(bool, centred);
    const std::unique_ptr<RankingWorld> world = freshRankingWorld();
    QWidget question;
    question.resize(580, 430);
    question.move(questionAt);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));

    QRect opened;
    bool overIt = false;
    auto look = [&](const QWidget* shown) {
        QVERIFY(shown);
        opened = shown->frameGeometry();
        overIt = centredOver(*shown, question);
    };
    if (window == "help") {
        Form2::showHelp(&question);
        look(Form2Testing::instance());
    } else if (window == "list") {
        Form3::showViewing(world->services, &question);
        look(Form3Testing::openViewingWindow());
    } else {
        Module1::konkai = 30;
        Form3::showFiling(world->services, &question);
        QWidget* filing = QApplication::activeModalWidget();
        look(filing);
        if (filing)
            filing->close();
    }
    QVERIFY(opened.isValid());
    const QRect screen = question.screen()->availableGeometry();
    QVERIFY2(screen.contains(opened), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                     .arg(opened.x())
                                                     .arg(opened.y())
                                                     .arg(opened.width())
                                                     .arg(opened.height())));
    if (centred) {
        QVERIFY(overIt);
        return;
    }
    // Centred over the question window where it is (a window system may have moved it back into
    // the screen: Windows under Wine), but along each edge of the screen that the centred window
    // would cross.
    QRect centredThere(QPoint(), opened.size());
    centredThere.moveCenter(question.frameGeometry().center());
    const QPoint expected(
        std::clamp(centredThere.left(), screen.left(), screen.right() - opened.width() + 1),
        std::clamp(centredThere.top(), screen.top(), screen.bottom() - opened.height() + 1));
    const QPoint off = opened.topLeft() - expected;
    QVERIFY2(std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4,
             qPrintable(QStringLiteral("at %1,%2, not %3,%4")
                            .arg(opened.x())
                            .arg(opened.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

// A help window that is still open when the help command comes again stays where the pupil put
// it; one shown again after its back button opens over the question window once more.
void TestWindowPlacement::helpMovedByThePupilStays()
{
    QWidget question;
    question.resize(580, 430);
    question.move(100, 80);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    Form2::showHelp(&question);
    Form2* help = Form2Testing::instance();
    help->move(5, 7);
    Form2::showHelp(&question);
    QCOMPARE(help->pos(), QPoint(5, 7));
    help->hide();
    question.move(160, 100);
    Form2::showHelp(&question);
    QVERIFY(centredOver(*help, question));
}

// Each copy running at once takes the lowest number free; one that ends frees its number, as does
// one killed without cleaning up. Without a folder to lock in, each is the first.
void TestWindowPlacement::copiesTakeTheirNumbers()
{
    QTemporaryDir folder;
    auto first = std::make_unique<CopySlot>(folder.path());
    const CopySlot second(folder.path());
    QCOMPARE(first->number(), 0);
    QCOMPARE(second.number(), 1);
    first.reset();
    const CopySlot third(folder.path());
    QCOMPARE(third.number(), 0);

    // The lock of a copy that was killed: as this machine writes a lock, but of a process that is
    // gone.
    QTemporaryDir killed;
    QLockFile probe(QDir(killed.path()).filePath("probe.lock"));
    QVERIFY(probe.lock());
    QFile written(QDir(killed.path()).filePath("probe.lock"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QByteArray content = written.readAll();
    written.close();
    probe.unlock();
    content = "2147483646" + content.mid(content.indexOf('\n'));
    QFile lock(QDir(killed.path()).filePath("hirei-copy-0.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();
    QCOMPARE(CopySlot(killed.path()).number(), 0);

    QCOMPARE(CopySlot(QString()).number(), 0);
    QCOMPARE(CopySlot(folder.filePath("missing/folder")).number(), 0);
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
