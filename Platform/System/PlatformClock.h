#pragma once

#include <cstdint>

// The process's one tick clock: nanoseconds of the monotonic clock. Only differences of two readings mean
// anything, so brackets subtract ticks and convert once.
uint64_t PlatformTicks();

// Processor time (nanoseconds) of the calling thread, and of the whole process (all its threads), so far.
uint64_t PlatformThreadCpuTicks();
uint64_t PlatformProcessCpuTicks();

// Monotonic seconds since the process started, on the same clock.
double GetTimeSinceStartup();

// One sleep of the given interval; an early wake-up is not resumed. Returns 0 or errno.
int PlatformSleep(int64_t seconds, int64_t nanoseconds);
