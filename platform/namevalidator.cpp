// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "namevalidator.h"

#include "shiftjis.h"

QValidator::State OneLineNameValidator::validate(QString& input, int& position) const
{
    const QString name = oneLineName(input);
    if (name != input) {
        // The cursor keeps its place among the characters kept before it.
        position = static_cast<int>(oneLineName(input.left(position)).size());
        input = name;
    }
    return Acceptable;
}
