#pragma once

#include <cstdint>

// Ticks of the platform's absolute clock are converted to nanoseconds as ticks * numerator / denominator.
struct AbsoluteTimeBase
{
    uint64_t numerator = 1;
    uint64_t denominator = 1;
};

// Ticks of the platform's absolute clock now.
uint64_t GetAbsoluteTime();

// The platform clock's time base, read once on first use.
AbsoluteTimeBase GetAbsoluteTimeBase();

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks);

// The conversion with a given time base. The product is formed in 128 bits, so large tick counts do not
// wrap; a result beyond 64 bits saturates, and a zero denominator counts as 1.
uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks, const AbsoluteTimeBase& base);
