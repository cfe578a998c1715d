// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/recordfile.h"
#include "rankingfixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// A Japanese name comes from an input method (fcitx5, IBus), not from key presses: the name box
// must take what the input method hands over, with nothing of the program's own in the way.
class TestNameInput : public QObject
{
    Q_OBJECT
private slots:
    void composedNameIsFiled();
    void pastedLinesAndWaveDash();
    void pastedAtTheCursor_data();
    void pastedAtTheCursor();
};

namespace
{

// Files a score of 30, place 1 of an empty file, and runs `typing` on the name box.
bool typeName(RankingWorld& world, const std::function<void(Form3&, QLineEdit*)>& typing)
{
    Module1::reset();
    Module1::konkai = 30;
    return fileWhile(world, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(box);
        typing(window, box);
    });
}

} // namespace

// The text being composed shows in the box but is no name yet; the text committed is the name,
// shown in the filed row and saved in Shift-JIS.
void TestNameInput::composedNameIsFiled()
{
    RankingWorld world;
    QVERIFY(typeName(world, [](Form3& window, QLineEdit* box) {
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
    RankingWorld world;
    QVERIFY(typeName(world, [](Form3& window, QLineEdit* box) {
        QApplication::clipboard()->setText(QStringLiteral("タロウ\tくん\nハナコ\n"));
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), QStringLiteral("タロウくん"));
        QCOMPARE(caption(&window, QStringLiteral("namae(0)")), QStringLiteral("タロウくん"));

        box->backspace();
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("〜"));
        QApplication::sendEvent(box, &committed);
        QCOMPARE(box->text(), QStringLiteral("タロウく〜"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    }));
    QCOMPARE(readFile(world.programFile()).first(10),
             QByteArray("\x83\x5E\x83\x8D\x83\x45\x82\xAD\x81\x60"));
}

void TestNameInput::pastedAtTheCursor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("into an empty box, two lines")
        << QString() << 0 << QStringLiteral("タロウ\nハナコ") << QStringLiteral("タロウ") << 3;
    QTest::newRow("before the name, with a tab")
        << QStringLiteral("ab") << 0 << QStringLiteral("x\ty") << QStringLiteral("xyab") << 2;
    QTest::newRow("inside the name, two lines")
        << QStringLiteral("ab") << 1 << QStringLiteral("x\ny\nz") << QStringLiteral("axb") << 2;
    QTest::newRow("after the name, with a line end")
        << QStringLiteral("ab") << 2 << QStringLiteral("c\r\n") << QStringLiteral("abc") << 3;
    QTest::newRow("a line break alone")
        << QStringLiteral("ab") << 1 << QStringLiteral("\n") << QStringLiteral("ab") << 1;
}

// A paste into a name already typed keeps the first line of what was pasted and the name around
// it, with the cursor after what was kept.
void TestNameInput::pastedAtTheCursor()
{
    QFETCH(QString, typed);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, name);
    QFETCH(int, cursorAfter);
    RankingWorld world;
    QVERIFY(typeName(world, [&](Form3& window, QLineEdit* box) {
        QTest::keyClicks(box, typed);
        box->setCursorPosition(cursor);
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), name);
        QCOMPARE(box->cursorPosition(), cursorAfter);
        QCOMPARE(caption(&window, QStringLiteral("namae(0)")), name);
        window.close();
    }));
}

QTEST_MAIN(TestNameInput)
#include "tst_nameinput.moc"
