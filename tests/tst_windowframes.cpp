// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "help/form2.h"
#include "ranking/form3.h"
#include "testing.h"

#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// The three windows are laid out once, at their designed size, and nothing lays them out again:
// none of them can be resized or maximized.
class TestWindowFrames : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void fixedSize_data();
    void fixedSize();
};

void TestWindowFrames::cleanup()
{
    delete Form2Testing::instance();
    delete Form3Testing::openViewingWindow();
}

void TestWindowFrames::fixedSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("question window") << "Form1";
    QTest::newRow("help window") << "Form2";
    QTest::newRow("ranking window") << "Form3";
}

void TestWindowFrames::fixedSize()
{
    QFETCH(QString, window);
    Form1Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    f.testing().helpyo_Click();
    f.testing().m1c_Click();
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == window && w->isVisible())
            shown = w;
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    QCOMPARE(shown->minimumSize(), shown->size());
    QCOMPARE(shown->maximumSize(), shown->size());
#ifdef Q_OS_WIN
    // Windows gives a window its resize border and maximize box whatever its size limits.
    const LONG_PTR style = GetWindowLongPtrW(reinterpret_cast<HWND>(shown->winId()), GWL_STYLE);
    QVERIFY2(!(style & WS_MAXIMIZEBOX), "maximize box");
    QVERIFY2(!(style & WS_THICKFRAME), "resize border");
    QVERIFY2(style & WS_CAPTION, "title bar");
#endif
}

QTEST_MAIN(TestWindowFrames)
#include "tst_windowframes.moc"
