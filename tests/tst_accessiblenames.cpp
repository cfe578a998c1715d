// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <memory>

// A screen reader names a text box by its accessible name, or else by the caption of the frame
// it sits in: each box says what it takes.
class TestAccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void textBoxes_data();
    void textBoxes();
};

namespace
{

// The name an assistive technology reads for `box`.
QString readName(QLineEdit* box)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

} // namespace

void TestAccessibleNames::textBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("coefficient box of y = a x") << "Form1"
                                                << "TextA1"
                                                << "比例定数 a";
    QTest::newRow("numerator box of y = a / x") << "Form1"
                                                << "TextA2"
                                                << "比例定数 a";
    QTest::newRow("constant box of the linear function") << "Form1"
                                                         << "TextB"
                                                         << "定数 b";
    QTest::newRow("name box") << "Form3"
                              << "Text1"
                              << "名前";
}

void TestAccessibleNames::textBoxes()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, name);
    std::unique_ptr<Form1Fixture> question;
    std::unique_ptr<RankingWorld> ranking;
    QLineEdit* edit = nullptr;
    if (window == QLatin1String("Form1")) {
        question = std::make_unique<Form1Fixture>();
        question->askFormula(); // makes the formula boxes
        edit = question->control<QLineEdit>(box);
    } else {
        ranking = freshRankingWorld();
        Form3::showViewing(ranking->services, nullptr);
        edit = Form3Testing::openViewingWindow()->findChild<QLineEdit*>(box);
    }
    QVERIFY(edit);
    QCOMPARE(edit->accessibleName(), name);
    QCOMPARE(readName(edit), name);
    QVERIFY(closeRankingWindows());
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
