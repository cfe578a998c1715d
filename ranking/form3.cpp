// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form3.h"

#include "bestfive.h"
#include "filing.h"
#include "game/module1.h"
#include "game/services.h"
#include "game/texts.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/formbuilder.h"
#include "platform/namevalidator.h"
#include "platform/numberforms.h"
#include "platform/recordfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{

const QColor formGreen(0x80, 0xFF, 0x80);
// The further elements of the lists are placed in pixels, as the layout was designed: the rows of
// each list lie this many pixels apart.
constexpr int rowSpacing = 30;

// The one viewing window of the run; cleared as soon as it closes.
QPointer<Form3> g_viewingWindow;

constexpr DesignColour green = 0x80FF80;
constexpr DesignColour platform = platformColour;

// The window's controls, in twips of its client area; the further elements of the lists are made
// at load.
std::span<const ControlRow> controls()
{
    using enum ControlKind;
    // clang-format off
    static const ControlRow rows[] = {
        // name, kind, caption, twips, back, text, font, traits, tab
        {"Label1", Label, u"成績一覧", {120, 120, 1695, 405}, 0x008000, 0xFF0000, {20.25, true}, GrowsToCaption},
        {"Command2", Button, u"初期化", {3240, 120, 732, 372}, platform, platform, {}, Plain, 2},
        {"Label4", Label, u"ｘの値", {600, 600, 720, 285}, green, 0x0000C0, {14.25}, GrowsToCaption},
        {"enz0", Label, u"法", {1560, 600, 1695, 255}, green, platform, {13.5}, Centred},
        {"jyun(0)", Label, u"１", {240, 1200, 372, 372}, green, platform, {15.75, true}, Centred},
        {"namae(0)", Label, u"名前", {960, 1200, 1935, 375}, green, platform, {13.5}},
        {"jikan(0)", Label, u" 0", {3120, 1200, 615, 375}, green, platform, {15.75, true}, RightAligned},
        {"Line2", Line, u"", {120, 3600, 3960, 3600}},
        {"Line1", Line, u"", {120, 3720, 3960, 3720}},
        {"Label3", Label, u"あなたの記録", {120, 3840, 1920, 315}, 0x00FFFF, 0x0000FF, {15.75, true}, GrowsToCaption},
        {"jyun1(0)", Label, u"1", {2400, 3840, 375, 375}, green, platform, {15.75, true}, Centred},
        {"jikan1(0)", Label, u" 0", {3120, 3840, 615, 375}, green, platform, {15.75, true}, RightAligned},
        {"Label2", Label, u"今回の記録", {240, 4440, 972, 252}, green, 0xFF0000, {}},
        {"jikan9", Label, u"0", {480, 4800, 855, 375}, green, platform, {15.75, true}, RightAligned},
        {"Line3", Line, u"", {120, 5280, 3960, 5280}},
        {"Label6", Label, u"\u3000１番です。名前を入力して下さい。", {120, 5400, 3852, 372}, green, 0x004040, {12}},
        {"Text1", TextBox, u"", {1320, 5760, 1815, 405}, 0x8080FF, platform, {13.5}, Plain, 0},
        {"Command1", Button, u"戻る", {3240, 5760, 732, 372}, platform, platform, {10.5}, Plain, 1},
    };
    // clang-format on
    return rows;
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
    window->Form_Load([window, parent] {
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
    window->Form_Load([window, parent] {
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

QSize Form3::clientSize()
{
    return {twipsToPixels(4080), twipsToPixels(6270)};
}

void Form3::layOut()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Texts::programTitle());
    setFixedSize(clientSize());
    // On Windows too without a resize border.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setColours(this, formGreen);

    FormBuilder builder(uiFont(9), FormBuilder::Captions::OneLine);
    builder.build(this, controls());
    Label1 = builder.made<Label>(u"Label1");
    Command2 = builder.made<QPushButton>(u"Command2");
    Label4 = builder.made<Label>(u"Label4");
    enz0 = builder.made<Label>(u"enz0");
    jyun[0] = builder.made<Label>(u"jyun(0)");
    namae[0] = builder.made<Label>(u"namae(0)");
    jikan[0] = builder.made<Label>(u"jikan(0)");
    Line2 = builder.made<LineShape>(u"Line2");
    Line1 = builder.made<LineShape>(u"Line1");
    Label3 = builder.made<Label>(u"Label3");
    jyun1[0] = builder.made<Label>(u"jyun1(0)");
    jikan1[0] = builder.made<Label>(u"jikan1(0)");
    Label2 = builder.made<Label>(u"Label2");
    jikan9 = builder.made<Label>(u"jikan9");
    Line3 = builder.made<LineShape>(u"Line3");
    Label6 = builder.made<Label>(u"Label6");
    Text1 = builder.made<QLineEdit>(u"Text1");
    Command1 = builder.made<QPushButton>(u"Command1");

    Text1->setAccessibleName(QStringLiteral("名前"));
    Text1->setValidator(new OneLineNameValidator(Text1));
    Text1->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
}

void Form3::Form_Load(std::function<void()> loaded)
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
    Label6->setText(spacedForm(iti % placesPerRange + 1) +
                    (m_canSave ? QStringLiteral("番です。名前を入力して下さい。")
                               : QStringLiteral("番です。成績は保存できません。")));
    enz0->setText(Texts::rangeNames().at(Module1::hani));

    const int first = Module1::hani * placesPerRange;
    jyun[0]->setText(spacedForm(1));
    for (int i = 1; i < placesPerRange; ++i) {
        jyun[i] = loadElement(jyun[0], u"jyun", i);
        jyun[i]->setText(spacedForm(i + 1));
    }

    namae[0]->setText(namaehyo[first]);
    jikan[0]->setText(plainForm(jikanhyo[first]));
    for (int i = 1; i < placesPerRange; ++i) {
        namae[i] = loadElement(namae[0], u"namae", i);
        namae[i]->setText(namaehyo[first + i]);
        jikan[i] = loadElement(jikan[0], u"jikan", i);
        jikan[i]->setText(plainForm(jikanhyo[first + i]));
    }

    const qint16(&runRecords)[Module1::runRecordPlaces] = Module1::kiroku[Module1::hani];
    jikan1[0]->setText(plainForm(runRecords[0]));
    for (int i = 1; i < Module1::runRecordPlaces; ++i) {
        jyun1[i] = loadElement(jyun1[0], u"jyun1", i);
        jyun1[i]->setText(spacedForm(i + 1));
        jikan1[i] = loadElement(jikan1[0], u"jikan1", i);
        jikan1[i]->setText(plainForm(runRecords[i]));
    }

    if (Text1->isHidden())
        Command1->setFocus();
    else
        Text1->setFocus();
    connect(Text1, &QLineEdit::textChanged, this, &Form3::Text1_Change);
}

// A further element of a control array, like its first element and `index` rows below it.
Label* Form3::loadElement(Label* first, QStringView array, int index)
{
    auto* label = new Label(this);
    label->setObjectName(elementName(array, index));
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
    // The class's file on a server (in the browser) is read first; a game's end or the program's
    // may close this window meanwhile.
    refreshShared([window = QPointer<Form3>(this), then = std::move(then)]() mutable {
        if (window && !window->m_leaving)
            window->openAndRead(std::move(then));
    });
}

void Form3::openAndRead(std::function<void()> then)
{
    m_openFile = RankingFile::open(m_services.rankingDirectory, m_services.fallbackDirectory);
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
    QString paths = QDir::toNativeSeparators(RankingFile::pathIn(m_services.rankingDirectory));
    if (!m_services.fallbackDirectory.isEmpty())
        paths += QLatin1Char('\r') +
                 QDir::toNativeSeparators(RankingFile::pathIn(m_services.fallbackDirectory));
    const QString problem = m_openFile.isEmpty()
                                ? QStringLiteral("成績一覧のファイルを開けません。\r")
                                : QStringLiteral("成績一覧のファイルに書き込めません。\r");
    ask(problem + paths + QLatin1Char('\r') + consequence, Texts::programTitle(),
        MessageStyle::Exclamation, [then = std::move(then)](MessageAnswer) { then(); });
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
            Texts::programTitle(), MessageStyle::Exclamation, [this](MessageAnswer) { close(); });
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
        Texts::programTitle(), MessageStyle::Exclamation, [this](MessageAnswer) { close(); });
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
    namae[iti % placesPerRange]->setText(Text1->text());
}

void Form3::Command1_Click()
{
    kakikomi();
}

void Form3::Command2_Click()
{
    syokika();
}
