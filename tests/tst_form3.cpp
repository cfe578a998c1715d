// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "gothic.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/recordfile.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <memory>

namespace
{

// Drives the ranking window in its two modes, viewing a range's list and filing a new score, and
// checks what it shows, where focus goes and which bytes reach the ranking file. Each test first
// sets the state the load depends on: the file's contents, Module1::hani for the range and
// Module1::konkai for the score. Viewing tests then open the window with showViewing and fetch it
// through Form3Testing, while filing tests pass fileWhile a callback that acts on the open window.
// Tests with a _data partner run once per row.
const QString prompt = QStringLiteral("番です。名前を入力して下さい。");
const QColor formGreen(0x80, 0xFF, 0x80);

// A file whose range 1 holds five named places and whose other ranges hold 0.
QByteArray rangeOneFile()
{
    // A record takes 12 bytes: ten for the name and two for the number. The five blank records of
    // range 0 therefore put "ichi" at byte 60, the offset the saving tests slice from. The scores
    // must stay in falling order, because the expected places are worked out from them.
    return blankRecords(5) + recordBytes("ichi", 30) + recordBytes("ni", 20) +
           recordBytes("san", 10) + recordBytes("yon", 5) + recordBytes("go", 2) + blankRecords(10);
}

} // namespace

class TestForm3 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void lines();
    void namesLikeMarkupShownAsTheyAre();
    void windowAndFocus();
    void captionsAfterLoad_data();
    void captionsAfterLoad();
    void promptForThirdPlace();
    void typingReplacesPlaceholder();
    void typedName_data();
    void typedName();
    void enterSavesAndCloses();
    void enterThatIsNotForTheName_data();
    void enterThatIsNotForTheName();
    void escapeKeepsWindowOpen();
    void titleBarCloseWritesNothing();
    void viewingTwiceGivesOneWindow();
    void filingClosesViewingWindow();

private:
    // Holds the directory, services and clock that a test's windows work with, so it has to
    // outlive those windows.
    std::unique_ptr<RankingWorld> m_world;
};

void TestForm3::init()
{
    // Qt Test calls init before each test function and again for each data row, so no row sees the
    // file or run records left by another.
    m_world = freshRankingWorld();
    QVERIFY(m_world->dir.isValid());
}

void TestForm3::cleanup()
{
    // The windows go first because they were opened with services belonging to m_world. If one
    // will not close, QVERIFY returns here and the world is not torn down beneath it.
    QVERIFY(closeRankingWindows());
    m_world.reset();
}

void TestForm3::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QColor>("background"); // invalid: a button, left as the platform draws it
    QTest::addColumn<QColor>("text");       // invalid: the usual text colour
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("visible");
    // When true, the row's geometry is exact for the position but only a minimum for the size.
    QTest::addColumn<bool>("sizesItself");

    const QColor none;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    const int right = Qt::AlignRight | Qt::AlignTop;
    // Viewing range 0 of a missing file.
    QTest::newRow("Label1") << "Label1" << QRect(8, 8, 113, 27) << QColor(0x00, 0x80, 0x00)
                            << QColor(0xFF, 0x00, 0x00) << 20.25 << true << "成績一覧" << left
                            << true << true;
    // For a button the two colours and the alignment are placeholders: layout() compares those
    // columns only for labels.
    QTest::newRow("Command2") << "Command2" << QRect(216, 8, 49, 25) << none << none << 9.0 << false
                              << "初期化" << 0 << true << false;
    QTest::newRow("Label4") << "Label4" << QRect(40, 40, 48, 19) << formGreen
                            << QColor(0x00, 0x00, 0xC0) << 14.25 << false << "ｘの値" << left
                            << true << true;
    QTest::newRow("enz0") << "enz0" << QRect(104, 40, 113, 17) << formGreen << none << 13.5 << false
                          << "－２～２" << centred << true << false;
    QTest::newRow("Label3") << "Label3" << QRect(8, 256, 128, 21) << QColor(0x00, 0xFF, 0xFF)
                            << QColor(0x00, 0x00, 0xFF) << 15.75 << true << "あなたの記録" << left
                            << true << true;
    QTest::newRow("Label2") << "Label2" << QRect(16, 296, 65, 17) << formGreen
                            << QColor(0xFF, 0x00, 0x00) << 9.0 << false << "今回の記録" << left
                            << true << false;
    QTest::newRow("jikan9") << "jikan9" << QRect(32, 320, 57, 25) << formGreen << none << 15.75
                            << true << " 0" << right << true << false;
    // The prompt is hidden while viewing, yet its caption is still checked and must already read
    // as for place 1.
    QTest::newRow("Label6") << "Label6" << QRect(8, 360, 257, 25) << formGreen
                            << QColor(0x00, 0x40, 0x40) << 12.0 << false << " 1" + prompt << left
                            << false << false;
    QTest::newRow("Command1") << "Command1" << QRect(216, 384, 49, 25) << none << none << 10.5
                              << false << "戻る" << 0 << true << false;
    // Tops run 80, 110, 140, 170 and 200. With no file to read, a name is ten blanks rather than
    // an empty string, matching the ten-byte name field.
    for (int i = 0; i < 5; ++i) {
        const int top = 80 + 30 * i;
        const QByteArray row = QByteArray::number(i);
        QTest::newRow("jyun(" + row + ")")
            << QStringLiteral("jyun(%1)").arg(i) << QRect(16, top, 25, 25) << formGreen << none
            << 15.75 << true << QStringLiteral(" %1").arg(i + 1) << centred << true << false;
        QTest::newRow("namae(" + row + ")")
            << QStringLiteral("namae(%1)").arg(i) << QRect(64, top, 129, 25) << formGreen << none
            << 13.5 << false << QString(10, QLatin1Char(' ')) << left << true << false;
        QTest::newRow("jikan(" + row + ")")
            << QStringLiteral("jikan(%1)").arg(i) << QRect(208, top, 41, 25) << formGreen << none
            << 15.75 << true << "0" << right << true << false;
    }
    // The first caption has no leading blank while the other two have one, unlike the jyun
    // captions, which all have one. The comparison is exact, so the difference matters.
    const QStringList runPlaces{"1", " 2", " 3"};
    for (int i = 0; i < 3; ++i) {
        const int top = 256 + 30 * i;
        const QByteArray row = QByteArray::number(i);
        QTest::newRow("jyun1(" + row + ")")
            << QStringLiteral("jyun1(%1)").arg(i) << QRect(160, top, 25, 25) << formGreen << none
            << 15.75 << true << runPlaces[i] << centred << true << false;
        QTest::newRow("jikan1(" + row + ")")
            << QStringLiteral("jikan1(%1)").arg(i) << QRect(208, top, 41, 25) << formGreen << none
            << 15.75 << true << "0" << right << true << false;
    }
}

// Every label and button sits, looks and reads as laid out (rows 30 pixels apart).
void TestForm3::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(bool, visible);
    QFETCH(bool, sizesItself);

    // The window is opened anew for each row, so every control is checked just after a load, with
    // nothing left from the row before.
    Form3::showViewing(m_world->services, nullptr);
    Form3* window = Form3Testing::openViewingWindow();
    QVERIFY(window);
    auto* widget = window->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    if (sizesItself) {
        // Designed for the original font; a taller or wider substitute must not cut the caption.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= geometry.width() && widget->height() >= geometry.height());
        QVERIFY(widget->width() >= widget->sizeHint().width());
        QVERIFY(widget->height() >= widget->sizeHint().height());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(widget->font(), uiFont(points, bold));
    QCOMPARE(widget->font().bold(), bold);
    // font() only reports the font that was asked for. QFontInfo gives the family actually in use,
    // so this catches a silent fallback to a font outside the gothic list.
    const QString resolved = QFontInfo(widget->font()).family();
    QVERIFY2(gothicNames().contains(resolved), qPrintable(resolved));
    QCOMPARE(widget->isVisible(), visible);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(int(label->alignment()), alignment);
        // A child label paints its palette's Window colour only when this flag is set. Without it
        // the colour comparison below could pass while the label looked transparent.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), background);
        // An invalid colour in the row stands for the application's default label colour, looked
        // up at run time because it depends on the platform's palette.
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 text.isValid() ? text : QApplication::palette(label).color(QPalette::WindowText));
        QVERIFY(!label->wordWrap());
    } else {
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
    }
}

// The three lines run across the window between their designed end points, one pixel wide, and
// are drawn in the usual text colour.
void TestForm3::lines()
{
    Form3::showViewing(m_world->services, nullptr);
    Form3* window = Form3Testing::openViewingWindow();
    QVERIFY(window);
    window->show();
    // The pixels are read from a grab, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage picture = window->grab().toImage();
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // In twips: from 120 to 3960 across, at these heights.
    const QList<std::pair<QString, int>> lines{{"Line2", 3600}, {"Line1", 3720}, {"Line3", 5280}};
    for (const auto& [name, top] : lines) {
        auto* line = window->findChild<LineShape*>(name);
        QVERIFY2(line, qPrintable(name));
        QCOMPARE(line->line(), QLine(120 / 15, top / 15, 3960 / 15, top / 15));
        QCOMPARE(line->penWidth(), 1);
        // Samples x = 8, 133 and 263: the start, near the middle, and one pixel inside the right
        // end.
        for (int x : {120 / 15, 2000 / 15, 3960 / 15 - 1})
            QCOMPARE(picture.pixelColor(x, top / 15), text);
        // The pixels directly above and below must be background, which proves the drawn line is
        // one pixel thick, whatever penWidth() reports.
        for (int y : {top / 15 - 1, top / 15 + 1})
            QCOMPARE(picture.pixelColor(2000 / 15, y), formGreen);
    }
}

// A name in the file that looks like markup (a foreign file, a class's file from a server) is
// drawn as its characters, not as markup: as wide as its text.
void TestForm3::namesLikeMarkupShownAsTheyAre()
{
    // The records sit at the start of the file, so they are the first two places of range 0.
    writeFile(m_world->programFile(), recordBytes("<b>x</b>", 50) + recordBytes("<img src=", 40));
    Form3::showViewing(m_world->services, nullptr);
    Form3* window = Form3Testing::openViewingWindow();
    QVERIFY(window);
    for (const auto& [name, text] :
         {std::pair{"namae(0)", "<b>x</b>"}, {"namae(1)", "<img src="}}) {
        auto* label = window->findChild<QLabel*>(name);
        QVERIFY2(label, name);
        // text() returns the same string whether or not the label treats it as markup, so this
        // alone proves little. The width check below decides: rendered as markup, "<b>x</b>" would
        // be only about as wide as one x. Trimming removes the blanks that pad the name to ten.
        QCOMPARE(label->text().trimmed(), QString::fromLatin1(text));
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(text), name);
    }
}

// The window's size, title and colour, its name box, and where the focus goes in each mode.
void TestForm3::windowAndFocus()
{
    Form3::showViewing(m_world->services, nullptr);
    Form3* viewing = Form3Testing::openViewingWindow();
    QVERIFY(viewing);
    QCOMPARE(viewing->objectName(), QStringLiteral("Form3"));
    QCOMPARE(viewing->windowTitle(), QStringLiteral("比例・反比例ゲーム"));
    QCOMPARE(viewing->size(), QSize(272, 418));
    QCOMPARE(viewing->palette().color(QPalette::Window), formGreen);
    QVERIFY(!viewing->isModal());
    auto* box = viewing->findChild<QLineEdit*>("Text1");
    auto* back = viewing->findChild<QPushButton*>("Command1");
    auto* reset = viewing->findChild<QPushButton*>("Command2");
    QVERIFY(box && back && reset);
    QCOMPARE(box->geometry(), QRect(88, 384, 121, 27));
    QCOMPARE(box->font(), uiFont(13.5));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(0x80, 0x80, 0xFF));
    QVERIFY(box->text().isEmpty());
    QVERIFY(!box->isVisible());
    // The name box is hidden in this mode, so the back button takes the focus.
    QCOMPARE(viewing->focusWidget(), back);
    viewing->close();

    // A score that earns a place is needed here, because the name box is shown only then. Any
    // score above 0 takes first place in an empty range.
    Module1::konkai = 5;
    // A failed check inside the callback leaves only the callback, before window.close() is
    // reached. The failure is already recorded by then, and the result tested below tells whether
    // the window was closed.
    const bool closed = fileWhile(*m_world, [&](Form3& window) {
        QVERIFY(window.isModal());
        auto* filingBox = window.findChild<QLineEdit*>("Text1");
        QVERIFY(filingBox && filingBox->isVisible());
        QCOMPARE(window.focusWidget(), filingBox);
        // Tab goes Text1, Command1, Command2 and round again.
        const QStringList order{"Command1", "Command2", "Text1"};
        for (const QString& next : order) {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            QCOMPARE(window.focusWidget()->objectName(), next);
        }
        window.close();
    });
    QVERIFY(closed);
}

void TestForm3::captionsAfterLoad_data()
{
    QTest::addColumn<int>("hani");
    QTest::addColumn<int>("konkai");
    QTest::addColumn<QStringList>("names");  // namae(0..4), trailing blanks left out
    QTest::addColumn<QStringList>("scores"); // jikan(0..4)
    QTest::addColumn<QStringList>("run");    // jikan1(0..2)
    QTest::addColumn<QString>("jikan9");
    QTest::addColumn<QString>("enz0");
    QTest::addColumn<bool>("asksForName");
    QTest::addColumn<int>("sumiAfter");

    // A konkai of 0 means viewing. The 12 among the run scores is the value the test puts in
    // kiroku for range 1.
    QTest::newRow("viewing range 1")
        << 1 << 0 << QStringList{"ichi", "ni", "san", "yon", "go"}
        << QStringList{"30", "20", "10", "5", "2"} << QStringList{"12", "0", "0"} << " 0"
        << "１～５" << false << 0;
    // The run scores are all 0 here because the preset 12 belongs to range 1, which shows that run
    // records are kept per range.
    QTest::newRow("viewing range 2, nothing in the file")
        << 2 << 0 << QStringList{"", "", "", "", ""} << QStringList{"0", "0", "0", "0", "0"}
        << QStringList{"0", "0", "0"} << " 0"
        << "－５～－１" << false << 0;
    // 31 beats 30, so every name moves down one place and "go" with 2 drops off the list. In the
    // run list 31 likewise goes ahead of 12.
    QTest::newRow("filing at place 1 of range 1")
        << 1 << 31 << QStringList{"ここです！", "ichi", "ni", "san", "yon"}
        << QStringList{"31", "30", "20", "10", "5"} << QStringList{"31", "12", "0"} << " 31"
        << "１～５" << true << 0;
    // 1 is below the lowest score, 2, so the file's list stays as it is and no name is asked for.
    // The run list still takes the score, as second after 12, and sumi becomes 1.
    QTest::newRow("filing below all five of range 1")
        << 1 << 1 << QStringList{"ichi", "ni", "san", "yon", "go"}
        << QStringList{"30", "20", "10", "5", "2"} << QStringList{"12", "1", "0"} << " 1"
        << "１～５" << false << 1;
    // Places holding 0 count as free, so 4 goes straight to the first, and the blank names below
    // it move down unseen.
    QTest::newRow("filing in range 3, which holds 0")
        << 3 << 4 << QStringList{"ここです！", "", "", "", ""}
        << QStringList{"4", "0", "0", "0", "0"} << QStringList{"4", "0", "0"} << " 4"
        << "ランダム" << true << 0;
}

// After the load the lists show the range's tables after filing, in their number forms.
void TestForm3::captionsAfterLoad()
{
    QFETCH(int, hani);
    QFETCH(int, konkai);
    QFETCH(QStringList, names);
    QFETCH(QStringList, scores);
    QFETCH(QStringList, run);
    QFETCH(QString, jikan9);
    QFETCH(QString, enz0);
    QFETCH(bool, asksForName);
    QFETCH(int, sumiAfter);

    // The file and the globals must be in place before the window opens, since its load works from
    // them.
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = static_cast<qint16>(hani);
    Module1::konkai = static_cast<qint16>(konkai);
    Module1::kiroku[1][0] = 12;

    // Shared by both modes so that viewing and filing are held to the same expectations. It runs
    // while the window is still open, which the visibility checks need.
    const auto check = [&](Form3& window) {
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(caption(&window, QStringLiteral("jyun(%1)").arg(i)),
                     QStringLiteral(" %1").arg(i + 1));
            const QString name = caption(&window, QStringLiteral("namae(%1)").arg(i));
            // Names read from the file keep their padding to ten characters, while the placeholder
            // is shown without any.
            QCOMPARE(name, names[i] == "ここです！" ? names[i] : names[i].leftJustified(10));
            QCOMPARE(caption(&window, QStringLiteral("jikan(%1)").arg(i)), scores[i]);
        }
        const QStringList runPlaces{"1", " 2", " 3"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(caption(&window, QStringLiteral("jyun1(%1)").arg(i)), runPlaces[i]);
            QCOMPARE(caption(&window, QStringLiteral("jikan1(%1)").arg(i)), run[i]);
        }
        QCOMPARE(caption(&window, "jikan9"), jikan9);
        QCOMPARE(caption(&window, "enz0"), enz0);
        QCOMPARE(window.findChild<QLabel*>("Label6")->isVisible(), asksForName);
        QCOMPARE(window.findChild<QLineEdit*>("Text1")->isVisible(), asksForName);
        QCOMPARE(Module1::sumi, sumiAfter);
    };
    if (konkai == 0) {
        Form3::showViewing(m_world->services, nullptr);
        QVERIFY(Form3Testing::openViewingWindow());
        check(*Form3Testing::openViewingWindow());
    } else {
        QVERIFY(fileWhile(*m_world, [&](Form3& window) {
            check(window);
            window.close();
        }));
    }
}

// A score filed at the third place is asked for with the prompt " 3番です。…".
void TestForm3::promptForThirdPlace()
{
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    // 15 falls between "ni" with 20 and "san" with 10, which makes it third, row index 2.
    Module1::konkai = 15;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QCOMPARE(caption(&window, "Label6"), " 3" + prompt);
        QCOMPARE(caption(&window, "namae(2)"), QStringLiteral("ここです！"));
        window.close();
    }));
}

// Each key typed shows the name box's whole text in the filed row at once; emptying it empties
// the row.
void TestForm3::typingReplacesPlaceholder()
{
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    Module1::konkai = 15;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>("Text1");
        // A single key must replace the whole placeholder, not add to it.
        QTest::keyClick(box, Qt::Key_T);
        QCOMPARE(caption(&window, "namae(2)"), QStringLiteral("t"));
        QTest::keyClicks(box, "aro");
        QCOMPARE(caption(&window, "namae(2)"), QStringLiteral("taro"));
        // The neighbours keep their padded names, so typing touches only the filed row.
        QCOMPARE(caption(&window, "namae(1)"), QStringLiteral("ni        "));
        QCOMPARE(caption(&window, "namae(3)"), QStringLiteral("san       "));
        // clear() changes the text without a key press, so the row has to follow the box's text
        // and not just its key events.
        box->clear();
        QCOMPARE(caption(&window, "namae(2)"), QString());
        window.close();
    }));
}

void TestForm3::typedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("empty name box") << QString() << QString() << QByteArray("          ");
    // All twelve characters stay visible in the row, but only the first ten fit in the field.
    QTest::newRow("twelve characters")
        << QStringLiteral("abcdefghijkl") << QStringLiteral("abcdefghijkl")
        << QByteArray("abcdefghij");
    // Each character takes two bytes, so six need twelve and the field holds exactly five. The cut
    // falls between characters, never inside one.
    QTest::newRow("six full-width characters")
        << QStringLiteral("やまだたろう") << QStringLiteral("やまだたろう")
        << QByteArray("\x82\xE2\x82\xDC\x82\xBE\x82\xBD\x82\xEB");
    // Three two-byte characters fill six bytes and four blanks make up the ten.
    QTest::newRow("pasted two lines: the first")
        << QStringLiteral("タロウ\nハナコ") << QStringLiteral("タロウ")
        << QByteArray("\x83\x5E\x83\x8D\x83\x45    ");
    QTest::newRow("pasted with a line end")
        << QStringLiteral("taro\r\n") << QStringLiteral("taro") << QByteArray("taro      ");
    QTest::newRow("tab and escape dropped")
        << QStringLiteral("ta\tro\u001B") << QStringLiteral("taro") << QByteArray("taro      ");
    // U+301C is the JIS mapping of this character, whereas Windows code page 932 maps the same two
    // bytes to U+FF5E. The encoder has to accept the JIS form as well and not lose the character.
    QTest::newRow("JIS wave dash")
        << QStringLiteral("ミ〜") << QStringLiteral("ミ〜") << QByteArray("\x83\x7E\x81\x60      ");
}

// The row shows the name as typed, on one line; the back button stores what fits in the
// ten-byte field.
void TestForm3::typedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QByteArray, stored);
    // With no file yet, 3 takes the first place of range 0, so the name is expected in row 0 and
    // at the very start of the file.
    Module1::konkai = 3;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>("Text1");
        // Typing one letter and deleting it clears the placeholder from the row. Without this the
        // empty-name case would change nothing in the box and the row would still show the
        // placeholder.
        QTest::keyClick(box, Qt::Key_Z);
        QTest::keyClick(box, Qt::Key_Backspace);
        // insert() delivers the text in one piece, as a paste does, so line ends and control
        // characters reach the box's own filtering.
        box->insert(typed);
        QCOMPARE(box->text(), shown);
        QCOMPARE(caption(&window, "namae(0)"), shown);
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }));
    const QByteArray file = readFile(m_world->programFile());
    // Saving writes the complete file of 75 records of 12 bytes, even though none existed before.
    QCOMPARE(file.size(), 900);
    // The score follows the ten name bytes, low byte first: 3 is stored as 03 00.
    QCOMPARE(file.first(12), stored + QByteArray("\x03\x00", 2));
}

// Enter in the name box saves the typed name and closes the window at once.
void TestForm3::enterSavesAndCloses()
{
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    Module1::konkai = 25;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>("Text1");
        QTest::keyClicks(box, "kei");
        QTest::keyClick(box, Qt::Key_Return);
    }));
    const QByteArray file = readFile(m_world->programFile());
    QCOMPARE(file.size(), 900);
    // Byte 60 is where range 1 begins, and 36 bytes cover its first three records. 25 has gone in
    // between 30 and 20, pushing "ni" to third.
    QCOMPARE(file.sliced(60, 36),
             recordBytes("ichi", 30) + recordBytes("kei", 25) + recordBytes("ni", 20));
    QVERIFY(!fileNumber1().isOpen());
}

void TestForm3::enterThatIsNotForTheName_data()
{
    QTest::addColumn<int>("after"); // milliseconds after the window came up
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    // Taken from the platform rather than fixed, so the boundary row below stays just inside the
    // limit on any system.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::newRow("Enter twice on the last constant, 150 ms apart") << 150 << 0 << false;
    QTest::newRow("Enter again just within the double-click interval")
        << interval - 1 << 0 << false;
    // These presses carry the auto-repeat flag, so they must be ignored for being repeats, however
    // long the window has been up.
    QTest::newRow("Enter held down from the last constant, 0.8 s") << 800 << 0 << true;
    QTest::newRow("keypad Enter held down") << 800 << int(Qt::KeypadModifier) << true;
    // The delay is readingTime, the same wait the test uses before the Enter that does save, so
    // the modifier is what must make this press be ignored.
    QTest::newRow("Ctrl+Enter") << int(readingTime) << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Enter") << int(readingTime) << int(Qt::ShiftModifier) << false;
}

// The Enter that ended the game, held down or pressed a second time right after it, is not an
// Enter for the name: the window stays open and the file as it was. A bare Enter pressed once the
// window has been up a moment saves the name typed.
void TestForm3::enterThatIsNotForTheName()
{
    QFETCH(int, after);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    Module1::konkai = 25;
    // Takes the services alone, and the test moves the clock itself, because the time between
    // opening and the key press is what is being examined.
    QVERIFY(fileWhile(m_world->services, [&](Form3& window) {
        auto* box = window.findChild<QLineEdit*>("Text1");
        // The events below are sent straight to the box, so this confirms that a real key press
        // would have gone there too.
        QCOMPARE(window.focusWidget(), box);
        m_world->clock.pass(after);
        const Qt::Key key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        for (int i = 0; i < (autoRepeat ? 20 : 1); ++i) {
            // Built by hand because QTest::keyClick cannot mark a press as auto-repeat. No release
            // is sent, as for a key that is still held down.
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(),
                            autoRepeat);
            QApplication::sendEvent(box, &press);
        }
        QVERIFY(window.isVisible());
        QCOMPARE(readFile(m_world->programFile()), rangeOneFile());
        QCOMPARE(box->text(), QString());

        // An ignored Enter must not leave the box deaf to later ones: after the wait, the same
        // window takes the name and saves it.
        m_world->clock.pass(readingTime);
        QTest::keyClicks(box, "kei");
        QTest::keyClick(box, Qt::Key_Return);
    }));
    QCOMPARE(readFile(m_world->programFile()).sliced(60, 36),
             recordBytes("ichi", 30) + recordBytes("kei", 25) + recordBytes("ni", 20));
}

// Escape is just a key: the window stays open and writes nothing.
void TestForm3::escapeKeepsWindowOpen()
{
    Module1::konkai = 3;
    const bool closed = fileWhile(*m_world, [&](Form3& window) {
        // Escape goes to the box first and then to the window itself, so neither route may close
        // it.
        QTest::keyClick(window.findChild<QLineEdit*>("Text1"), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
    });
    // The callback left the window open on purpose, so false is the expected result here.
    QVERIFY(!closed);
    QCOMPARE(readFile(m_world->programFile()).size(), 0);
}

// Closing a filing window from its title bar closes the file without writing; the next load
// opens and reads it again.
void TestForm3::titleBarCloseWritesNothing()
{
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    Module1::konkai = 25;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "kei");
        QVERIFY(fileNumber1().isOpen());
        window.close();
    }));
    QVERIFY(!fileNumber1().isOpen());
    QCOMPARE(readFile(m_world->programFile()), rangeOneFile());
    // The score enters the run record when the window loads, and closing without saving does not
    // take it back.
    QCOMPARE(Module1::kiroku[1][0], 25); // the run record stands

    Module1::konkai = 0;
    Form3::showViewing(m_world->services, nullptr);
    QVERIFY(Form3Testing::openViewingWindow());
    QVERIFY(fileNumber1().isOpen());
    // Filing 25 had moved "ni" down to the third row in memory. Seeing it second again proves that
    // the list came from the file and not from the abandoned filing.
    QCOMPARE(caption(Form3Testing::openViewingWindow(), "namae(1)"), QStringLiteral("ni        "));
}

// A second list command while the list is open only brings it to the front: nothing re-read.
void TestForm3::viewingTwiceGivesOneWindow()
{
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    Form3::showViewing(m_world->services, nullptr);
    Form3* first = Form3Testing::openViewingWindow();
    QVERIFY(first);

    // Changing the range makes a re-read detectable: a second load would show range 2's caption
    // and zeros instead of range 1's.
    Module1::hani = 2;
    Form3::showViewing(m_world->services, nullptr);
    QCOMPARE(Form3Testing::openViewingWindow(), first);
    QCOMPARE(caption(first, "enz0"), QStringLiteral("１～５"));
    QCOMPARE(caption(first, "jikan(0)"), QStringLiteral("30"));
    int ranking = 0;
    // Counts only visible windows, so one that was closed but not yet deleted does not matter.
    for (QWidget* widget : QApplication::topLevelWidgets())
        ranking += qobject_cast<Form3*>(widget) && widget->isVisible() ? 1 : 0;
    QCOMPARE(ranking, 1);

    first->close();
    QVERIFY(!Form3Testing::openViewingWindow());
    QVERIFY(!fileNumber1().isOpen());
}

// Filing while the list is open closes the list first (nothing written) and then files.
void TestForm3::filingClosesViewingWindow()
{
    writeFile(m_world->programFile(), rangeOneFile());
    Module1::hani = 1;
    Form3::showViewing(m_world->services, nullptr);
    // QPointer turns null if the window is deleted, so the check inside the callback works whether
    // closing destroys the window or only hides it.
    QPointer<Form3> viewing = Form3Testing::openViewingWindow();
    QVERIFY(viewing);

    Module1::konkai = 40;
    QVERIFY(fileWhile(*m_world, [&](Form3& window) {
        QVERIFY(&window != viewing);
        QVERIFY(!Form3Testing::openViewingWindow());
        QVERIFY(!viewing || !viewing->isVisible());
        QCOMPARE(caption(&window, "namae(0)"), QStringLiteral("ここです！"));
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "top");
        // Uses Key_Enter where enterSavesAndCloses uses Key_Return, so both keys are shown to
        // save.
        QTest::keyClick(window.findChild<QLineEdit*>("Text1"), Qt::Key_Enter);
    }));
    const QByteArray file = readFile(m_world->programFile());
    QCOMPARE(file.size(), 900);
    QCOMPARE(file.sliced(60, 24), recordBytes("top", 40) + recordBytes("ichi", 30));
}

// Supplies main() with the application object the widgets need and runs every private slot that is
// a test. The .moc include must follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
