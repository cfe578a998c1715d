// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form2.h"

#include "game/texts.h"
#include "platform/controls.h"
#include "platform/formbuilder.h"

#include <QCloseEvent>
#include <QPushButton>

namespace
{

// The one help window of the run; cleared when the window is discarded.
QPointer<Form2> g_helpWindow;

// The page, in twips of the window's client area; every control names its font.
std::span<const ControlRow> controls()
{
    using enum ControlKind;
    constexpr DesignColour platform = platformColour;
    // clang-format off
    static const ControlRow rows[] = {
        // name, kind, caption, twips, back, text, font, traits, tab
        {"Label2", Label,
         u"\u3000 中学校１・２年の「関数関係」を  対応表から見つけ，それの式を求めるゲーム感覚の学習ソフトです。",
         {360, 120, 5550, 1095}, 0x00FFFF, 0xFF0000, {18, true}},
        {"Label3", Label,
         u"\u3000 「スタート」ボタンをクリックすると，対応表が表示されます。  そこで，ｘとｙの関係を見つけ，"
         u"下のあてはまる関数関係をクリックします。   正解かどうかは，上のリストに○×で表示されます。"
         u"そして，関係の式を入力します。Ｅｎｔｅｒキーを押すと，上のリストに○×が表示されます。"
         u"５問解いたら終わりです。",
         {360, 1320, 5535, 2055}, 0x00FF00, 0x000000, {14.25}},
        {"Label4", Label,
         u"\u3000 問題が表示されたら，１０→９→８・・・と点数が下がっていきます。速く正解すると得点は高いです。"
         u"５問解いたあと，得点の一覧表が表示されます。Ｂｅｓｔ５に入ると，名前が登録できます。"
         u"その後，「スタート」ボタンをクリックすると再開されます。",
         {360, 3480, 5535, 1815}, 0x00FF00, 0x000000, {14.25}},
        {"Label6", Label,
         u"  ｘの値は，【－２～２】【１～５】【－５～－１】【ランダム】の場合があります。",
         {360, 5400, 5535, 615}, 0x00FF00, platform, {14.25}},
        // The credit line: one line that takes the size of its text.
        {"Label5", Label, u"制作：hirei プロジェクト", {1080, 6120, 2925, 285}, 0xFF00FF, 0xFFFFFF,
         {14.25, true}, SizesItself},
        {"Command1", Button, u"戻る", {4800, 6120, 975, 495}, platform, platform, {12}, Plain, 0},
    };
    // clang-format on
    return rows;
}

} // namespace

void Form2::showHelp(QWidget* questionWindow)
{
    if (!g_helpWindow)
        g_helpWindow = new Form2(questionWindow);
    else
        g_helpWindow->returnTo(questionWindow);
    // Over the question window, wherever that is now; a help window still open stays where the
    // pupil has it.
    if (questionWindow && !g_helpWindow->isVisible())
        centreOver(g_helpWindow, questionWindow);
    bringToFront(g_helpWindow);
}

Form2* Form2::instance()
{
    return g_helpWindow;
}

QSize Form2::clientSize()
{
    return {twipsToPixels(6090), twipsToPixels(6645)};
}

// Top-level without an owner, so that either window can be in front of the other; of fixed size,
// without a resize border or maximize.
Form2::Form2(QWidget* questionWindow) : QWidget(nullptr, fixedSizeWindow)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Texts::programTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(clientSize());
    setColours(this, QColor(0x00, 0x00, 0xFF));

    FormBuilder builder(font(), FormBuilder::Captions::Wrap);
    builder.build(this, controls());
    Command1 = builder.made<QPushButton>(u"Command1");
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    returnTo(questionWindow);
}

// The help window goes with the question window it belongs to.
void Form2::returnTo(QWidget* questionWindow)
{
    if (questionWindow == m_questionWindow)
        return;
    disconnect(m_questionWindowGone);
    m_questionWindow = questionWindow;
    if (questionWindow)
        m_questionWindowGone =
            connect(questionWindow, &QObject::destroyed, this, [this] { delete this; });
}

void Form2::closeEvent(QCloseEvent* event)
{
    // Closed from the title bar: the next help command builds a fresh window.
    g_helpWindow = nullptr;
    event->accept();
}

void Form2::Command1_Click()
{
    if (m_questionWindow) {
        m_questionWindow->show();
        m_questionWindow->raise();
        m_questionWindow->activateWindow();
    }
    hide();
}
