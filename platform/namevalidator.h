// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QValidator>

// Keeps a name box on one line, whatever is typed, pasted or dropped into it: of the text put in,
// its first line without tabs or other control characters (oneLineName), and the box's text
// after it as it was. The box and the list row that shows it then hold the name that the
// ranking file will keep.
class OneLineNameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
