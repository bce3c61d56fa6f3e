#pragma once

#include <cstdint>

// The process's one tick clock: nanoseconds of the monotonic clock. Only differences of two readings mean
// anything, so brackets subtract ticks and convert once.
uint64_t PlatformTicks();

// Monotonic seconds since the process started, on the same clock.
double PlatformSecondsSinceStartup();

// One sleep of the given interval; an early wake-up is not resumed. Returns 0 or errno.
int PlatformSleep(int64_t seconds, int64_t nanoseconds);
