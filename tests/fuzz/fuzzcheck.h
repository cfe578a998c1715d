#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when a property that holds for every input is broken, so that
// libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
