// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form2.h"

#include "platform/controls.h"
#include "platform/fonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace
{

// The one help window of the run; cleared when the window is discarded.
QPointer<Form2> g_helpWindow;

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

// Top-level without an owner, so that either window can be in front of the other; of fixed size
// on Windows too, without a resize border or maximize.
Form2::Form2(QWidget* questionWindow)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("比例・反比例ゲーム"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(406, 443);
    setColours(this, QColor(0x00, 0x00, 0xFF));

    const QColor cyan(0x00, 0xFF, 0xFF);
    const QColor green(0x00, 0xFF, 0x00);
    const QColor black(0x00, 0x00, 0x00);
    addLabel(this, "Label2",
             QStringLiteral("　 中学校１・２年の「関数関係」を  対応表から見つけ，"
                            "それの式を求めるゲーム感覚の学習ソフトです。"),
             {QRect(24, 8, 370, 73), cyan, QColor(0xFF, 0x00, 0x00), uiFont(18, true),
              Qt::AlignLeft, true});
    addLabel(this, "Label3",
             QStringLiteral("　 「スタート」ボタンをクリックすると，対応表が表示されます。  "
                            "そこで，ｘとｙの関係を見つけ，下のあてはまる関数関係をクリックします。"
                            "   正解かどうかは，上のリストに○×で表示されます。"
                            "そして，関係の式を入力します。"
                            "Ｅｎｔｅｒキーを押すと，上のリストに○×が表示されます。"
                            "５問解いたら終わりです。"),
             {QRect(24, 88, 369, 137), green, black, uiFont(14.25), Qt::AlignLeft, true});
    addLabel(
        this, "Label4",
        QStringLiteral("　 問題が表示されたら，１０→９→８・・・と点数が下がっていきます。"
                       "速く正解すると得点は高いです。５問解いたあと，得点の一覧表が表示されます。"
                       "Ｂｅｓｔ５に入ると，名前が登録できます。"
                       "その後，「スタート」ボタンをクリックすると再開されます。"),
        {QRect(24, 232, 369, 121), green, black, uiFont(14.25), Qt::AlignLeft, true});
    addLabel(this, "Label6",
             QStringLiteral(
                 "  ｘの値は，【－２～２】【１～５】【－５～－１】【ランダム】の場合があります。"),
             {QRect(24, 360, 369, 41), green, QColor(), uiFont(14.25), Qt::AlignLeft, true});

    // The credit line is one line that takes the size of its text.
    QLabel* credit = addLabel(this, "Label5", QStringLiteral("制作：hirei プロジェクト"),
                              {QRect(72, 408, 0, 0), QColor(0xFF, 0x00, 0xFF),
                               QColor(0xFF, 0xFF, 0xFF), uiFont(14.25, true)});
    credit->adjustSize();

    Command1 = new CommandButton(QStringLiteral("戻る"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(320, 408, 65, 33);
    Command1->setFont(uiFont(12));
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
