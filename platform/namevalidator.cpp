// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "namevalidator.h"

#include "shiftjis.h"

QValidator::State OneLineNameValidator::validate(QString& input, int& position) const
{
    // What was put in ends at the cursor, so a line break before the cursor drops the rest of
    // the pasted lines but not the text that followed the cursor.
    const QString before = oneLineName(input.left(position));
    input = before + oneLineName(input.mid(position));
    position = static_cast<int>(before.size());
    return Acceptable;
}
