/*
 * Splits a time in seconds into whole seconds and nanoseconds and sleeps once for that long.
 */
#include "Runtime/Threads/ThreadSleep.h"

#include "Platform/System/PlatformClock.h"

#include <cmath>

ThreadSleepInterval ThreadSleepIntervalFor(double seconds)
{
    float value = static_cast<float>(seconds);
    float whole = std::floor(value);
    ThreadSleepInterval interval;
    interval.seconds = static_cast<int64_t>(whole);
    // The cast drops fractions of a microsecond: 1.5 leaves 0.5, giving 500000 * 1000 nanoseconds.
    interval.nanoseconds = static_cast<int64_t>((value - whole) * 1000000.0f) * 1000;
    return interval;
}

void ThreadSleep(double seconds)
{
    ThreadSleepInterval interval = ThreadSleepIntervalFor(seconds);
    PlatformSleep(interval.seconds, interval.nanoseconds);
}
