#pragma once

#include <cstdlib>

// The suite runs every benchmark program once with GRUM_BENCH_SMOKE set (SmokeRun.cmake) to see that it runs:
// a crash or an error shows in one short pass, so the long measured cases shrink to that.
inline bool IsBenchSmokeRun()
{
    const char* value = std::getenv("GRUM_BENCH_SMOKE");
    return value != nullptr && *value != '\0';
}

// The measured count, or one in a smoke run.
inline int BenchCount(int measured)
{
    return IsBenchSmokeRun() ? 1 : measured;
}
