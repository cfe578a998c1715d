// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/recordfile.h"
#include "rankingfixture.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

// A Japanese name comes from an input method (fcitx5, IBus), not from key presses: the name box
// must take what the input method hands over, with nothing of the program's own in the way.
class TestNameInput : public QObject
{
    Q_OBJECT
private slots:
    void composedNameIsFiled();
};

// The text being composed shows in the box but is no name yet; the text committed is the name,
// shown in the filed row and saved in Shift-JIS.
void TestNameInput::composedNameIsFiled()
{
    Module1::reset();
    RankingWorld world;
    Module1::konkai = 30;
    QVERIFY(fileWhile(world, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(box);
        QVERIFY(box->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(box->inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin |
                                            Qt::ImhDigitsOnly | Qt::ImhSensitiveData),
                 Qt::ImhNone);

        QInputMethodEvent composing(QStringLiteral("ひれい"), {});
        QApplication::sendEvent(box, &composing);
        QCOMPARE(box->text(), QString());
        QCOMPARE(caption(&window, QStringLiteral("namae(0)")), QStringLiteral("ここです！"));

        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("比例"));
        QApplication::sendEvent(box, &committed);
        QCOMPARE(box->text(), QStringLiteral("比例"));
        QCOMPARE(caption(&window, QStringLiteral("namae(0)")), QStringLiteral("比例"));
        QTest::keyClick(box, Qt::Key_Return);
    }));
    QVERIFY(!fileNumber1().isOpen());
    // 比 and 例 in Shift-JIS, then six blanks: the name field of place 1.
    QCOMPARE(readFile(world.programFile()).first(10), QByteArray("\x94\xe4\x97\xe1      "));
}

QTEST_MAIN(TestNameInput)
#include "tst_nameinput.moc"
