#pragma once

#include <cstdint>

// Monotonic seconds since the process started.
double PlatformSecondsSinceStartup();

// One sleep of the given interval; an early wake-up is not resumed. Returns 0 or errno.
int PlatformSleep(int64_t seconds, int64_t nanoseconds);
