// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>
#include <limits>
#include <stdexcept>

// The game keeps its numbers in 16-bit signed integers and treats leaving that range as an
// error rather than wrapping around silently: the platform's overflow error, which stops the
// handler it happens in and the program (Application, app/application.h). None of the values
// in play comes near the limits.
inline qint16 toInt16(long long value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw std::overflow_error("16-bit overflow");
    return static_cast<qint16>(value);
}
