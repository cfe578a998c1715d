// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "questiongenerator.h"

#include "platform/int16.h"
#include "platform/numberforms.h"
#include "platform/randomsource.h"

#include <cmath>

// Draws a question's formula and works out the table cells shown for it. The caller keeps one
// XTable, filled first from here; drawQuestion rewrites its random column on each draw for that
// range, so yCaption needs x values read after the draw.
XTable initialXTable()
{
    XTable table{};
    table[0] = {-2, -1, 0, 1, 2};
    table[1] = {1, 2, 3, 4, 5};
    table[2] = {-5, -4, -3, -2, -1};
    return table;
}

namespace
{

// Int(factor · r) for one draw r, computed in single precision as the draw is.
int drawInt(RandomSource& random, float factor, float offset = 0)
{
    return static_cast<int>(std::floor(factor * random.next() + offset));
}

} // namespace

DrawnQuestion drawQuestion(RandomSource& random, qint16 range, XTable& xTable)
{
    DrawnQuestion q;
    q.kind = toInt16(drawInt(random, 2));
    if (q.kind == 0) {
        int a = 0;
        do {
            a = drawInt(random, 9) - 4;
        } while (a == 0);
        q.a = toInt16(a);
    } else {
        // For a draw in [0, 1), m is 1 to 3, so a becomes ±6, ±12 or ±18.
        const int m = drawInt(random, 3, 1);
        int a = 6 * m;
        if (random.next() < 0.5f)
            a = -a;
        q.a = toInt16(a);
    }

    if (range == randomRange) {
        auto& column = xTable[randomRange];
        if (q.kind == 1) {
            column = {-4, -1, 3, 5, 6};
        } else {
            // Starts at -7 to 1 and climbs by 1 to 3 per place, so no x repeats.
            column[0] = toInt16(drawInt(random, 9) - 7);
            for (int i = 1; i < tableSize; ++i)
                column[i] = toInt16(drawInt(random, 3) + column[i - 1] + 1);
        }
    }
    return q;
}

QString yCaption(const DrawnQuestion& question, qint16 x)
{
    if (question.kind == 0)
        return spacedForm(toInt16(static_cast<long long>(x) * question.a));
    if (x == 0)
        return QStringLiteral(" ×");
    // The cast keeps the fraction: 6 / 4 gives 1.5, not 1.
    return spacedForm(static_cast<double>(question.a) / x);
}
