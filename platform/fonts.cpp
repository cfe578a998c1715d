#include "fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QStringList>

namespace
{

const QString designedFamily = QStringLiteral("ＭＳ Ｐゴシック");
const QString designedFamilyLatin = QStringLiteral("MS PGothic");

// The windows were laid out in ＭＳ Ｐゴシック, whose line is one em high and whose half-width
// digits are about 0.55 em wide: "10" just fills the 177-pixel points box at 120 pt.
constexpr double designedLineHeight = 1.0;
constexpr double designedDigitWidth = 0.55;

// A fallback with taller lines or wider digits would clip captions in the designed boxes, so it
// is made smaller until its line fits, then narrower until its digits fit. The sizes are tried
// out rather than computed, as the font's heights are rounded to whole pixels at each size.
void fitToDesignedMetrics(QFont& font)
{
    const double em = QFontInfo(font).pixelSize();
    const double designedSize = font.pointSizeF();
    QList<double> sizes; // the sizes that may be taken, largest first
    for (double scale = 1.0; scale > 0.7; scale -= 0.005)
        sizes.append(designedSize * scale);
    const double limit = designedLineHeight * em;
    auto lineHeight = [&](qsizetype i) {
        font.setPointSizeF(sizes[i]);
        return QFontMetricsF(font).height();
    };
    // Each size tried costs a font engine, and trying every size down to the fit slowed the
    // start-up by a third. Lines grow with the size, so the first size that fits is found from
    // where the designed size's line predicts it, a step or two either way.
    const double designedHeight = lineHeight(0);
    qsizetype fit = 0;
    if (designedHeight > limit) {
        const double predicted = sizes[0] * limit / designedHeight;
        fit = 1;
        while (fit + 1 < sizes.size() && sizes[fit] > predicted)
            ++fit;
        while (fit + 1 < sizes.size() && lineHeight(fit) > limit)
            ++fit;
        while (fit > 1 && lineHeight(fit - 1) <= limit)
            --fit;
    }
    font.setPointSizeF(sizes[fit]);
    const double digitWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    if (digitWidth > designedDigitWidth * em)
        font.setStretch(static_cast<int>(100 * designedDigitWidth * em / digitWidth)); // down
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
    const QString resolved = QFontInfo(font).family();
    if (resolved != designedFamily && resolved != designedFamilyLatin)
        fitToDesignedMetrics(font);
    fitted.insert(key, font);
    return font;
}
