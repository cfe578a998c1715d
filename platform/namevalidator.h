// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QValidator>

// Keeps a name box on one line, whatever is typed, pasted or dropped into it: the text up to
// its first line break, without tabs or other control characters (oneLineName). The box and the
// list row that shows it then hold the name that the ranking file will keep.
class OneLineNameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
