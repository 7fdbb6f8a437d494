#pragma once
// A property a fuzz target checks: when it does not hold, the target ends
// as a crash, so that libFuzzer keeps the input and the replay fails.
#include <cstdlib>

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
