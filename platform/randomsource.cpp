// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "randomsource.h"

#include <chrono>

void ClockSeededRandom::seedFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

float ClockSeededRandom::next()
{
    // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1
    // (std::uniform_real_distribution<float> may).
    return static_cast<float>(m_engine() >> 8) * (1.0f / 16777216.0f);
}
