// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "numberforms.h"

#include <cmath>
#include <limits>

QString spacedForm(double value)
{
    if (value == 0)
        return QStringLiteral(" 0"); // also for -0.0, which has no sign of its own here
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString plainForm(qint16 value)
{
    return QString::number(value);
}

namespace
{

// Folds the full-width forms of digits, signs, point and blank into ASCII; other characters
// are returned as they are.
QChar halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'０' && u <= u'９')
        return QChar(u'0' + (u - u'０'));
    switch (u) {
    case u'－': // U+FF0D, the minus a Japanese input method types
    case u'−':  // U+2212
        return QLatin1Char('-');
    case u'＋':
        return QLatin1Char('+');
    case u'．':
        return QLatin1Char('.');
    case u'　':
        return QLatin1Char(' ');
    default:
        return c;
    }
}

// What a Japanese input method gives for the minus key in its other modes: the prolonged sound
// mark of hiragana (U+30FC) and of half-width katakana (U+FF70), on some layouts the hyphen
// U+2010, and among the candidates of its conversion the dashes: Mozc's ダッシュ ― U+2015, once
// picked, comes first from then on. In a box they look like a minus; only as the sign are they
// read as one. The wave dash ～ and the tilde are never a sign.
bool looksLikeMinus(QChar c)
{
    switch (c.unicode()) {
    case u'ー':
    case u'ｰ':
    case u'‐':      // U+2010 HYPHEN
    case u'\u2012': // ‒ FIGURE DASH
    case u'\u2013': // – EN DASH
    case u'\u2014': // — EM DASH
    case u'\u2015': // ― HORIZONTAL BAR
    case u'\uFE63': // ﹣ SMALL HYPHEN-MINUS
    case u'\u207B': // ⁻ SUPERSCRIPT MINUS
    case u'\u208B': // ₋ SUBSCRIPT MINUS
        return true;
    default:
        return false;
    }
}

} // namespace

double numericPrefix(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? halfWidth(text[k]) : QChar(); };

    while (i < n && (at(i) == QLatin1Char(' ') || at(i) == QLatin1Char('\t')))
        ++i;

    QString number;
    if (at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+') || looksLikeMinus(at(i))) {
        number += at(i) == QLatin1Char('+') ? QLatin1Char('+') : QLatin1Char('-');
        ++i;
    }
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < n; ++i) {
        const QChar c = at(i);
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        number += c;
    }
    if (!seenDigit)
        return 0;
    // Hundreds of typed digits overflow a double; an infinity would reach a caption as "inf" and
    // has no integer to be rounded to.
    const double value = number.toDouble();
    return std::isinf(value) ? std::copysign(std::numeric_limits<double>::max(), value) : value;
}
