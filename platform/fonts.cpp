// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace
{

const QString designedFamily = QStringLiteral("ＭＳ Ｐゴシック");
const QString designedFamilyLatin = QStringLiteral("MS PGothic");

// The windows were laid out in ＭＳ Ｐゴシック, whose line is one em high and whose half-width
// digits are about 0.55 em wide: "10" just fills the 177-pixel points box at 120 pt.
constexpr double designedLineHeight = 1.0;
constexpr double designedDigitWidth = 0.55;

// The resolution that Qt turns point sizes into pixels with.
double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

// Lines and digits of the resolved family per em, measured once per weight at a large size:
// they grow in proportion with the size, so every size can be fitted from them.
struct Shape {
    double lineHeight;
    double digitWidth;
};

Shape shapeOf(QFont font)
{
    static QHash<bool, Shape> shapes;
    const bool bold = font.bold();
    if (const auto found = shapes.constFind(bold); found != shapes.constEnd())
        return *found;
    constexpr int reference = 200;
    font.setPixelSize(reference);
    const QFontMetricsF metrics(font);
    const Shape shape{metrics.height() / reference,
                      metrics.horizontalAdvance(QLatin1Char('0')) / reference};
    shapes.insert(bold, shape);
    return shape;
}

// A fallback with taller lines or wider digits would clip captions in the designed boxes, so it
// is made smaller until its line fits, then narrower until its digits fit. Each size measured
// costs Qt a font engine, which slows the start-up, so the fit is computed from the family's
// shape and only checked at the size taken (heights may round up by a pixel there).
void fitToDesignedMetrics(QFont& font, double em)
{
    const Shape shape = shapeOf(font);
    double scale = std::min(1.0, designedLineHeight / shape.lineHeight);
    const double digitWidth = shape.digitWidth * scale;
    if (digitWidth > designedDigitWidth)
        font.setStretch(static_cast<int>(100 * designedDigitWidth / digitWidth)); // down
    const double designedSize = font.pointSizeF();
    for (; scale > 0.7; scale -= 0.005) {
        font.setPointSizeF(designedSize * scale);
        if (QFontMetricsF(font).height() <= designedLineHeight * em)
            break;
    }
}

} // namespace

QFont uiFont(double pointSize, bool bold)
{
    // Every control asks for its font at start-up, most of them for the same few sizes; fitting
    // a fallback tries many sizes, so each result is kept.
    static QHash<QPair<double, bool>, QFont> fitted;
    const auto key = qMakePair(pointSize, bold);
    if (const auto found = fitted.constFind(key); found != fitted.constEnd())
        return *found;

    static const QStringList families{designedFamily, designedFamilyLatin,
                                      QStringLiteral("IPAPGothic")};
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Which family the list resolves to is the same for every size.
    static const QString resolved = QFontInfo(font).family();
    if (resolved != designedFamily && resolved != designedFamilyLatin)
        fitToDesignedMetrics(font, qRound(pointSize * logicalDpi() / 72));
    fitted.insert(key, font);
    return font;
}
