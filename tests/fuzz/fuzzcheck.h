// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Stops the fuzzer with a message when a property that holds for every input is broken, so that
// libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// Runs `check` on the input read as UTF-8 and, separately, as raw UTF-16 (unpaired surrogates
// included), as text can reach the program either way.
template <typename Check>
void forEachReading(const std::uint8_t* data, std::size_t size, Check check)
{
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    check(QString::fromStdU16String(units));
}
