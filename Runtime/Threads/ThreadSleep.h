#pragma once

#include <cstdint>

struct ThreadSleepInterval
{
    int64_t seconds;
    int64_t nanoseconds;
};

// The interval ThreadSleep asks the platform for: one microsecond resolution, from the value in single precision.
ThreadSleepInterval ThreadSleepIntervalFor(double seconds);

// Suspends the calling thread once; an early wake-up is not resumed.
void ThreadSleep(double seconds);
