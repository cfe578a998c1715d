// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "help/form2.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTextLayout>
#include <memory>

// The windows are laid out for one particular font. These cases are the captions that the
// designed boxes hold exactly (or nearly) in that font; with whatever gothic this machine has they
// must still fit, or the pupil sees them cut off.
class TestCaptionFit : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void fitsDesignedBox_data();
    void fitsDesignedBox();
    void keepsFullWidthRunsWhole_data();
    void keepsFullWidthRunsWhole();
};

namespace
{

// The label `name` of the window `window` ("Form1", "Form2", "Form3"), shown as the game shows it.
QLabel* shownLabel(const QString& window, const QString& name, Form1Fixture& question,
                   RankingWorld& ranking)
{
    QWidget* shown = question.form.get();
    if (window == QLatin1String("Form2")) {
        Form2::showHelp(question.form.get());
        shown = Form2Testing::instance();
    } else if (window == QLatin1String("Form3")) {
        Form3::showViewing(ranking.services, nullptr);
        shown = Form3Testing::openViewingWindow();
    }
    return shown ? shown->findChild<QLabel*>(name) : nullptr;
}

// What a label draws.
QString drawnText(const QLabel* label)
{
    const auto* ours = qobject_cast<const Label*>(label);
    return ours ? ours->drawnCaption() : label->text();
}

bool isFullWidthLetterOrDigit(QChar c)
{
    return (c >= u'\uFF10' && c <= u'\uFF19') || (c >= u'\uFF21' && c <= u'\uFF3A') ||
           (c >= u'\uFF41' && c <= u'\uFF5A');
}

} // namespace

void TestCaptionFit::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        delete window;
}

void TestCaptionFit::fitsDesignedBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption"); // null: the caption the window gives it

    QTest::newRow("points at the start of a question") << "Form1"
                                                       << "tokuten" << QStringLiteral("10");
    QTest::newRow("Enter hint, three lines") << "Form1"
                                             << "enter" << QString();
    QTest::newRow("both marks of a question") << "Form1"
                                              << "sikiyo(0)" << QStringLiteral("○×");
    QTest::newRow("widest whole y value") << "Form1"
                                          << "mondai(9)" << QStringLiteral("-52");
    QTest::newRow("widest decimal y value") << "Form1"
                                            << "mondai(8)" << QStringLiteral("-3.6");
    QTest::newRow("help: what it is") << "Form2"
                                      << "Label2" << QString();
    QTest::newRow("help: how to play") << "Form2"
                                       << "Label3" << QString();
    QTest::newRow("help: points and ranking") << "Form2"
                                              << "Label4" << QString();
    QTest::newRow("help: x ranges") << "Form2"
                                    << "Label6" << QString();
    QTest::newRow("name prompt") << "Form3"
                                 << "Label6" << QStringLiteral(" 5番です。名前を入力して下さい。");
    QTest::newRow("five full-width name") << "Form3"
                                          << "namae(0)" << QStringLiteral("やまだはな");
    QTest::newRow("heading of this game's score") << "Form3"
                                                  << "Label2" << QString();
}

// Each caption, laid out as its label lays it out, stays inside the label's designed box.
void TestCaptionFit::fitsDesignedBox()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, caption);

    Form1Fixture question;
    RankingWorld ranking;
    // The ranking window holds the ranking file open; Windows cannot remove the world's folder
    // while it does.
    const auto closeRanking = qScopeGuard([] { closeRankingWindows(); });
    QLabel* widget = shownLabel(window, label, question, ranking);
    QVERIFY2(widget, qPrintable(label));
    if (!caption.isNull())
        widget->setText(caption);

    const QRect box = widget->contentsRect();
    const int flags = int(widget->alignment()) | (widget->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = widget->fontMetrics().boundingRect(box, flags, drawnText(widget));
    QVERIFY2(box.contains(needed),
             qPrintable(QStringLiteral("needs %1 × %2 at (%3, %4), has %5 × %6")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(needed.x())
                            .arg(needed.y())
                            .arg(box.width())
                            .arg(box.height())));
}

void TestCaptionFit::keepsFullWidthRunsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("run");
    QTest::newRow("Enter hint") << "Form1"
                                << "enter" << QStringLiteral("Ｅｎｔｅｒ");
    QTest::newRow("help: how to play") << "Form2"
                                       << "Label3" << QStringLiteral("Ｅｎｔｅｒ");
    QTest::newRow("help: points and ranking") << "Form2"
                                              << "Label4" << QStringLiteral("Ｂｅｓｔ５");
}

// A wrapping caption breaks its lines between words, never inside a run of full-width Latin
// letters and digits; the caption's own text keeps its characters.
void TestCaptionFit::keepsFullWidthRunsWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, run);

    Form1Fixture question;
    RankingWorld ranking;
    const auto closeRanking = qScopeGuard([] { closeRankingWindows(); });
    QLabel* widget = shownLabel(window, label, question, ranking);
    QVERIFY2(widget && widget->wordWrap(), qPrintable(label));
    QVERIFY(widget->text().contains(run));

    // Laid out as the style lays out a wrapping caption in the label's box, where a line separator
    // is a line's end of its own.
    QTextLayout layout(drawnText(widget), widget->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widget->contentsRect().width());
        lines
            << layout.text().mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    QVERIFY2(lines.size() > 1, "the caption does not wrap");
    QCOMPARE(lines.join(QString()), widget->text());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& before = lines[i - 1];
        QVERIFY2(!before.isEmpty() && !lines[i].isEmpty() &&
                     !(isFullWidthLetterOrDigit(before.back()) &&
                       isFullWidthLetterOrDigit(lines[i].front())),
                 qPrintable(lines.join(QLatin1Char('|'))));
    }
}

QTEST_MAIN(TestCaptionFit)
#include "tst_captionfit.moc"
