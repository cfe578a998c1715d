// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "form1fixture.h"
#include "gothic.h"
#include "help/form2.h"
#include "platform/fontpreload.h"
#include "platform/fonts.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resolvesToTheDesignedFamilyOrTheFreeGothic();
    void keepsTheDesignedLineAndDigits_data();
    void keepsTheDesignedLineAndDigits();
    void knownFitsAreTheMeasuredOnes();
    void everyWindowFontHasAKnownFit();
};

namespace
{

const QString designedFamily = QStringLiteral("ＭＳ Ｐゴシック");
const QString freeGothic = QStringLiteral("IPAPGothic");

bool designedFamilyInstalled()
{
    const QStringList installed = QFontDatabase::families();
    return installed.contains(designedFamily) || installed.contains(QStringLiteral("MS PGothic"));
}

double logicalDpi()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

// The machine the known fits were measured on: IPAPGothic as the gothic, at 96 dpi, drawn by
// FreeType. Windows' own engine draws the same font with other metrics (and bold wider).
bool fitsMeasuredHere()
{
#ifdef Q_OS_WIN
    return false;
#else
    return !designedFamilyInstalled() && gothicNames().contains(QFontInfo(uiFont(13.5)).family()) &&
           logicalDpi() == 96;
#endif
}

} // namespace

// The program's own font, as at start-up.
void TestFonts::initTestCase()
{
    setUpApplication(*qApp);
}

// Every font resolves to the designed family where it is installed, else to the free gothic, and
// has the asked weight.
void TestFonts::resolvesToTheDesignedFamilyOrTheFreeGothic()
{
    for (bool bold : {false, true}) {
        const QFont font = uiFont(12, bold);
        QCOMPARE(font.weight(), bold ? QFont::Bold : QFont::Normal);
        // Without the free gothic, Japanese text would come from whatever font the system picks.
        const QString resolved = QFontInfo(font).family();
        QVERIFY2(gothicNames().contains(resolved), qPrintable(resolved));
        // Where the designed family is missing, Qt need not search for it first.
        if (designedFamilyInstalled())
            QCOMPARE(font.families().value(0), designedFamily);
        else
            QCOMPARE(font.families(), QStringList{freeGothic});
    }
}

void TestFonts::keepsTheDesignedLineAndDigits_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    for (double points :
         {9.0, 10.5, 12.0, 13.5, 14.25, 15.75, 18.0, 20.25, 24.0, 27.75, 48.0, 120.0})
        for (bool bold : {false, true})
            QTest::addRow("%g pt%s", points, bold ? " bold" : "") << points << bold;
}

// Whatever family it resolves to, a line of text is at most one em of the asked size high and a
// digit at most 0.55 em wide, as in the font the windows were laid out with; and the font shrinks
// no more than that needs, give or take the pixel that its heights are rounded to.
void TestFonts::keepsTheDesignedLineAndDigits()
{
    QFETCH(double, points);
    QFETCH(bool, bold);
    const double em = points * logicalDpi() / 72;
    const QFontMetricsF metrics(uiFont(points, bold));

    QVERIFY2(metrics.height() <= em, qPrintable(QString::number(metrics.height() / em)));
    QVERIFY2(metrics.height() >= em - 1, qPrintable(QString::number(metrics.height() / em)));
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    QVERIFY2(digit <= 0.55 * em + 0.25, qPrintable(QString::number(digit / em)));
    QVERIFY2(digit >= 0.5 * em, qPrintable(QString::number(digit / em)));
}

// The fits kept for start-up are the ones the free gothic measures to here, and they are used
// exactly where they were measured: another font or resolution falls back to measuring.
void TestFonts::knownFitsAreTheMeasuredOnes()
{
    QCOMPARE(FontsTesting::knownFitsHold(), fitsMeasuredHere());
    if (!fitsMeasuredHere())
        QSKIP("the known fits are for IPAPGothic at 96 dpi, as FreeType draws it");
    for (const KnownFit& known : FontsTesting::knownFits()) {
        const FontFit measured = FontsTesting::measuredFit(known.designedSize, known.bold);
        const QString row = QStringLiteral("{%1, %2, {%3, %4}}")
                                .arg(known.designedSize)
                                .arg(known.bold ? "true" : "false")
                                .arg(measured.pointSize, 0, 'g', 17)
                                .arg(measured.stretch);
        QVERIFY2(known.fit.pointSize == measured.pointSize, qPrintable(row));
        QCOMPARE(known.fit.stretch, measured.stretch);
        const QFont font = uiFont(known.designedSize, known.bold);
        QCOMPARE(font.pointSizeF(), measured.pointSize);
    }
}

// Every font of the question, help and ranking windows, and the program's own, is one of the
// designed sizes that have a known fit, so that none of them is measured at start-up.
void TestFonts::everyWindowFontHasAKnownFit()
{
    QList<QFont> known;
    for (const KnownFit& fit : FontsTesting::knownFits())
        known << uiFont(fit.designedSize, fit.bold);

    Form1Fixture question;
    RankingWorld ranking;
    Form2::showHelp(question.form.get());
    Form3::showViewing(ranking.services, nullptr);
    const QList<QWidget*> windows{question.form.get(), Form2Testing::instance(),
                                  Form3Testing::openViewingWindow()};
    QVERIFY(!windows.contains(nullptr));
    QVERIFY(known.contains(QApplication::font()));
    for (QWidget* window : windows) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets << window;
        for (const QWidget* widget : widgets) {
            const QFont font = widget->font();
            QVERIFY2(known.contains(font),
                     qPrintable(QStringLiteral("%1 in %2: %3 pt%4")
                                    .arg(widget->objectName(), window->objectName())
                                    .arg(font.pointSizeF())
                                    .arg(font.bold() ? " bold" : "")));
        }
    }
    delete Form3Testing::openViewingWindow();
    delete Form2Testing::instance();
}

// As the program starts: the font configuration is read on a thread while the application object
// is made, and every case then holds for the fonts Qt finds after that.
int main(int argc, char* argv[])
{
    FontConfigurationPreload fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFonts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fonts.moc"
