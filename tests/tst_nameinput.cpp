// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/recordfile.h"
#include "rankingfixture.h"

#include <QClipboard>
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
    void pastedLinesAndWaveDash();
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

// Text copied from a class list comes with its line breaks; the box keeps the first line on its
// own, and the wave dash the input method then adds (in its JIS form 〜) is saved as page 932's
// ～, not as "?".
void TestNameInput::pastedLinesAndWaveDash()
{
    Module1::reset();
    RankingWorld world;
    Module1::konkai = 30;
    QVERIFY(fileWhile(world.services, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(box);
        QApplication::clipboard()->setText(QStringLiteral("タロウ\tくん\nハナコ\n"));
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), QStringLiteral("タロウくん"));
        QCOMPARE(caption(&window, QStringLiteral("namae(0)")), QStringLiteral("タロウくん"));

        box->backspace();
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("〜"));
        QApplication::sendEvent(box, &committed);
        QCOMPARE(box->text(), QStringLiteral("タロウく〜"));
        QTest::keyClick(box, Qt::Key_Return);
    }));
    QCOMPARE(readFile(world.programFile()).first(10),
             QByteArray("\x83\x5E\x83\x8D\x83\x45\x82\xAD\x81\x60"));
}

QTEST_MAIN(TestNameInput)
#include "tst_nameinput.moc"
