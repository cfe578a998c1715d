// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "game/module1.h"
#include "game/services.h"
#include "help/form2.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/int16.h"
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

const QString programTitle = QStringLiteral("比例・反比例ゲーム");
const QString markRight = QStringLiteral("○");
const QString markWrong = QStringLiteral("×");
constexpr int enterKey = 13;
constexpr int questionsPerGame = 5;
constexpr int secondsPerPoint = 2000;

QFont windowFont()
{
    return uiFont(13.5);
}

QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

CommandButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry, const QFont& font)
{
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(uiFont(18));
    // The frame's text colour is for its caption; the boxes keep the platform's own colours.
    QPalette palette = box->palette();
    const QPalette standard = QApplication::palette(box);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
            palette.setColor(group, role, standard.color(group, role));
    box->setPalette(palette);
    return box;
}

const QColor blue(0x00, 0x00, 0xFF);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor orange(0xFF, 0x80, 0x00);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor labelText(0x00, 0x00, 0x00);
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

} // namespace

Form1::Form1(Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_questionShown(services.clock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(programTitle);
    setFont(windowFont());
    buildControls();
    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Nothing lays the window out again: Windows, which offers a resize border and maximize
    // whatever the size limits, gets a frame without them, as the X11 window managers give a
    // window whose size is fixed.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, &Form1::timer1Tick);

    // Only the help and ranking windows take the activation away; a menu, a tooltip or a message
    // box leaves it with this window.
    auto* activation = new ActivationWatcher(this, [](const QWidget* window) {
        return qobject_cast<const Form2*>(window) || qobject_cast<const Form3*>(window);
    });
    connect(activation, &ActivationWatcher::returned, this, &Form1::activationHandler);

    load();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_command1->setFocus();
}

void Form1::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsToPixels(8700), twipsToPixels(6015));
    setColours(client, QColor(0x00, 0x80, 0x00));
    setCentralWidget(client);

    // Labels and lines from the bottom of the stack to the top; later siblings lie above.
    for (int k = 0; k < questionsPerGame; ++k)
        m_sikiyo[k] = new Label(client, indexed("sikiyo", k), QString(),
                                twipsRect(480, 120 + 360 * k, 735, 375), uiFont(15.75, true));
    for (auto* mark : m_sikiyo)
        setColours(mark, yellow, labelText);
    for (int k = 0; k < questionsPerGame; ++k) {
        m_bango[k] = new Label(client, indexed("bango", k), QString::number(k + 1),
                               twipsRect(120, 120 + 360 * k, 255, 375), uiFont(20.25, true));
        setColours(m_bango[k], QColor(0x00, 0x00, 0x80), white);
    }
    m_tokuten = new Label(client, QStringLiteral("tokuten"), QStringLiteral("点"),
                          twipsRect(120, 2160, 2655, 2415), uiFont(120, true));
    setColours(m_tokuten, QColor(0x00, 0x40, 0x00), QColor(0x00, 0xFF, 0x00));

    auto makeCell = [&](int i) {
        const int left = 3120 + 1080 * (i % 5);
        const int top = i < 5 ? 360 : 1320;
        m_mondai[i] = new Label(client, indexed("mondai", i), QString(),
                                twipsRect(left, top, 1095, 735), uiFont(27.75, true), centred);
        setColours(m_mondai[i], blue, white);
    };
    makeCell(0);
    m_monbang = new Label(client, QStringLiteral("monbang"), QStringLiteral("番  号"),
                          twipsRect(1320, 120, 825, 285), uiFont(14.25, true),
                          Qt::AlignLeft | Qt::AlignTop, true);
    setColours(m_monbang, QColor(0xFF, 0x00, 0x00), blue);
    makeCell(1);
    auto* label1 = new Label(client, QStringLiteral("Label1"), QStringLiteral("ｘ"),
                             twipsRect(2280, 120, 855, 975), uiFont(48, true), centred);
    setColours(label1, blue, white);
    auto* label2 = new Label(client, QStringLiteral("Label2"), QStringLiteral("ｙ"),
                             twipsRect(2280, 1080, 855, 975), uiFont(48, true), centred);
    setColours(label2, blue, white);
    auto* label3 = new Label(client, QStringLiteral("Label3"), QString(),
                             twipsRect(3120, 120, 5415, 255), windowFont());
    setColours(label3, blue, labelText);
    auto* label4 = new Label(client, QStringLiteral("Label4"), QString(),
                             twipsRect(3120, 1080, 5415, 255), windowFont());
    setColours(label4, blue, labelText);
    new LineShape(
        client, QStringLiteral("Line1"),
        QLine(twipsToPixels(2280), twipsToPixels(1200), twipsToPixels(8520), twipsToPixels(1200)),
        5, white);
    for (int i = 2; i < 10; ++i)
        makeCell(i);
    new LineShape(
        client, QStringLiteral("Line2"),
        QLine(twipsToPixels(3120), twipsToPixels(120), twipsToPixels(3120), twipsToPixels(2040)), 5,
        white);

    // Buttons and the frame lie above every label and line.
    m_command1 = makeButton(client, QStringLiteral("Command1"), QStringLiteral("スタート"),
                            twipsRect(2880, 5040, 1935, 855), uiFont(21.75, true));
    m_command3 =
        makeButton(client, QStringLiteral("Command3"), QStringLiteral("ｘの値の表示・変更"),
                   twipsRect(4920, 5400, 2175, 495), uiFont(12));
    m_command5 = makeButton(client, QStringLiteral("Command5"), QStringLiteral("終了"),
                            twipsRect(7200, 5280, 1335, 615), uiFont(18, true));
    buildFrame();
    m_tokutenyo = makeButton(client, QStringLiteral("tokutenyo"), QStringLiteral("得点"),
                             twipsRect(120, 4680, 2655, 1215), uiFont(48));
    m_helpyo = makeButton(client, QStringLiteral("helpyo"), QStringLiteral("説明"),
                          twipsRect(1320, 1560, 855, 495), windowFont());

    connect(m_command1, &QPushButton::clicked, this, &Form1::command1Click);
    connect(m_command3, &QPushButton::clicked, this, &Form1::command3Click);
    connect(m_command5, &QPushButton::clicked, this, &Form1::command5Click);
    connect(m_tokutenyo, &QPushButton::clicked, this, &Form1::tokutenyoClick);
    connect(m_helpyo, &QPushButton::clicked, this, &Form1::helpyoClick);

    QWidget* order[] = {m_command1, m_command3, m_command5, m_tokutenyo, m_helpyo,
                        m_kotae[0], m_kotae[1], m_kotae[2], m_kotae[3]};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form1::buildFrame()
{
    m_frame1 = new QGroupBox(QStringLiteral("ｘとｙの関係は？"), centralWidget());
    m_frame1->setObjectName(QStringLiteral("Frame1(0)"));
    m_frame1->setGeometry(twipsRect(2880, 2160, 5655, 2775));
    m_frame1->setFont(uiFont(20.25, true));
    setColours(m_frame1, orange, QColor(0x00, 0x00, 0xC0));

    m_laY = new Label(m_frame1, QStringLiteral("LaY"), QStringLiteral("y ="),
                      twipsRect(1080, 2040, 735, 495), uiFont(24, true));
    m_laX1 =
        new Label(m_frame1, QStringLiteral("LaX1"), QStringLiteral("x"),
                  twipsRect(2640, 1920, 225, 495), uiFont(24), Qt::AlignLeft | Qt::AlignTop, true);
    m_laX2 = new Label(m_frame1, QStringLiteral("LaX2"), QStringLiteral("x"),
                       twipsRect(2040, 2160, 255, 495), uiFont(24, true),
                       Qt::AlignLeft | Qt::AlignTop, true);
    m_line3 = new LineShape(
        m_frame1, QStringLiteral("Line3"),
        QLine(twipsToPixels(1800), twipsToPixels(2280), twipsToPixels(2640), twipsToPixels(2280)),
        5, yellow);
    m_la2 = new Label(m_frame1, QStringLiteral("La2"), QStringLiteral("2"),
                      twipsRect(2880, 1920, 135, 255), uiFont(12, true));
    for (Label* label : {m_laY, m_laX1, m_laX2, m_la2})
        setColours(label, orange, yellow);
    m_enter = new Label(m_frame1, QStringLiteral("enter"),
                        QStringLiteral("　数を入れたらＥｎｔｅｒキーを押してください。"),
                        twipsRect(3720, 1800, 1695, 735), uiFont(12, true));
    setColours(m_enter, blue, white);

    const QString answers[] = {QStringLiteral("ｙはｘに比例"), QStringLiteral("ｙはｘに反比例"),
                               QStringLiteral("ｙはｘの一次関数"),
                               QStringLiteral("ｙはｘの２乗に比例")};
    const QRect places[] = {twipsRect(360, 480, 2415, 495), twipsRect(3000, 480, 2415, 495),
                            twipsRect(360, 1080, 2415, 495), twipsRect(3000, 1080, 2415, 495)};
    for (int i = 0; i < 4; ++i) {
        m_kotae[i] = makeButton(m_frame1, indexed("kotae", i), answers[i], places[i], windowFont());
        m_kotae[i]->setQuietPeriod(&m_questionShown);
        connect(m_kotae[i], &QPushButton::clicked, this, [this, i] { kotaeClick(i); });
    }
}

// The formula boxes are made when the first formula is asked for, not with the window: a line
// edit lays its text out as it is made, in two fonts that nothing else of the start-up draws with.
void Form1::makeTextBoxes()
{
    if (m_textA1)
        return;
    m_textA1 = makeTextBox(m_frame1, QStringLiteral("TextA1"), twipsRect(1920, 2040, 615, 495));
    m_textB = makeTextBox(m_frame1, QStringLiteral("TextB"), twipsRect(3000, 2040, 615, 495));
    m_textA2 = makeTextBox(m_frame1, QStringLiteral("TextA2"), twipsRect(1800, 1680, 855, 495));
    // Named for what they take; unnamed, a screen reader would give them the frame's caption.
    m_textA1->setAccessibleName(QStringLiteral("比例定数 a"));
    m_textA2->setAccessibleName(QStringLiteral("比例定数 a"));
    m_textB->setAccessibleName(QStringLiteral("定数 b"));
    m_textA1->installEventFilter(this);
    m_textA2->installEventFilter(this);
    for (QLineEdit* box : {m_textA1, m_textB, m_textA2})
        box->hide();
    QWidget::setTabOrder(m_kotae[3], m_textA1);
    QWidget::setTabOrder(m_textA1, m_textB);
    QWidget::setTabOrder(m_textB, m_textA2);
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
            this, &Form1::m1aClick);
    addSeparator(m1, "s1");
    connect(addItem(m1, QStringLiteral("m1c"), QStringLiteral("一覧")), &QAction::triggered, this,
            &Form1::m1cClick);
    addSeparator(m1, "s2");
    connect(addItem(m1, QStringLiteral("m1d"), QStringLiteral("終了")), &QAction::triggered, this,
            &Form1::m1dClick);

    QMenu* m4 = addMenu("m4", QStringLiteral("ｘの値"));
    const QString ranges[] = {QStringLiteral("－２～２"), QStringLiteral("１～５"),
                              QStringLiteral("－５～－１"), QStringLiteral("ランダム")};
    for (int i = 0; i < 4; ++i) {
        m_en[i] = addItem(m4, indexed("en", i), ranges[i]);
        m_en[i]->setCheckable(true);
        connect(m_en[i], &QAction::triggered, this, [this, i] { enClick(i); });
    }

    QMenu* m5 = addMenu("m5", QStringLiteral("ヘルプ"));
    connect(addItem(m5, QStringLiteral("m5c"), QStringLiteral("説明")), &QAction::triggered, this,
            &Form1::m5cClick);
}

void Form1::load()
{
    setTimerInterval(0);
    m_services.random.seedFromClock();
    m_fields.hanimei = {QStringLiteral("－２～２"), QStringLiteral("１～５"),
                        QStringLiteral("－５～－１"), QStringLiteral("ランダム")};
    m_fields.xhyo = initialXTable();
    m_kotae[2]->hide();
    m_kotae[3]->hide();
    for (QPushButton* button : m_kotae)
        button->setEnabled(false);
    m_en[0]->setChecked(true);
    Module1::hani = 0;
    m_command3->setText(QStringLiteral("ｘの値：") + m_fields.hanimei[0]);
    sikikesi();
}

void Form1::activationHandler()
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
    if (m_textA1) {
        for (QLineEdit* box : {m_textA1, m_textA2, m_textB}) {
            box->setText(QString());
            box->hide();
        }
    }
    m_laY->hide();
    m_laX1->hide();
    m_laX2->hide();
    m_line3->hide();
    m_la2->hide();
    m_enter->hide();
}

void Form1::setTimerInterval(int milliseconds)
{
    // An interval of 0 stops the countdown; any other (re)starts it, the first tick one
    // interval later.
    if (milliseconds == 0)
        m_timer1->stop();
    else
        m_timer1->start(milliseconds);
}

void Form1::mondaisaku()
{
    for (QPushButton* button : m_kotae)
        button->setEnabled(true);
    m_fields.tensu = 10;
    m_tokuten->setCaption(spacedForm(m_fields.tensu).right(2));
    setTimerInterval(secondsPerPoint);
    // A second click or Enter right after the one that brought this question up is not an
    // answer to it: no pupil has read it yet.
    m_questionShown.start();
    m_fields.kaisu = toInt16(m_fields.kaisu + 1);
    m_monbang->setCaption(QStringLiteral("第") + spacedForm(m_fields.kaisu) + QStringLiteral("問"));

    const qint16 range = Module1::hani;
    const DrawnQuestion question = drawQuestion(m_services.random, range, m_fields.xhyo);
    m_fields.syurui = question.kind;
    m_fields.keisuA = question.a;
    for (int i = 0; i < tableSize; ++i) {
        const qint16 x = m_fields.xhyo[range][i];
        m_mondai[i]->setCaption(spacedForm(x));
        m_mondai[i + tableSize]->setCaption(yCaption(question, x));
    }
}

Label* Form1::currentMark() const
{
    return m_sikiyo.at(static_cast<std::size_t>(m_fields.kaisu - 1));
}

void Form1::timer1Tick()
{
    m_fields.tensu = toInt16(m_fields.tensu - 1);
    if (m_fields.tensu != -1) {
        m_tokuten->setCaption(spacedForm(m_fields.tensu));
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

void Form1::kotaeClick(int index)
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
    const double total = numericPrefix(m_tokutenyo->text()) + numericPrefix(m_tokuten->text());
    m_tokutenyo->setText(spacedForm(total));
    makeTextBoxes();
    m_laY->show();
    if (index == 0) {
        m_laX1->show();
        m_textA1->show();
        m_formulaBox = m_textA1;
    } else {
        m_laX2->show();
        m_textA2->show();
        m_line3->show();
        m_formulaBox = m_textA2;
    }
    m_formulaBox->setFocus();
    for (QPushButton* button : m_kotae)
        button->setEnabled(false);
    m_enter->show();
}

void Form1::textA1KeyPress(int keyAscii)
{
    makeTextBoxes();
    formulaEntered(m_textA1, keyAscii);
}

void Form1::textA2KeyPress(int keyAscii)
{
    makeTextBoxes();
    formulaEntered(m_textA2, keyAscii);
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
        m_kotae[0]->setFocus();
    }
}

void Form1::endOfGame(Ending ending)
{
    // The total is always whole; nearbyint rounds halves to even like the 16-bit conversion.
    Module1::konkai =
        toInt16(static_cast<long long>(std::nearbyint(numericPrefix(m_tokutenyo->text()))));
    // A pick after the game has ended reaches this step again: the window shows the total, but
    // the score is already filed.
    if (m_scoreFiled)
        Module1::sumi = 1;
    m_scoreFiled = true;
    // Whichever way the game ended, the focus waits on Start when the windows of its end have
    // gone: on an answer button one spare Enter would end the game again.
    m_command1->setFocus();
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

void Form1::command1Click()
{
    for (Label* mark : m_sikiyo)
        mark->setCaption(QString());
    m_fields.kaisu = 0;
    Module1::sumi = 0;
    m_scoreFiled = false;
    m_tokutenyo->setText(spacedForm(0));
    sikikesi();
    mondaisaku();
}

void Form1::m1aClick()
{
    command1Click();
}

void Form1::showRangeMessage(qint16 range)
{
    m_services.dialogs.messageBox(
        this,
        QStringLiteral("ｘの値を ") + m_fields.hanimei[range] +
            QStringLiteral(" の範囲にします。\r「スタート」ボタンをクリックしてください。"),
        QStringLiteral("ｘの値の変更"), MessageStyle::Exclamation, {});
}

void Form1::command3Click()
{
    setTimerInterval(0);
    for (QAction* item : m_en)
        item->setChecked(false);
    qint16 range = toInt16(Module1::hani + 1);
    if (range == Module1::rangeCount)
        range = 0;
    Module1::hani = range;
    m_en[range]->setChecked(true);
    m_command3->setText(QStringLiteral("ｘの値：") + m_fields.hanimei[range]);
    showRangeMessage(range);
}

void Form1::enClick(int index)
{
    for (QAction* item : m_en)
        item->setChecked(false);
    m_en.at(static_cast<std::size_t>(index))->setChecked(true);
    if (index == Module1::hani)
        return;
    Module1::hani = toInt16(index);
    m_command3->setText(QStringLiteral("ｘの値：") + m_fields.hanimei[index]);
    showRangeMessage(Module1::hani);
}

void Form1::command5Click()
{
    // Ends the program at once: every window closes (a ranking window closes its file unwritten)
    // and nothing is saved.
    m_exiting = true;
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Form1::m1dClick()
{
    command5Click();
}

void Form1::m1cClick()
{
    Module1::konkai = 0;
    Form3::showViewing(m_services, this);
}

void Form1::tokutenyoClick()
{
    m1cClick();
}

void Form1::helpyoClick()
{
    Form2::showHelp(this);
}

void Form1::m5cClick()
{
    helpyoClick();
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
        command5Click();
    event->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key) && pressesNow(key)) {
            if (watched == m_textA1)
                textA1KeyPress(enterKey);
            else if (watched == m_textA2)
                textA2KeyPress(enterKey);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
