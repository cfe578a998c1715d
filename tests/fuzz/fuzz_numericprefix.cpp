// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// numericPrefix on any text: the input read as UTF-8 and, separately, as raw UTF-16.

#include "fuzzcheck.h"

#include "platform/numberforms.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{

// The text with every ASCII digit, sign, point and blank in its full-width form, as a Japanese
// input method types them.
QString fullWidth(const QString& text)
{
    QString wide = text;
    for (QChar& c : wide) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.')
            c = QChar(static_cast<char16_t>(u - 0x20 + 0xFF00));
        else if (u == u' ')
            c = QChar(u'　');
    }
    return wide;
}

// The number an ASCII text begins with, by the rule written out afresh: leading blanks (space,
// tab), an optional sign, then digits with at most one point; that prefix read by strtod, whose
// overflow to infinity stands for the largest double of the sign.
double referencePrefix(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;
    const double value = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    return std::isinf(value) ? std::copysign(std::numeric_limits<double>::max(), value) : value;
}

// What an input method gives for the minus key besides "-" and "－": prolonged sound marks, the
// hyphen, and the dashes and minus look-alikes among its candidates.
const char16_t minusForms[] = {u'ー', u'ｰ', u'‐', u'‒', u'–', u'—', u'―', u'﹣', u'⁻', u'₋'};

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

void check(const QString& text)
{
    const double value = numericPrefix(text);
    require(std::isfinite(value), "the number is finite");
    require(numericPrefix(fullWidth(text)) == value, "full-width forms read the same number");
    if (text.startsWith(QLatin1Char('-')))
        for (const char16_t minus : minusForms)
            require(numericPrefix(QChar(minus) + text.mid(1)) == value,
                    "the minus key's other forms read as the sign");
    require(numericPrefix(QStringLiteral("～") + text) == 0 &&
                numericPrefix(QStringLiteral("~") + text) == 0,
            "a wave dash or a tilde is never a sign");
    if (isAscii(text))
        require(value == referencePrefix(text.toStdString()), "an ASCII text reads as strtod");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    forEachReading(data, size, check);
    return 0;
}
