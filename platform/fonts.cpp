// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "fonts.h"

#include <QFontDatabase>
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
// The free gothic's family first, then what a font that resolved to it may report as its family:
// its Japanese name in a Japanese locale. In the browser it is the font the page brought
// (useFreeGothic), IPAPGothic cut down to the characters the program can show, under a name of
// its own.
QStringList& freeGothicNames()
{
    static QStringList names{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
    return names;
}

// The windows were laid out in ＭＳ Ｐゴシック, whose line is one em high and whose half-width
// digits are about 0.55 em wide: "10" just fills the 177-pixel points box at 120 pt.
constexpr double designedLineHeight = 1.0;
constexpr double designedDigitWidth = 0.55;

// IPAPGothic 003.03 (Debian's fonts-ipafont-gothic) at 96 dpi, measured by FontFits::measured; a
// test measures them again, so that a change of sizes or of the font cannot leave them stale.
constexpr KnownFit fits[] = {
    {9, false, {8.3666206696201613, 93}},    {10.5, false, {9.7610574478901881, 93}},
    {12, false, {10.855494226160214, 93}},   {12, true, {10.855494226160214, 93}},
    {13.5, false, {12.347431004430241, 93}}, {14.25, false, {13.104649393565255, 93}},
    {14.25, true, {13.104649393565255, 93}}, {15.75, true, {14.562836171835283, 93}},
    {18, false, {16.733241339240323, 93}},   {18, true, {16.733241339240323, 93}},
    {20.25, true, {18.824896506645363, 93}}, {21.75, true, {19.784333284915391, 93}},
    {24, false, {22.070988452320432, 93}},   {24, true, {22.070988452320432, 93}},
    {27.75, true, {25.797080397995497, 93}}, {48, false, {44.381976904640865, 93}},
    {48, true, {44.381976904640865, 93}},    {120, true, {110.95494226160216, 93}},
};
constexpr double knownDpi = 96;
// The window font as the known fits make it: its line height and the advance of a digit.
constexpr double windowFontSize = 13.5;
constexpr double windowFontLineHeight = 17.21875;
constexpr double windowFontDigitWidth = 9.359375;

// The resolution that Qt turns point sizes into pixels with.
double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

// Where the designed family is installed every font asks for it, with the free gothic behind it
// for what it lacks. Elsewhere asking for the free gothic alone spares Qt a search through its
// fallbacks for the two missing names, for every size and script of the captions.
bool designedFamilyInstalled()
{
    static const bool installed = [] {
        const QStringList installedFamilies = QFontDatabase::families();
        return installedFamilies.contains(designedFamily) ||
               installedFamilies.contains(designedFamilyLatin);
    }();
    return installed;
}

QFont unfitted(double pointSize, bool bold)
{
    static const QString freeGothic = freeGothicNames().constFirst();
    static const QStringList families =
        designedFamilyInstalled() ? QStringList{designedFamily, designedFamilyLatin, freeGothic}
                                  : QStringList{freeGothic};
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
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
void fitToDesignedMetrics(QFont& font)
{
    const double em = qRound(font.pointSizeF() * logicalDpi() / 72);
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
    // Windows' own engine makes up a missing bold by widening every glyph by a pixel or so at any
    // size, which the shape measured at a large size hardly shows: the digits are checked at the
    // size taken too, with the quarter pixel that advances are rounded to.
    const double digitLimit = designedDigitWidth * designedSize * logicalDpi() / 72 + 0.25;
    for (int stretch = font.stretch() ? font.stretch() : 100;
         stretch > 50 && QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) > digitLimit;)
        font.setStretch(--stretch);
}

const KnownFit* knownFit(double pointSize, bool bold)
{
    const auto found = std::find_if(std::begin(fits), std::end(fits), [&](const KnownFit& known) {
        return known.designedSize == pointSize && known.bold == bold;
    });
    return found == std::end(fits) ? nullptr : found;
}

QFont withFit(QFont font, const FontFit& fit)
{
    font.setPointSizeF(fit.pointSize);
    if (fit.stretch != font.stretch())
        font.setStretch(fit.stretch);
    return font;
}

bool knownFitsHold()
{
    // The window font is drawn at start-up anyway, so measuring it costs no engine of its own.
    // Another version of the font, another resolution or other hinting changes its metrics.
    static const bool hold = [] {
        const KnownFit* known = knownFit(windowFontSize, false);
        if (designedFamilyInstalled() || logicalDpi() != knownDpi || !known)
            return false;
        const QFont font = withFit(unfitted(windowFontSize, false), known->fit);
        if (!freeGothicNames().contains(QFontInfo(font).family()))
            return false;
        const QFontMetricsF metrics(font);
        return metrics.height() == windowFontLineHeight &&
               metrics.horizontalAdvance(QLatin1Char('0')) == windowFontDigitWidth;
    }();
    return hold;
}

} // namespace

FontFit FontFits::measured(double pointSize, bool bold)
{
    QFont font = unfitted(pointSize, bold);
    fitToDesignedMetrics(font);
    return {font.pointSizeF(), font.stretch()};
}

std::span<const KnownFit> FontFits::known()
{
    return fits;
}

bool FontFits::knownHold()
{
    return knownFitsHold();
}

QFont uiFont(double pointSize, bool bold)
{
    // Every control asks for its font at start-up, most of them for the same few sizes; fitting
    // a fallback measures the font, so each result is kept.
    static QHash<QPair<double, bool>, QFont> made;
    const auto key = qMakePair(pointSize, bold);
    if (const auto found = made.constFind(key); found != made.constEnd())
        return *found;

    QFont font = unfitted(pointSize, bold);
    if (!designedFamilyInstalled()) {
        const KnownFit* known = knownFit(pointSize, bold);
        if (known && knownFitsHold())
            font = withFit(font, known->fit);
        else
            fitToDesignedMetrics(font);
    }
    made.insert(key, font);
    return font;
}

void useFreeGothic(const QStringList& families)
{
    if (!families.isEmpty())
        freeGothicNames() = families;
}
