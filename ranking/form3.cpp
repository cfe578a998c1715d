// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form3.h"

#include "game/module1.h"
#include "game/services.h"
#include "bestfive.h"
#include "filing.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/namevalidator.h"
#include "platform/numberforms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{

const QString programTitle = QStringLiteral("比例・反比例ゲーム");
const QColor formGreen(0x80, 0xFF, 0x80);
constexpr int rowSpacing = 30; // pixels between the rows of the lists

// The one viewing window of the run; cleared as soon as it closes.
QPointer<Form3> g_viewingWindow;

// A label that takes the size of its caption: the designed size is that size for the designed
// font; a wider substitute font makes it grow rather than cut the caption.
void sizeItself(QLabel* label)
{
    label->resize(label->size().expandedTo(label->sizeHint()));
}

QFrame* addLine(QWidget* window, const char* name, int left, int top, int right)
{
    auto* line = new QFrame(window);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setGeometry(twipsToPixels(left), twipsToPixels(top),
                      twipsToPixels(right) - twipsToPixels(left), 1);
    return line;
}

QPushButton* addButton(QWidget* window, const char* name, const QString& caption,
                       const QRect& geometry, const QFont& font)
{
    auto* button = new CommandButton(caption, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(font);
    return button;
}

QString rangeName(qint16 range)
{
    static const std::array<QString, Module1::rangeCount> names{
        QStringLiteral("－２～２"), QStringLiteral("１～５"), QStringLiteral("－５～－１"),
        QStringLiteral("ランダム")};
    return names.at(range);
}

} // namespace

void Form3::showFiling(Services& services, QWidget* parent, std::function<void()> closed)
{
    if (g_viewingWindow)
        g_viewingWindow->leaveForFiling();
    auto* window = new Form3(services, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // What follows runs once the window has gone, as after a wait for it: shown while this one
    // is still going, the next window would lose the activation to the question window on
    // Windows, which activates a closed window's owner.
    if (closed)
        connect(window, &QDialog::finished, parent ? static_cast<QObject*>(parent) : qApp,
                std::move(closed), Qt::QueuedConnection);
    window->load([window, parent] {
        if (parent)
            centreOver(window, parent);
        window->show();
    });
}

void Form3::showViewing(Services& services, QWidget* parent)
{
    if (g_viewingWindow) {
        bringToFront(g_viewingWindow);
        return;
    }
    // Known as the viewing window before its load, whose message box a game's end may
    // interrupt.
    auto* window = new Form3(services, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    g_viewingWindow = window;
    window->load([window, parent] {
        if (parent)
            centreOver(window, parent);
        bringToFront(window);
    });
}

// A game's end needs the file and the screen while this window may be waiting in one of its
// message boxes: the box is closed (an open confirmation counts as Cancel, and nothing that was
// to follow it runs), and the window goes with its file closed unwritten.
void Form3::leaveForFiling()
{
    m_leaving = true;
    g_viewingWindow = nullptr;
    m_services.dialogs.closeBoxes(this);
    close();
}

void Form3::ask(const QString& text, const QString& title, int style, Answered answered)
{
    m_services.dialogs.messageBox(this, text, title, style,
                                  [this, answered = std::move(answered)](MessageAnswer answer) {
                                      if (!m_leaving)
                                          answered(answer);
                                  });
}

Form3* Form3::openViewingWindow()
{
    return g_viewingWindow;
}

Form3::Form3(Services& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_justShown(services.clock)
{
    layOut();
}

Form3::~Form3()
{
    // Also when the program ends with the window open: the file is closed, nothing written.
    closeFile();
}

void Form3::layOut()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(programTitle);
    setFixedSize(twipsToPixels(4080), twipsToPixels(6270));
    // On Windows too without a resize border.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setColours(this, formGreen);

    const QFont defaultFont = uiFont(9);
    const QFont placeFont = uiFont(15.75, true);

    Label1 = addLabel(this, "Label1", QStringLiteral("成績一覧"),
                      {twipsRect(120, 120, 1695, 405), QColor(0x00, 0x80, 0x00),
                       QColor(0xFF, 0x00, 0x00), uiFont(20.25, true)});
    sizeItself(Label1);
    Command2 = addButton(this, "Command2", QStringLiteral("初期化"), twipsRect(3240, 120, 732, 372),
                         defaultFont);
    Label4 = addLabel(
        this, "Label4", QStringLiteral("ｘの値"),
        {twipsRect(600, 600, 720, 285), formGreen, QColor(0x00, 0x00, 0xC0), uiFont(14.25)});
    sizeItself(Label4);
    enz0 = addLabel(
        this, "enz0", QStringLiteral("法"),
        {twipsRect(1560, 600, 1695, 255), formGreen, QColor(), uiFont(13.5), Qt::AlignHCenter});
    jyun[0] = addLabel(
        this, "jyun(0)", QStringLiteral("１"),
        {twipsRect(240, 1200, 372, 372), formGreen, QColor(), placeFont, Qt::AlignHCenter});
    namae[0] = addLabel(this, "namae(0)", QStringLiteral("名前"),
                        {twipsRect(960, 1200, 1935, 375), formGreen, QColor(), uiFont(13.5)});
    jikan[0] =
        addLabel(this, "jikan(0)", QStringLiteral(" 0"),
                 {twipsRect(3120, 1200, 615, 375), formGreen, QColor(), placeFont, Qt::AlignRight});
    Line2 = addLine(this, "Line2", 120, 3600, 3960);
    Line1 = addLine(this, "Line1", 120, 3720, 3960);
    Label3 = addLabel(this, "Label3", QStringLiteral("あなたの記録"),
                      {twipsRect(120, 3840, 1920, 315), QColor(0x00, 0xFF, 0xFF),
                       QColor(0x00, 0x00, 0xFF), placeFont});
    sizeItself(Label3);
    jyun1[0] = addLabel(
        this, "jyun1(0)", QStringLiteral("1"),
        {twipsRect(2400, 3840, 375, 375), formGreen, QColor(), placeFont, Qt::AlignHCenter});
    jikan1[0] =
        addLabel(this, "jikan1(0)", QStringLiteral(" 0"),
                 {twipsRect(3120, 3840, 615, 375), formGreen, QColor(), placeFont, Qt::AlignRight});
    Label2 = addLabel(
        this, "Label2", QStringLiteral("今回の記録"),
        {twipsRect(240, 4440, 972, 252), formGreen, QColor(0xFF, 0x00, 0x00), defaultFont});
    jikan9 =
        addLabel(this, "jikan9", QStringLiteral("0"),
                 {twipsRect(480, 4800, 855, 375), formGreen, QColor(), placeFont, Qt::AlignRight});
    Line3 = addLine(this, "Line3", 120, 5280, 3960);
    Label6 = addLabel(
        this, "Label6", QStringLiteral("　１番です。名前を入力して下さい。"),
        {twipsRect(120, 5400, 3852, 372), formGreen, QColor(0x00, 0x40, 0x40), uiFont(12)});

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1320, 5760, 1815, 405));
    Text1->setFont(uiFont(13.5));
    QPalette boxPalette = Text1->palette();
    boxPalette.setColor(QPalette::Base, QColor(0x80, 0x80, 0xFF));
    Text1->setPalette(boxPalette);
    Text1->setAccessibleName(QStringLiteral("名前"));
    Text1->setValidator(new OneLineNameValidator(Text1));
    Text1->installEventFilter(this);

    Command1 = addButton(this, "Command1", QStringLiteral("戻る"), twipsRect(3240, 5760, 732, 372),
                         uiFont(10.5));

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
}

void Form3::load(std::function<void()> loaded)
{
    yomikomi([this, loaded = std::move(loaded)] {
        fillIn();
        loaded();
    });
}

// The load sequence after the file's reading: the filing and the lists.
void Form3::fillIn()
{
    touroku();
    Label6->setText(spacedForm(iti % 5 + 1) +
                    (m_canSave ? QStringLiteral("番です。名前を入力して下さい。")
                               : QStringLiteral("番です。成績は保存できません。")));
    enz0->setText(rangeName(Module1::hani));

    const int first = Module1::hani * 5;
    jyun[0]->setText(spacedForm(1));
    for (int i = 1; i < 5; ++i) {
        jyun[i] = loadElement(jyun[0], "jyun", i);
        jyun[i]->setText(spacedForm(i + 1));
    }

    namae[0]->setText(namaehyo[first]);
    jikan[0]->setText(plainForm(jikanhyo[first]));
    for (int i = 1; i < 5; ++i) {
        namae[i] = loadElement(namae[0], "namae", i);
        namae[i]->setText(namaehyo[first + i]);
        jikan[i] = loadElement(jikan[0], "jikan", i);
        jikan[i]->setText(plainForm(jikanhyo[first + i]));
    }

    const qint16(&runRecords)[Module1::runRecordPlaces] = Module1::kiroku[Module1::hani];
    jikan1[0]->setText(plainForm(runRecords[0]));
    for (int i = 1; i < Module1::runRecordPlaces; ++i) {
        jyun1[i] = loadElement(jyun1[0], "jyun1", i);
        jyun1[i]->setText(spacedForm(i + 1));
        jikan1[i] = loadElement(jikan1[0], "jikan1", i);
        jikan1[i]->setText(plainForm(runRecords[i]));
    }

    // Set once every control exists, so that the elements made at load stay out of the way.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    if (Text1->isHidden())
        Command1->setFocus();
    else
        Text1->setFocus();
    connect(Text1, &QLineEdit::textChanged, this, &Form3::Text1_Change);
}

// A further element of a control array, like its first element and `index` rows below it.
QLabel* Form3::loadElement(QLabel* first, const char* array, int index)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    label->setFont(first->font());
    label->setPalette(first->palette());
    label->setAutoFillBackground(true);
    label->setAlignment(first->alignment());
    label->setGeometry(first->geometry().translated(0, rowSpacing * index));
    label->setVisible(true);
    return label;
}

void Form3::yomikomi(std::function<void()> then)
{
    m_openFile = RankingFile::open(m_services.programDirectory, m_services.userDataDirectory);
    if (!m_openFile.isEmpty())
        RankingFile::readEntries(jikanhyo, namaehyo);
    m_canSave = !m_openFile.isEmpty() && RankingFile::isWritable();
    if (m_canSave)
        then();
    else
        tellCannotWrite(Module1::konkai != 0 ? QStringLiteral("今回の成績は保存されません。")
                                             : QStringLiteral("成績は保存されません。"),
                        std::move(then));
}

// Nowhere to write: the file could not be opened at all, or only for reading. Names every place
// that was tried.
void Form3::tellCannotWrite(const QString& consequence, std::function<void()> then)
{
    QString paths = QDir::toNativeSeparators(RankingFile::pathIn(m_services.programDirectory));
    if (!m_services.userDataDirectory.isEmpty())
        paths += QLatin1Char('\r') +
                 QDir::toNativeSeparators(RankingFile::pathIn(m_services.userDataDirectory));
    const QString problem = m_openFile.isEmpty()
                                ? QStringLiteral("成績一覧のファイルを開けません。\r")
                                : QStringLiteral("成績一覧のファイルに書き込めません。\r");
    ask(problem + paths + QLatin1Char('\r') + consequence, programTitle, MessageStyle::Exclamation,
        [then = std::move(then)](MessageAnswer) { then(); });
}

void Form3::touroku()
{
    jikan9->setText(spacedForm(Module1::konkai));
    const bool filed = fileScore(jikanhyo, namaehyo, iti);
    // A place is still shown when it cannot be kept, but no name is asked for it.
    Label6->setVisible(filed);
    Text1->setVisible(filed && m_canSave);
}

void Form3::kakikomi()
{
    const QString path = m_openFile;
    RankingFile::SaveResult saved = RankingFile::SaveResult::Saved;
    if (Module1::konkai != 0 && Module1::sumi != 1) {
        namaehyo[iti] = Text1->text();
        if (m_canSave)
            saved = RankingFile::saveFiled(iti / placesPerRange, Module1::konkai, namaehyo[iti]);
    }
    closeFile();
    if (saved == RankingFile::SaveResult::NotWritten)
        tellNotWritten(path, QStringLiteral("今回の成績は保存されませんでした。"));
    else if (saved == RankingFile::SaveResult::PushedOutMeanwhile)
        // Another copy of the game saved higher scores while this window was open.
        ask(QStringLiteral("先に保存された成績があり，今回の成績はＢｅｓｔ５に入らなくなりました。"
                           "\r今回の成績は「あなたの記録」に残ります。"),
            programTitle, MessageStyle::Exclamation, [this](MessageAnswer) { close(); });
    else
        close();
}

void Form3::syokika()
{
    if (!m_canSave) {
        tellCannotWrite(QStringLiteral("成績一覧は初期化できません。"), [this] {
            closeFile();
            close();
        });
        return;
    }
    const QString path = m_openFile;
    ask(QStringLiteral("成績一覧の名前と時間を消去しますか？"), QStringLiteral("確認"),
        MessageStyle::QuestionOkCancelDefaultCancel, [this, path](MessageAnswer answer) {
            const bool blanked = answer != MessageAnswer::Ok || RankingFile::blankEntries();
            closeFile();
            if (blanked)
                close();
            else
                tellNotWritten(path, QStringLiteral("成績一覧は消去できませんでした。"));
        });
}

// A save or reset the disk did not take: the pupil must not think it worked. The window closes
// once the pupil has read it.
void Form3::tellNotWritten(const QString& path, const QString& consequence)
{
    ask(QStringLiteral("成績一覧のファイルに書き込めません。\r") + QDir::toNativeSeparators(path) +
            QLatin1Char('\r') + consequence,
        programTitle, MessageStyle::Exclamation, [this](MessageAnswer) { close(); });
}

void Form3::closeFile()
{
    if (m_openFile.isEmpty())
        return;
    RankingFile::close();
    m_openFile.clear();
}

void Form3::closeEvent(QCloseEvent* event)
{
    closeFile();
    if (g_viewingWindow == this)
        g_viewingWindow = nullptr;
    // Hides the window and tells whoever waits for it (finished).
    QDialog::closeEvent(event);
}

void Form3::showEvent(QShowEvent* event)
{
    m_justShown.start();
    QDialog::showEvent(event);
}

void Form3::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close this window; only its buttons and its close box do.
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            // Not the Enter that ended the game, held down or pressed twice out of habit (as an
            // input method's commit and then Enter): it would file the name still empty.
            if (pressesNow(key) && !m_justShown.running())
                Command1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form3::Text1_Change()
{
    namae[iti % 5]->setText(Text1->text());
}

void Form3::Command1_Click()
{
    kakikomi();
}

void Form3::Command2_Click()
{
    syokika();
}
