// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

// The time the input guards go by: milliseconds from some fixed start, never going back. Tests
// script it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 milliseconds() const = 0;
};

// The machine's monotonic clock.
const Clock& steadyClock();
