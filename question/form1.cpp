// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "game/module1.h"
#include "game/services.h"
#include "game/texts.h"
#include "help/form2.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/int16.h"
#include "platform/menubarkeys.h"
#include "platform/numberforms.h"
#include "platform/randomsource.h"
#include "platform/windowactivation.h"
#include "ranking/form3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace
{

const QString markRight = QStringLiteral("○");
const QString markWrong = QStringLiteral("×");
const QString rangeButtonCaption = QStringLiteral("ｘの値：");
constexpr int enterKey = 13;
constexpr int millisecondsPerPoint = 2000;

QFont windowFont()
{
    return uiFont(13.5);
}

// A label that names no text colour is drawn in black, as the system's text colour was.
constexpr DesignColour black = 0x000000;

// The window's client area, from the bottom of the stack up: buttons and the frame lie above
// every label and line.
std::span<const ControlRow> clientControls()
{
    using enum ControlKind;
    // clang-format off
    static const ControlRow rows[] = {
        // name, kind, caption, twips, back, text, font, traits, tab, line width
        {"sikiyo(0)", Label, u"", {480, 120, 735, 375}, 0xFFFF00, black, {15.75, true}, Plain, 3},
        {"sikiyo(1)", Label, u"", {480, 480, 735, 375}, 0xFFFF00, black, {15.75, true}, Plain, 4},
        {"sikiyo(2)", Label, u"", {480, 840, 735, 375}, 0xFFFF00, black, {15.75, true}, Plain, 5},
        {"sikiyo(3)", Label, u"", {480, 1200, 735, 375}, 0xFFFF00, black, {15.75, true}, Plain, 6},
        {"sikiyo(4)", Label, u"", {480, 1560, 735, 375}, 0xFFFF00, black, {15.75, true}, Plain, 7},
        {"bango(0)", Label, u"1", {120, 120, 255, 375}, 0x000080, 0xFFFFFF, {20.25, true}, Plain, 8},
        {"bango(1)", Label, u"2", {120, 480, 255, 375}, 0x000080, 0xFFFFFF, {20.25, true}, Plain, 9},
        {"bango(2)", Label, u"3", {120, 840, 255, 375}, 0x000080, 0xFFFFFF, {20.25, true}, Plain, 10},
        {"bango(3)", Label, u"4", {120, 1200, 255, 375}, 0x000080, 0xFFFFFF, {20.25, true}, Plain, 11},
        {"bango(4)", Label, u"5", {120, 1560, 255, 375}, 0x000080, 0xFFFFFF, {20.25, true}, Plain, 12},
        {"tokuten", Label, u"点", {120, 2160, 2655, 2415}, 0x004000, 0x00FF00, {120, true}, Plain, 13},
        {"mondai(0)", Label, u"", {3120, 360, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 14},
        {"monbang", Label, u"番  号", {1320, 120, 825, 285}, 0xFF0000, 0x0000FF, {14.25, true}, SizesItself, 15},
        {"mondai(1)", Label, u"", {4200, 360, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 23},
        {"Label1", Label, u"ｘ", {2280, 120, 855, 975}, 0x0000FF, 0xFFFFFF, {48, true}, Centred, 24},
        {"Label2", Label, u"ｙ", {2280, 1080, 855, 975}, 0x0000FF, 0xFFFFFF, {48, true}, Centred, 25},
        {"Label3", Label, u"", {3120, 120, 5415, 255}, 0x0000FF, black, {}, Plain, 26},
        {"Label4", Label, u"", {3120, 1080, 5415, 255}, 0x0000FF, black, {}, Plain, 27},
        {"Line1", Line, u"", {2280, 1200, 8520, 1200}, platformColour, 0xFFFFFF, {}, Plain, -1, 5},
        {"mondai(2)", Label, u"", {5280, 360, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 28},
        {"mondai(3)", Label, u"", {6360, 360, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 29},
        {"mondai(4)", Label, u"", {7440, 360, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 30},
        {"mondai(5)", Label, u"", {3120, 1320, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 31},
        {"mondai(6)", Label, u"", {4200, 1320, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 32},
        {"mondai(7)", Label, u"", {5280, 1320, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 33},
        {"mondai(8)", Label, u"", {6360, 1320, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 34},
        {"mondai(9)", Label, u"", {7440, 1320, 1095, 735}, 0x0000FF, 0xFFFFFF, {27.75, true}, Centred, 35},
        {"Line2", Line, u"", {3120, 120, 3120, 2040}, platformColour, 0xFFFFFF, {}, Plain, -1, 5},
        {"Command1", Button, u"スタート", {2880, 5040, 1935, 855}, platformColour, platformColour, {21.75, true}, Plain, 0},
        {"Command3", Button, u"ｘの値の表示・変更", {4920, 5400, 2175, 495}, platformColour, platformColour, {12}, Plain, 1},
        {"Command5", Button, u"終了", {7200, 5280, 1335, 615}, platformColour, platformColour, {18, true}, Plain, 2},
        {"Frame1(0)", Frame, u"ｘとｙの関係は？", {2880, 2160, 5655, 2775}, 0xFF8000, 0x0000C0, {20.25, true}, Plain, 16},
        {"tokutenyo", Button, u"得点", {120, 4680, 2655, 1215}, platformColour, platformColour, {48}, Plain, 17},
        {"helpyo", Button, u"説明", {1320, 1560, 855, 495}, platformColour, platformColour, {}, Plain, 18},
    };
    // clang-format on
    return rows;
}

// Inside Frame1(0), in twips of the frame, from the bottom of the stack up.
std::span<const ControlRow> frameControls()
{
    using enum ControlKind;
    // clang-format off
    static const ControlRow rows[] = {
        {"LaY", Label, u"y =", {1080, 2040, 735, 495}, 0xFF8000, 0xFFFF00, {24, true}, Plain, 36},
        {"LaX1", Label, u"x", {2640, 1920, 225, 495}, 0xFF8000, 0xFFFF00, {24}, SizesItself, 38},
        {"LaX2", Label, u"x", {2040, 2160, 255, 495}, 0xFF8000, 0xFFFF00, {24, true}, SizesItself, 41},
        {"Line3", Line, u"", {1800, 2280, 2640, 2280}, platformColour, 0xFFFF00, {}, Plain, -1, 5},
        {"La2", Label, u"2", {2880, 1920, 135, 255}, 0xFF8000, 0xFFFF00, {12, true}, Plain, 42},
        {"enter", Label, u"\u3000数を入れたらＥｎｔｅｒキーを押してください。", {3720, 1800, 1695, 735}, 0x0000FF, 0xFFFFFF, {12, true}, Plain, 43},
        {"kotae(0)", Button, u"ｙはｘに比例", {360, 480, 2415, 495}, platformColour, platformColour, {}, Plain, 19},
        {"kotae(1)", Button, u"ｙはｘに反比例", {3000, 480, 2415, 495}, platformColour, platformColour, {}, Plain, 20},
        {"kotae(2)", Button, u"ｙはｘの一次関数", {360, 1080, 2415, 495}, platformColour, platformColour, {}, Plain, 21},
        {"kotae(3)", Button, u"ｙはｘの２乗に比例", {3000, 1080, 2415, 495}, platformColour, platformColour, {}, Plain, 22},
    };
    // clang-format on
    return rows;
}

// Inside Frame1(0) too, above its other controls; made with the first formula asked for.
std::span<const ControlRow> formulaBoxes()
{
    using enum ControlKind;
    // clang-format off
    static const ControlRow rows[] = {
        {"TextA1", TextBox, u"", {1920, 2040, 615, 495}, platformColour, platformColour, {18}, Plain, 37},
        {"TextB", TextBox, u"", {3000, 2040, 615, 495}, platformColour, platformColour, {18}, Plain, 39},
        {"TextA2", TextBox, u"", {1800, 1680, 855, 495}, platformColour, platformColour, {18}, Plain, 40},
    };
    // clang-format on
    return rows;
}

} // namespace

Form1::Form1(Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services),
      m_builder(windowFont(), FormBuilder::Captions::Wrap), m_questionShown(services.clock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::programTitle());
    setFont(windowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsToPixels(8700), twipsToPixels(6015));
    setColours(client, QColor(0x00, 0x80, 0x00));
    setCentralWidget(client);
    m_builder.build(client, clientControls());
    Frame1 = m_builder.made<QGroupBox>(u"Frame1(0)");
    m_builder.build(Frame1, frameControls());

    Command1 = m_builder.made<QPushButton>(u"Command1");
    Command3 = m_builder.made<QPushButton>(u"Command3");
    Command5 = m_builder.made<QPushButton>(u"Command5");
    tokutenyo = m_builder.made<QPushButton>(u"tokutenyo");
    helpyo = m_builder.made<QPushButton>(u"helpyo");
    for (int i = 0; i < questionsPerGame; ++i)
        sikiyo[i] = m_builder.made<Label>(elementName(u"sikiyo", i));
    for (int i = 0; i < 2 * tableSize; ++i)
        mondai[i] = m_builder.made<Label>(elementName(u"mondai", i));
    monbang = m_builder.made<Label>(u"monbang");
    tokuten = m_builder.made<Label>(u"tokuten");
    LaY = m_builder.made<Label>(u"LaY");
    LaX1 = m_builder.made<Label>(u"LaX1");
    LaX2 = m_builder.made<Label>(u"LaX2");
    La2 = m_builder.made<Label>(u"La2");
    enter = m_builder.made<Label>(u"enter");
    Line3 = m_builder.made<LineShape>(u"Line3");
    for (int i = 0; i < int(kotae.size()); ++i) {
        kotae[i] = m_builder.made<CommandButton>(elementName(u"kotae", i));
        kotae[i]->setQuietPeriod(&m_questionShown);
        connect(kotae[i], &QPushButton::clicked, this, [this, i] { kotae_Click(i); });
    }
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(tokutenyo, &QPushButton::clicked, this, &Form1::tokutenyo_Click);
    connect(helpyo, &QPushButton::clicked, this, &Form1::helpyo_Click);

    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Nothing lays the window out again: no resize border, no maximize.
    setWindowFlags(fixedSizeWindow);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    // Only the help and ranking windows take the activation away; a menu, a tooltip or a message
    // box leaves it with this window.
    auto* activation = new ActivationWatcher(this, [](const QWidget* window) {
        return qobject_cast<const Form2*>(window) || qobject_cast<const Form3*>(window);
    });
    connect(activation, &ActivationWatcher::returned, this, &Form1::Form_Activate);

    Form_Load();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Command1->setFocus();
}

// The formula boxes are made when the first formula is asked for, not with the window: a line
// edit lays its text out as it is made, in two fonts that nothing else of the start-up draws with.
void Form1::makeTextBoxes()
{
    if (TextA1)
        return;
    m_builder.build(Frame1, formulaBoxes());
    TextA1 = m_builder.made<QLineEdit>(u"TextA1");
    TextB = m_builder.made<QLineEdit>(u"TextB");
    TextA2 = m_builder.made<QLineEdit>(u"TextA2");
    // Named for what they take; unnamed, a screen reader would give them the frame's caption.
    const QString constantA = QStringLiteral("比例定数 a");
    TextA1->setAccessibleName(constantA);
    TextA2->setAccessibleName(constantA);
    TextB->setAccessibleName(QStringLiteral("定数 b"));
    TextA1->installEventFilter(this);
    TextA2->installEventFilter(this);
    for (QLineEdit* box : {TextA1, TextB, TextA2})
        box->hide();
}

void Form1::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFont(windowFont());
    auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->setFont(windowFont());
        return menu;
    };
    auto addItem = [&](QMenu* menu, const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    auto addSeparator = [&](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* m1 = addMenu("m1", QStringLiteral("ゲーム"));
    connect(addItem(m1, QStringLiteral("m1a"), QStringLiteral("スタート")), &QAction::triggered,
            this, &Form1::m1a_Click);
    addSeparator(m1, "s1");
    connect(addItem(m1, QStringLiteral("m1c"), QStringLiteral("一覧")), &QAction::triggered, this,
            &Form1::m1c_Click);
    addSeparator(m1, "s2");
    connect(addItem(m1, QStringLiteral("m1d"), QStringLiteral("終了")), &QAction::triggered, this,
            &Form1::m1d_Click);

    QMenu* m4 = addMenu("m4", QStringLiteral("ｘの値"));
    for (int i = 0; i < Module1::rangeCount; ++i) {
        en[i] = addItem(m4, elementName(u"en", i), Texts::rangeNames()[i]);
        en[i]->setCheckable(true);
        connect(en[i], &QAction::triggered, this, [this, i] { en_Click(i); });
    }

    QMenu* m5 = addMenu("m5", QStringLiteral("ヘルプ"));
    connect(addItem(m5, QStringLiteral("m5c"), QStringLiteral("説明")), &QAction::triggered, this,
            &Form1::m5c_Click);
    reachMenuBarByKeys(bar);
}

void Form1::Form_Load()
{
    setTimerInterval(0);
    m_services.random.seedFromClock();
    m_fields.hanimei = Texts::rangeNames();
    m_fields.xhyo = initialXTable();
    kotae[2]->hide();
    kotae[3]->hide();
    for (QPushButton* button : kotae)
        button->setEnabled(false);
    en[0]->setChecked(true);
    Module1::hani = 0;
    Command3->setText(rangeButtonCaption + m_fields.hanimei[0]);
    sikikesi();
}

void Form1::Form_Activate()
{
    // The exit's closing of the windows hands the activation back once more, after the end.
    if (m_exiting)
        return;
    m_services.dialogs.messageBox(
        this, QStringLiteral("「スタート」ボタンをクリックすると，始まります。"),
        QStringLiteral("スタート"), MessageStyle::Exclamation, {});
}

void Form1::sikikesi()
{
    // setText drops the box's undo history, clear() would add to it: over a run the history
    // would grow with every question, and Ctrl+Z would bring back an earlier question's answer.
    m_formulaBox = nullptr;
    if (TextA1) {
        for (QLineEdit* box : {TextA1, TextA2, TextB}) {
            box->setText(QString());
            box->hide();
        }
    }
    LaY->hide();
    LaX1->hide();
    LaX2->hide();
    Line3->hide();
    La2->hide();
    enter->hide();
}

void Form1::setTimerInterval(int milliseconds)
{
    // An interval of 0 stops the countdown; any other (re)starts it, the first tick one
    // interval later.
    if (milliseconds == 0)
        Timer1->stop();
    else
        Timer1->start(milliseconds);
}

void Form1::mondaisaku()
{
    for (QPushButton* button : kotae)
        button->setEnabled(true);
    m_fields.tensu = 10;
    tokuten->setCaption(spacedForm(m_fields.tensu).right(2));
    setTimerInterval(millisecondsPerPoint);
    // A second click or Enter right after the one that brought this question up is not an
    // answer to it: no pupil has read it yet.
    m_questionShown.start();
    m_fields.kaisu = toInt16(m_fields.kaisu + 1);
    monbang->setCaption(QStringLiteral("第") + spacedForm(m_fields.kaisu) + QStringLiteral("問"));

    const qint16 range = Module1::hani;
    const DrawnQuestion question = drawQuestion(m_services.random, range, m_fields.xhyo);
    m_fields.syurui = question.kind;
    m_fields.keisuA = question.a;
    for (int i = 0; i < tableSize; ++i) {
        const qint16 x = m_fields.xhyo[range][i];
        mondai[i]->setCaption(spacedForm(x));
        mondai[i + tableSize]->setCaption(yCaption(question, x));
    }
}

Label* Form1::currentMark() const
{
    return sikiyo.at(static_cast<std::size_t>(m_fields.kaisu - 1));
}

void Form1::Timer1_Timer()
{
    m_fields.tensu = toInt16(m_fields.tensu - 1);
    if (m_fields.tensu != -1) {
        tokuten->setCaption(spacedForm(m_fields.tensu));
        return;
    }
    currentMark()->setCaption(markWrong);
    m_services.dialogs.beep();
    setTimerInterval(0);
    if (m_fields.kaisu == questionsPerGame)
        endOfGame(Ending::TimeOut);
    else
        mondaisaku();
}

void Form1::kotae_Click(int index)
{
    setTimerInterval(0);
    m_services.dialogs.beep();
    if (index != m_fields.syurui) {
        currentMark()->setCaption(markWrong);
        if (m_fields.kaisu == questionsPerGame) {
            endOfGame(Ending::Answer);
        } else {
            sikikesi();
            mondaisaku();
        }
        return;
    }

    currentMark()->setCaption(markRight);
    const double total = numericPrefix(tokutenyo->text()) + numericPrefix(tokuten->text());
    tokutenyo->setText(spacedForm(total));
    makeTextBoxes();
    LaY->show();
    if (index == 0) {
        LaX1->show();
        TextA1->show();
        m_formulaBox = TextA1;
    } else {
        LaX2->show();
        TextA2->show();
        Line3->show();
        m_formulaBox = TextA2;
    }
    m_formulaBox->setFocus();
    for (QPushButton* button : kotae)
        button->setEnabled(false);
    enter->show();
}

void Form1::TextA1_KeyPress(int keyAscii)
{
    makeTextBoxes();
    formulaEntered(TextA1, keyAscii);
}

void Form1::TextA2_KeyPress(int keyAscii)
{
    makeTextBoxes();
    formulaEntered(TextA2, keyAscii);
}

void Form1::formulaEntered(QLineEdit* box, int keyAscii)
{
    if (keyAscii != enterKey)
        return;
    m_formulaBox = nullptr;
    const double value = numericPrefix(box->text());
    Label* mark = currentMark();
    const bool right = value == m_fields.keisuA && mark->text() == markRight;
    mark->setCaption(mark->text() + (right ? markRight : markWrong));
    // The box that had the focus goes. Left alone, the focus would fall on Start, where the next
    // Space of a keyboard player would throw the game away; so it goes to the next question's
    // first answer, and after the last question to Start (the end of the game sees to that).
    if (m_fields.kaisu == questionsPerGame) {
        endOfGame(Ending::Answer);
    } else {
        sikikesi();
        mondaisaku();
        kotae[0]->setFocus();
    }
}

void Form1::endOfGame(Ending ending)
{
    // The total is always whole; nearbyint rounds halves to even like the 16-bit conversion.
    Module1::konkai =
        toInt16(static_cast<long long>(std::nearbyint(numericPrefix(tokutenyo->text()))));
    // A pick after the game has ended reaches this step again: the window shows the total, but
    // the score is already filed.
    if (m_scoreFiled)
        Module1::sumi = 1;
    m_scoreFiled = true;
    // Whichever way the game ended, the focus waits on Start when the windows of its end have
    // gone: on an answer button one spare Enter would end the game again.
    Command1->setFocus();
    Form3::showFiling(m_services, this, [this, ending] {
        // The program's exit closes the filing window too; nothing of the game follows then.
        if (ending != Ending::Answer || m_exiting)
            return;
        m_services.dialogs.messageBox(
            this, QStringLiteral("再スタートは，\r「スタート」ボタンをクリック!!"),
            QStringLiteral("再スタート"), MessageStyle::Exclamation,
            [this](MessageAnswer) { sikikesi(); });
    });
}

void Form1::Command1_Click()
{
    for (Label* mark : sikiyo)
        mark->setCaption(QString());
    m_fields.kaisu = 0;
    Module1::sumi = 0;
    m_scoreFiled = false;
    tokutenyo->setText(spacedForm(0));
    sikikesi();
    mondaisaku();
}

void Form1::m1a_Click()
{
    Command1_Click();
}

void Form1::showRange(qint16 range)
{
    m_services.dialogs.messageBox(
        this,
        QStringLiteral("ｘの値を ") + m_fields.hanimei[range] +
            QStringLiteral(" の範囲にします。\r「スタート」ボタンをクリックしてください。"),
        QStringLiteral("ｘの値の変更"), MessageStyle::Exclamation, {});
}

void Form1::Command3_Click()
{
    setTimerInterval(0);
    for (QAction* item : en)
        item->setChecked(false);
    qint16 range = toInt16(Module1::hani + 1);
    if (range == Module1::rangeCount)
        range = 0;
    Module1::hani = range;
    en[range]->setChecked(true);
    Command3->setText(rangeButtonCaption + m_fields.hanimei[range]);
    showRange(range);
}

void Form1::en_Click(int index)
{
    for (QAction* item : en)
        item->setChecked(false);
    en.at(static_cast<std::size_t>(index))->setChecked(true);
    if (index == Module1::hani)
        return;
    Module1::hani = toInt16(index);
    Command3->setText(rangeButtonCaption + m_fields.hanimei[index]);
    showRange(Module1::hani);
}

void Form1::Command5_Click()
{
    // Ends the program at once: every window closes (a ranking window closes its file unwritten)
    // and nothing is saved.
    m_exiting = true;
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Form1::m1d_Click()
{
    Command5_Click();
}

void Form1::m1c_Click()
{
    Module1::konkai = 0;
    Form3::showViewing(m_services, this);
}

void Form1::tokutenyo_Click()
{
    m1c_Click();
}

void Form1::helpyo_Click()
{
    Form2::showHelp(this);
}

void Form1::m5c_Click()
{
    helpyo_Click();
}

void Form1::changeEvent(QEvent* event)
{
    // Back from a detour during a formula entry (the list, the help, a message): the constant
    // and Enter that follow are for the formula, not for the button that began the detour.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_formulaBox)
        m_formulaBox->setFocus();
    QMainWindow::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the window through its frame ends the program, as the exit command does.
    if (!m_exiting)
        Command5_Click();
    event->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key) && pressesNow(key)) {
            if (watched == TextA1)
                TextA1_KeyPress(enterKey);
            else if (watched == TextA2)
                TextA2_KeyPress(enterKey);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
