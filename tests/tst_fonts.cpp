// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void asksForTheGothicFamilies();
    void keepsTheDesignedLineAndDigits_data();
    void keepsTheDesignedLineAndDigits();
};

// The font names the designed family first and ends with the free gothic that Linux has, in the
// asked weight.
void TestFonts::asksForTheGothicFamilies()
{
    const QStringList families{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                               QStringLiteral("IPAPGothic")};
    QCOMPARE(uiFont(12).families(), families);
    QCOMPARE(uiFont(12).weight(), QFont::Normal);
    QCOMPARE(uiFont(12, true).weight(), QFont::Bold);
    // Without the free gothic, Japanese text would come from whatever font the system picks.
    const QString resolved = QFontInfo(uiFont(12)).family();
    QVERIFY2(families.contains(resolved), qPrintable(resolved));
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
    const double em = points * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72;
    const QFontMetricsF metrics(uiFont(points, bold));

    QVERIFY2(metrics.height() <= em, qPrintable(QString::number(metrics.height() / em)));
    QVERIFY2(metrics.height() >= em - 1, qPrintable(QString::number(metrics.height() / em)));
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    QVERIFY2(digit <= 0.55 * em + 0.25, qPrintable(QString::number(digit / em)));
    QVERIFY2(digit >= 0.5 * em, qPrintable(QString::number(digit / em)));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
