// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "gothic.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "testing.h"

#include <QAction>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class TestForm1Layout : public QObject
{
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void lines_data();
    void lines();
    void window();
    void stacking();
    void tabOrder();
    void menus();
};

namespace
{
QString colourName(const QWidget* w, QPalette::ColorRole role)
{
    return w->palette().color(role).name(QColor::HexRgb).toUpper();
}
} // namespace

void TestForm1Layout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // c centred, a sizes itself, h hidden, d disabled, f made with the first formula asked for
    QTest::addColumn<QString>("traits");

    const QString client = QStringLiteral("client");
    const QString frame = QStringLiteral("Frame1(0)");
    const QString black = QStringLiteral("#000000");
    auto row = [](const QString& name, const QString& parent, const QString& caption, QRect twips,
                  const QString& back, const QString& fore, double points, bool bold,
                  const QString& traits) {
        QTest::newRow(qPrintable(name))
            << name << parent << caption << twips << back << fore << points << bold << traits;
    };
    row("helpyo", client, "説明", {1320, 1560, 855, 495}, "", "", 13.5, false, "");
    row("tokutenyo", client, "得点", {120, 4680, 2655, 1215}, "", "", 48, false, "");
    row("Frame1(0)", client, "ｘとｙの関係は？", {2880, 2160, 5655, 2775}, "#FF8000", "#0000C0",
        20.25, true, "");
    row("Command5", client, "終了", {7200, 5280, 1335, 615}, "", "", 18, true, "");
    row("Command3", client, "ｘの値：－２～２", {4920, 5400, 2175, 495}, "", "", 12, false, "");
    row("Command1", client, "スタート", {2880, 5040, 1935, 855}, "", "", 21.75, true, "");
    for (int i = 0; i < 10; ++i)
        row(QStringLiteral("mondai(%1)").arg(i), client, "",
            {3120 + 1080 * (i % 5), i < 5 ? 360 : 1320, 1095, 735}, "#0000FF", "#FFFFFF", 27.75,
            true, "c");
    row("Label4", client, "", {3120, 1080, 5415, 255}, "#0000FF", black, 13.5, false, "");
    row("Label3", client, "", {3120, 120, 5415, 255}, "#0000FF", black, 13.5, false, "");
    row("Label2", client, "ｙ", {2280, 1080, 855, 975}, "#0000FF", "#FFFFFF", 48, true, "c");
    row("Label1", client, "ｘ", {2280, 120, 855, 975}, "#0000FF", "#FFFFFF", 48, true, "c");
    row("monbang", client, "番  号", {1320, 120, 825, 285}, "#FF0000", "#0000FF", 14.25, true, "a");
    row("tokuten", client, "点", {120, 2160, 2655, 2415}, "#004000", "#00FF00", 120, true, "");
    for (int k = 0; k < 5; ++k) {
        row(QStringLiteral("bango(%1)").arg(k), client, QString::number(k + 1),
            {120, 120 + 360 * k, 255, 375}, "#000080", "#FFFFFF", 20.25, true, "");
        row(QStringLiteral("sikiyo(%1)").arg(k), client, "", {480, 120 + 360 * k, 735, 375},
            "#FFFF00", black, 15.75, true, "");
    }
    row("TextA2", frame, "", {1800, 1680, 855, 495}, "", "", 18, false, "hf");
    row("TextB", frame, "", {3000, 2040, 615, 495}, "", "", 18, false, "hf");
    row("TextA1", frame, "", {1920, 2040, 615, 495}, "", "", 18, false, "hf");
    row("kotae(3)", frame, "ｙはｘの２乗に比例", {3000, 1080, 2415, 495}, "", "", 13.5, false,
        "hd");
    row("kotae(2)", frame, "ｙはｘの一次関数", {360, 1080, 2415, 495}, "", "", 13.5, false, "hd");
    row("kotae(1)", frame, "ｙはｘに反比例", {3000, 480, 2415, 495}, "", "", 13.5, false, "d");
    row("kotae(0)", frame, "ｙはｘに比例", {360, 480, 2415, 495}, "", "", 13.5, false, "d");
    row("enter", frame, "\u3000数を入れたらＥｎｔｅｒキーを押してください。",
        {3720, 1800, 1695, 735}, "#0000FF", "#FFFFFF", 12, true, "h");
    row("La2", frame, "2", {2880, 1920, 135, 255}, "#FF8000", "#FFFF00", 12, true, "h");
    row("LaX2", frame, "x", {2040, 2160, 255, 495}, "#FF8000", "#FFFF00", 24, true, "ah");
    row("LaX1", frame, "x", {2640, 1920, 225, 495}, "#FF8000", "#FFFF00", 24, false, "ah");
    row("LaY", frame, "y =", {1080, 2040, 735, 495}, "#FF8000", "#FFFF00", 24, true, "h");
}

// Every control of the question window after load (the formula boxes once the first formula has
// made them) has its designed name, parent, caption, place, size, colours, font, alignment,
// visibility and enabled state.
void TestForm1Layout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QString, back);
    QFETCH(QString, fore);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, traits);

    Form1Fixture f;
    if (traits.contains('f')) {
        // Made with the first formula; the next question hides it again.
        QVERIFY(!f.control(name));
        f.askFormula();
        f.pushQuestion(0, 2);
        f.control<QLineEdit>(QStringLiteral("TextA1"))->setText(QStringLiteral("2"));
        f.testing().TextA1_KeyPress(13);
        QCOMPARE(f.testing().fields().kaisu, 2);
    }
    QWidget* w = f.control(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), parent);

    QString text;
    if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        text = box->title();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        text = edit->text();
    QCOMPARE(text, caption);

    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(w->pos(), pixels.topLeft());
    if (traits.contains('a')) {
        // A hidden label that sizes itself keeps its box until it is shown: measuring its
        // caption would load a font the start-up does not draw with.
        if (traits.contains('h'))
            QCOMPARE(w->size(), pixels.size());
        // Once shown it grows or shrinks to fit its caption on one line.
        f.form->show();
        w->show();
        QVERIFY(w->isVisible());
        QCOMPARE(w->size(), w->sizeHint());
        QVERIFY(w->width() >= w->fontMetrics().horizontalAdvance(caption));
        QVERIFY(w->height() >= w->fontMetrics().height());
        w->setHidden(traits.contains('h'));
    } else {
        QCOMPARE(w->size(), pixels.size());
    }

    if (!back.isEmpty()) {
        QVERIFY(w->autoFillBackground());
        QCOMPARE(colourName(w, QPalette::Window), back);
    }
    if (!fore.isEmpty())
        QCOMPARE(colourName(w, QPalette::WindowText), fore);
    if (qobject_cast<QLineEdit*>(w)) {
        // A blank colour is the platform's: its text on its background, not the frame's colours.
        const QPalette standard = QApplication::palette(w);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
            QCOMPARE(colourName(w, role), standard.color(role).name(QColor::HexRgb).toUpper());
    }

    // The designed size, as the program's font makes it up on this machine.
    QCOMPARE(w->font(), uiFont(points, bold));
    QCOMPARE(w->font().bold(), bold);
    const QString resolved = QFontInfo(w->font()).family();
    QVERIFY2(gothicNames().contains(resolved), qPrintable(resolved));

    if (auto* label = qobject_cast<QLabel*>(w)) {
        const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
        QCOMPARE(horizontal, traits.contains('c') ? Qt::AlignHCenter : Qt::AlignLeft);
        QCOMPARE(label->wordWrap(), !traits.contains('a'));
    }
    QCOMPARE(w->isHidden(), traits.contains('h'));
    QCOMPARE(w->isEnabled(), !traits.contains('d'));
}

void TestForm1Layout::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QLine>("twips");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("Line2") << "Line2"
                           << "client" << QLine(3120, 120, 3120, 2040) << "#FFFFFF" << false;
    QTest::newRow("Line1") << "Line1"
                           << "client" << QLine(2280, 1200, 8520, 1200) << "#FFFFFF" << false;
    QTest::newRow("Line3") << "Line3"
                           << "Frame1(0)" << QLine(1800, 2280, 2640, 2280) << "#FFFF00" << true;
}

// The three lines run between their designed end points, 5 pixels wide, in their colours.
void TestForm1Layout::lines()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QLine, twips);
    QFETCH(QString, colour);
    QFETCH(bool, hidden);
    Form1Fixture f;
    auto* line = f.control<LineShape>(name);
    QVERIFY(line);
    QCOMPARE(line->parentWidget()->objectName(), parent);
    QCOMPARE(line->line(),
             QLine(twips.x1() / 15, twips.y1() / 15, twips.x2() / 15, twips.y2() / 15));
    QCOMPARE(line->penWidth(), 5);
    QCOMPARE(line->colour().name().toUpper(), colour);
    QCOMPARE(line->isHidden(), hidden);
    QVERIFY(line->geometry().contains(line->line().p1()));
    QVERIFY(line->geometry().contains(line->line().p2()));
}

// The window carries the title, a fixed 580 × 401 client area in green and the window font, its
// timer stands still, and it asks nothing of the random generator but one seeding.
void TestForm1Layout::window()
{
    Form1Fixture f;
    QCOMPARE(f.form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("比例・反比例ゲーム"));
    QWidget* client = f.control(QStringLiteral("client"));
    QCOMPARE(client->size(), QSize(580, 401));
    QCOMPARE(colourName(client, QPalette::Window), QStringLiteral("#008000"));
    QCOMPARE(f.form->font(), uiFont(13.5));
    QCOMPARE(f.form->minimumSize(), f.form->maximumSize());
    QCOMPARE(f.testing().Timer1()->objectName(), QStringLiteral("Timer1"));
    QCOMPARE(f.testing().Timer1()->timerType(), Qt::PreciseTimer);
    QVERIFY(!f.timerRunning());
    QCOMPARE(f.random.seeds, 1);
    QVERIFY(f.dialogs.shown.isEmpty());
}

// Labels and lines stack in their designed order, and every button, text box and the frame lies
// above them.
void TestForm1Layout::stacking()
{
    Form1Fixture f;
    f.askFormula(); // which makes the formula boxes
    auto order = [](QWidget* parent) {
        QStringList names;
        for (QObject* child : parent->children())
            if (child->isWidgetType())
                names.prepend(child->objectName()); // topmost first
        return names;
    };
    QStringList expected{"helpyo",   "tokutenyo", "Frame1(0)", "Command5",
                         "Command3", "Command1",  "Line2"};
    for (int i = 9; i >= 2; --i)
        expected << QStringLiteral("mondai(%1)").arg(i);
    expected << "Line1"
             << "Label4"
             << "Label3"
             << "Label2"
             << "Label1"
             << "mondai(1)"
             << "monbang"
             << "mondai(0)"
             << "tokuten";
    for (int k = 4; k >= 0; --k)
        expected << QStringLiteral("bango(%1)").arg(k);
    for (int k = 4; k >= 0; --k)
        expected << QStringLiteral("sikiyo(%1)").arg(k);
    QCOMPARE(order(f.control(QStringLiteral("client"))), expected);

    QStringList frame = order(f.control(QStringLiteral("Frame1(0)")));
    const QStringList heavy{"TextA2",   "TextB",    "TextA1",  "kotae(3)",
                            "kotae(2)", "kotae(1)", "kotae(0)"};
    const QStringList light{"enter", "La2", "Line3", "LaX2", "LaX1", "LaY"};
    QCOMPARE(QSet<QString>(frame.begin(), frame.begin() + heavy.size()),
             QSet<QString>(heavy.begin(), heavy.end()));
    QCOMPARE(frame.mid(heavy.size()), light);
}

// Tab moves through the buttons and boxes in the designed order, starting at Start, which has the
// focus when the window is shown.
void TestForm1Layout::tabOrder()
{
    Form1Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QCOMPARE(QApplication::focusWidget(), f.control(QStringLiteral("Command1")));
    // The formula boxes join the chain when the first formula makes them.
    f.askFormula();

    QStringList chain;
    QWidget* w = f.control(QStringLiteral("Command1"));
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.control(QStringLiteral("Command1")));
    QCOMPARE(chain,
             (QStringList{"Command1", "Command3", "Command5", "tokutenyo", "helpyo", "kotae(0)",
                          "kotae(1)", "kotae(2)", "kotae(3)", "TextA1", "TextB", "TextA2"}));
    for (const char* name : {"mondai(0)", "tokuten", "sikiyo(0)", "monbang", "enter"})
        QCOMPARE(f.control(QLatin1String(name))->focusPolicy(), Qt::NoFocus);
}

// The menu bar holds the three menus and their items in order, without shortcuts, with the check
// mark only on the first x range after load.
void TestForm1Layout::menus()
{
    Form1Fixture f;
    QStringList layout;
    for (QAction* menuAction : f.form->menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        QVERIFY(menu);
        QString line = menu->objectName() + ' ' + menu->title() + ':';
        for (QAction* item : menu->actions()) {
            line += ' ' + item->objectName() + (item->isSeparator() ? "" : '=' + item->text());
            if (item->isChecked())
                line += QLatin1Char('*');
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(item->isEnabled());
            QVERIFY(item->isVisible());
        }
        layout << line;
    }
    QCOMPARE(layout, (QStringList{"m1 ゲーム: m1a=スタート s1 m1c=一覧 s2 m1d=終了",
                                  "m4 ｘの値: en(0)=－２～２* en(1)=１～５ en(2)=－５～－１ "
                                  "en(3)=ランダム",
                                  "m5 ヘルプ: m5c=説明"}));
}

QTEST_MAIN(TestForm1Layout)
#include "tst_form1layout.moc"
