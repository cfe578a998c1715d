// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "help/form2.h"
#include "platform/fonts.h"
#include "testing.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace
{

QString blanks(int count)
{
    return QString(count, u' ');
}

// The search goes through all descendants, not only direct children. The result is null when the
// window is null, when no child has the name, or when the child is not a T, so callers check it
// before use.
template <typename T> T* control(Form2* help, const char* name)
{
    return help ? help->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Hidden windows count too, and so does a closed one still waiting for its deferred deletion. A
// test that expects an exact number has to send those deletions first.
int helpWindowCount()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<Form2*>(w) != nullptr;
    return count;
}

// A failing QVERIFY here returns only from this helper; the calling test runs on, with the failure
// recorded. The click is delivered before mouseClick returns, so callers can check its effect at
// once.
void clickBack(Form2* help)
{
    auto* back = control<QPushButton>(help, "Command1");
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
}

// A desktop text colour that is not black, so that a label keeping it can be told from one
// painted black.
const QColor desktopText(0x40, 0x20, 0x60);

// What happens to the first help window between two help commands; each value is one row of
// helpAgainShowsTheOneWindowInFront.
enum class BeforeSecondHelp { Nothing, Back, QuestionWindowActivated, Minimized };

} // namespace

// The macro specialises a Qt template, so it must stand at global scope, outside the unnamed
// namespace, and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(BeforeSecondHelp)

class TestForm2 : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase runs once before all tests, cleanup after
    // every data row, and a slot ending in _data fills the table for the test it is named after.
    void initTestCase();
    void cleanup();
    void texts_data();
    void texts();
    void window();
    void layout_data();
    void layout();
    void backReturnsToQuestionWindow_data();
    void backReturnsToQuestionWindow();
    void helpAgainShowsTheOneWindowInFront_data();
    void helpAgainShowsTheOneWindowInFront();
    void titleBarCloseDiscardsWindow_data();
    void titleBarCloseDiscardsWindow();
    void goesWithQuestionWindow_data();
    void goesWithQuestionWindow();
};

// The palette has to change before a window is built. The Label6 row of layout expects this
// colour, while Label3 and Label4 expect black even though the desktop colour is different.
void TestForm2::initTestCase()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, desktopText);
    QApplication::setPalette(palette);
}

// Runs even when a check has ended the test early, so a surviving help window cannot reach the
// next row and upset its window count. With no window left, instance() is null and the delete does
// nothing.
void TestForm2::cleanup()
{
    delete Form2Testing::instance();
}

void TestForm2::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label2") << "Label2"
                            << u"\u3000 中学校１・２年の「関数関係」を"_s + blanks(2) +
                                   u"対応表から見つけ\uFF0Cそれの式を求めるゲーム感覚の"
                                   u"学習ソフトです。"_s;
    // Neighbouring literals merge into one before _s makes a QString of them, so a plus sign is
    // needed only around blanks().
    QTest::newRow("Label3")
        << "Label3"
        << u"\u3000 「スタート」ボタンをクリックすると\uFF0C対応表が表示されます。"_s + blanks(2) +
               u"そこで\uFF0Cｘとｙの関係を見つけ\uFF0C下のあてはまる関数関係をクリックします。"_s +
               blanks(3) +
               u"正解かどうかは\uFF0C上のリストに\u25CB\u00D7で表示されます。そして\uFF0C"
               u"関係の式を入力します。Ｅｎｔｅｒキーを押すと\uFF0C上のリストに\u25CB\u00D7が"
               u"表示されます。５問解いたら終わりです。"_s;
    QTest::newRow("Label4")
        << "Label4"
        << u"\u3000 問題が表示されたら\uFF0C１０→９→８\u30FB\u30FB\u30FBと点数が下がって"
           u"いきます。速く正解すると得点は高いです。５問解いたあと\uFF0C得点の一覧表が表示"
           u"されます。Ｂｅｓｔ５に入ると\uFF0C名前が登録できます。その後\uFF0C「スタート」"
           u"ボタンをクリックすると再開されます。"_s;
    QTest::newRow("Label6") << "Label6"
                            << blanks(2) + u"ｘの値は\uFF0C【\uFF0D２\uFF5E２】【１\uFF5E５】"
                                           u"【\uFF0D５\uFF5E\uFF0D１】【ランダム】の場合が"
                                           u"あります。"_s;
    QTest::newRow("Label5") << "Label5" << u"制作\uFF1Ahirei プロジェクト"_s;
    QTest::newRow("Command1") << "Command1" << u"戻る"_s;
}

// Every text of the page, blanks and full-width characters included.
void TestForm2::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget question;
    Form2::showHelp(&question);
    // The byte array from toLatin1() is a temporary that lives until the end of this statement, so
    // its pointer stays valid for the whole call.
    QWidget* widget = control<QWidget>(Form2Testing::instance(), name.toLatin1().constData());
    QVERIFY(widget);
    // The table names only labels and one push button; a row for another kind of control needs a
    // branch of its own.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), text);
}

// The window itself: title, fixed client size, blue background, modeless top level, and the
// back button as the only control that takes the focus.
void TestForm2::window()
{
    QWidget question;
    Form2::showHelp(&question);
    Form2* help = Form2Testing::instance();
    QVERIFY(help);
    QCOMPARE(help->objectName(), QStringLiteral("Form2"));
    QCOMPARE(help->windowTitle(), QStringLiteral("比例・反比例ゲーム"));
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(help->size(), QSize(406, 443));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(help->minimumSize(), QSize(406, 443));
    QCOMPARE(help->maximumSize(), QSize(406, 443));
    QVERIFY(help->autoFillBackground());
    QCOMPARE(help->palette().color(QPalette::Window), QColor(0x00, 0x00, 0xFF));

    QStringList focusable;
    for (QWidget* child : help->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus)
            focusable << child->objectName();
    QCOMPARE(focusable, QStringList{QStringLiteral("Command1")});
    // focusWidget() of a window names the child that has or would get the focus, so this holds
    // without waiting for the window to become active.
    QCOMPARE(help->focusWidget(), control<QWidget>(help, "Command1"));
}

void TestForm2::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");        // invalid: sized to its text
    QTest::addColumn<QColor>("background"); // invalid: not a label
    QTest::addColumn<QColor>("textColour"); // invalid: not a label
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("wraps");

    const QColor cyan(0x00, 0xFF, 0xFF);
    const QColor green(0x00, 0xFF, 0x00);
    const QColor black(0x00, 0x00, 0x00);
    QTest::newRow("Label2") << "Label2" << QPoint(24, 8) << QSize(370, 73) << cyan
                            << QColor(0xFF, 0x00, 0x00) << 18.0 << true << true;
    QTest::newRow("Label3") << "Label3" << QPoint(24, 88) << QSize(369, 137) << green << black
                            << 14.25 << false << true;
    QTest::newRow("Label4") << "Label4" << QPoint(24, 232) << QSize(369, 121) << green << black
                            << 14.25 << false << true;
    QTest::newRow("Label6") << "Label6" << QPoint(24, 360) << QSize(369, 41) << green << desktopText
                            << 14.25 << false << true;
    // QSize() is -1 by -1 and therefore invalid, which sends this row to the branch that measures
    // the label against its own text.
    QTest::newRow("Label5") << "Label5" << QPoint(72, 408) << QSize() << QColor(0xFF, 0x00, 0xFF)
                            << QColor(0xFF, 0xFF, 0xFF) << 14.25 << true << false;
    // The invalid background makes layout() return after the size check, so the text colour and
    // the wrap flag of this row are not compared.
    QTest::newRow("Command1") << "Command1" << QPoint(320, 408) << QSize(65, 33) << QColor()
                              << QColor() << 12.0 << false << false;
}

// Where each control sits, its colours, font and how its text flows, in client pixels.
void TestForm2::layout()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QColor, background);
    QFETCH(QColor, textColour);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, wraps);

    QWidget question;
    Form2::showHelp(&question);
    QWidget* widget = control<QWidget>(Form2Testing::instance(), name.toLatin1().constData());
    QVERIFY(widget);
    QCOMPARE(widget->pos(), position);
    QCOMPARE(widget->font(), uiFont(points, bold));
    QCOMPARE(widget->font().bold(), bold);

    auto* label = qobject_cast<QLabel*>(widget);
    if (!background.isValid()) {
        QVERIFY(!label);
        QCOMPARE(widget->size(), size);
        return;
    }
    QVERIFY(label);
    if (size.isValid()) {
        QCOMPARE(label->size(), size);
    } else {
        // One line, wide and high enough for the whole text, no wider.
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() >= metrics.horizontalAdvance(label->text()));
        QVERIFY(label->height() >= metrics.height());
        // Less than two line spacings high means that the text cannot have broken onto a second
        // line.
        QVERIFY(label->height() < 2 * metrics.lineSpacing());
    }
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), background);
    QCOMPARE(label->palette().color(QPalette::WindowText), textColour);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(label->wordWrap(), wraps);
}

void TestForm2::backReturnsToQuestionWindow_data()
{
    QTest::addColumn<bool>("questionWindowShown");
    QTest::newRow("question window open beside") << true;
    // Here Back has to show the question window as well as activate it.
    QTest::newRow("question window hidden") << false;
}

// Back hides the help window, keeps it alive, and brings the question window to the front.
void TestForm2::backReturnsToQuestionWindow()
{
    QFETCH(bool, questionWindowShown);
    QWidget question;
    question.setVisible(questionWindowShown);
    Form2::showHelp(&question);
    // A QPointer becomes null when its object is destroyed, so checking it again after the click
    // tells whether the window is still alive.
    QPointer<Form2> help = Form2Testing::instance();
    QVERIFY(help);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), help.data());

    clickBack(help);
    QCoreApplication::processEvents();
    // processEvents() alone does not carry out a deleteLater() made outside a running event loop.
    // Sending the deferred deletions explicitly would expose a Back button that discards the
    // window instead of hiding it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(help);
    QCOMPARE(Form2Testing::instance(), help.data());
    QVERIFY(help->isHidden());
    QVERIFY(question.isVisible());
    QCOMPARE(QApplication::activeWindow(), &question);
}

void TestForm2::helpAgainShowsTheOneWindowInFront_data()
{
    QTest::addColumn<BeforeSecondHelp>("between");
    QTest::newRow("twice in a row") << BeforeSecondHelp::Nothing;
    QTest::newRow("after back") << BeforeSecondHelp::Back;
    QTest::newRow("behind the question window") << BeforeSecondHelp::QuestionWindowActivated;
    QTest::newRow("minimized") << BeforeSecondHelp::Minimized;
}

// A help command while the window exists shows that same window again, in front.
void TestForm2::helpAgainShowsTheOneWindowInFront()
{
    QFETCH(BeforeSecondHelp, between);
    QWidget question;
    question.show();
    Form2::showHelp(&question);
    QPointer<Form2> first = Form2Testing::instance();
    QVERIFY(first);
    QCoreApplication::processEvents();

    switch (between) {
    case BeforeSecondHelp::Nothing:
        break;
    case BeforeSecondHelp::Back:
        clickBack(first);
        QVERIFY(first->isHidden());
        break;
    case BeforeSecondHelp::QuestionWindowActivated:
        question.activateWindow();
        QCoreApplication::processEvents();
        // Confirms that the help window really has lost its place in front; otherwise the second
        // command would have nothing to prove.
        QCOMPARE(QApplication::activeWindow(), &question);
        break;
    case BeforeSecondHelp::Minimized:
        first->showMinimized();
        QVERIFY(first->isMinimized());
#ifdef Q_OS_WIN
        // Under Wine the X window manager minimizes the window some time after the call, with
        // nothing to tell the program when: a restore asked before it is undone by it. A pupil's
        // next click comes later than that.
        QTest::qWait(1000);
#endif
        break;
    }

    Form2::showHelp(&question);
    QCoreApplication::processEvents();
    QCOMPARE(Form2Testing::instance(), first.data());
    QCOMPARE(helpWindowCount(), 1);
    QVERIFY(first->isVisible());
    // A minimized window still counts as visible in Qt, so isVisible() alone would not show that
    // it was restored.
    QVERIFY(!first->isMinimized());
    QCOMPARE(QApplication::activeWindow(), first.data());
}

void TestForm2::titleBarCloseDiscardsWindow_data()
{
    // The deletion after a close is deferred. The rows ask for help once the old window is
    // destroyed and while its deletion may still be pending.
    QTest::addColumn<bool>("deletedBeforeNextHelp");
    QTest::newRow("next help after the window is gone") << true;
    QTest::newRow("next help right after the close") << false;
}

// Closing from the title bar deletes the window; the next help command builds a new one.
void TestForm2::titleBarCloseDiscardsWindow()
{
    QFETCH(bool, deletedBeforeNextHelp);
    QWidget question;
    question.show();
    Form2::showHelp(&question);
    QPointer<Form2> closed = Form2Testing::instance();
    QVERIFY(closed);
    QCoreApplication::processEvents();

    // Closing the QWindow takes the route of a title bar close instead of calling close() on the
    // widget. The handle exists because the window has been shown.
    closed->windowHandle()->close();
    // The closed window must stop being the current one at once, before its deletion is carried
    // out; otherwise the next help command could pick up a window about to vanish.
    QCOMPARE(Form2Testing::instance(), nullptr);
    if (deletedBeforeNextHelp) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
    }

    Form2::showHelp(&question);
    Form2* fresh = Form2Testing::instance();
    QVERIFY(fresh);
    QVERIFY(fresh != closed.data());
    QVERIFY(fresh->isVisible());
    QVERIFY(control<QLabel>(fresh, "Label2"));

    // In the second row the old window may be destroyed only now, after its successor was built.
    // Its end must not clear the record of the new window, which the instance check below
    // confirms.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    QCOMPARE(Form2Testing::instance(), fresh);
    QCOMPARE(helpWindowCount(), 1);
}

void TestForm2::goesWithQuestionWindow_data()
{
    QTest::addColumn<bool>("hiddenByBack");
    QTest::newRow("help open") << false;
    QTest::newRow("help hidden by back") << true;
}

// The help window does not outlive the question window it returns to.
void TestForm2::goesWithQuestionWindow()
{
    QFETCH(bool, hiddenByBack);
    // Created on the heap so that the test can destroy it midway and look at what remains.
    auto* question = new QWidget;
    question->show();
    Form2::showHelp(question);
    QPointer<Form2> help = Form2Testing::instance();
    QVERIFY(help);
    if (hiddenByBack)
        clickBack(help);

    delete question;
    // No events are processed after the delete, so the help window must be destroyed along with
    // the question window, not by a deferred deletion. This holds for a window hidden by Back as
    // well.
    QVERIFY(!help);
    QCOMPARE(Form2Testing::instance(), nullptr);
    QCOMPARE(helpWindowCount(), 0);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
