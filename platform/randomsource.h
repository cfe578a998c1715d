// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <random>

// The program's one pseudo-random generator. Tests script it with exact draws.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    // A single-precision draw r with 0 <= r < 1.
    virtual float next() = 0;
};

class ClockSeededRandom final : public RandomSource
{
public:
    void seedFromClock() override;
    float next() override;

private:
    std::mt19937 m_engine;
};
