#include "form1fixture.h"
#include "help/form2.h"

#include <QAction>
#include <QTest>

// The question window's commands that open the help and ranking windows, and what happens when
// the activation comes back from them.
class TestOtherWindows : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void helpDuringQuestion();
    void helpBackRaisesStartPrompt();
    void exitClosesEveryWindow();
};

namespace {
const QString startPrompt = QStringLiteral("「スタート」ボタンをクリックすると，始まります。");

int promptsShown(const Form1Fixture& f)
{
    int n = 0;
    for (const ShownMessage& m : f.dialogs.shown)
        if (m.text == startPrompt && m.title == QStringLiteral("スタート") && m.style == 48)
            ++n;
    return n;
}

void showAndGreet(Form1Fixture& f)
{
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 1);
}
} // namespace

void TestOtherWindows::cleanup()
{
    delete Form2::instance();
}

// The help button and the help menu item open one help window beside a question whose countdown
// goes on.
void TestOtherWindows::helpDuringQuestion()
{
    Form1Fixture f;
    f.pushQuestion(0, 2);
    f.form->command1Click();
    f.form->helpyoClick();
    Form2* help = Form2::instance();
    QVERIFY(help && help->isVisible());
    f.form->findChild<QAction*>("m5c")->trigger();
    QCOMPARE(Form2::instance(), help);
    QVERIFY(f.timerRunning());
    f.form->timer1Tick();
    QCOMPARE(f.caption("tokuten"), QStringLiteral(" 9"));
}

// The Start prompt greets the pupil when the window is first shown, and again when the help
// window's back button returns to it in the middle of a question, leaving the countdown alone.
void TestOtherWindows::helpBackRaisesStartPrompt()
{
    Form1Fixture f;
    showAndGreet(f);
    f.pushQuestion(1, 6);
    f.form->command1Click();
    f.form->helpyoClick();
    QVERIFY(QTest::qWaitForWindowActive(Form2::instance()));
    QCOMPARE(promptsShown(f), 1);

    QTest::mouseClick(Form2::instance()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(promptsShown(f), 2);
    QVERIFY(Form2::instance()->isHidden());
    QVERIFY(f.timerRunning());
    QCOMPARE(f.caption("tokuten"), QStringLiteral("10"));
    QCOMPARE(f.dialogs.shown.size(), 2);
}

// Exit and the window's close box close every window of the program.
void TestOtherWindows::exitClosesEveryWindow()
{
    Form1Fixture f;
    showAndGreet(f);
    f.form->helpyoClick();
    QVERIFY(Form2::instance()->isVisible());
    f.form->findChild<QAction*>("m1d")->trigger();
    QVERIFY(!f.form->isVisible());
    QVERIFY(!Form2::instance() || !Form2::instance()->isVisible());
}

QTEST_MAIN(TestOtherWindows)
#include "tst_otherwindows.moc"
