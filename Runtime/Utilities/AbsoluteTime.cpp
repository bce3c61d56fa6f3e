/*
 * Reads the platform's tick clock and turns tick counts into nanoseconds. The conversion without a
 * time base uses the cached 1/1 ratio, so it returns its ticks unchanged; the other overload takes
 * any ratio.
 */
#include "Runtime/Utilities/AbsoluteTime.h"

#include <limits>

#include "Platform/System/PlatformClock.h"

namespace
{
AbsoluteTimeBase ReadPlatformTimeBase()
{
    // The absolute clock here is the platform's tick clock, whose tick is one nanosecond.
    return AbsoluteTimeBase{1, 1};
}
} // namespace

uint64_t GetAbsoluteTime()
{
    return PlatformTicks();
}

AbsoluteTimeBase GetAbsoluteTimeBase()
{
    static const AbsoluteTimeBase s_TimeBase = ReadPlatformTimeBase();
    return s_TimeBase;
}

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks)
{
    return AbsoluteTimeToNanoseconds(ticks, GetAbsoluteTimeBase());
}

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks, const AbsoluteTimeBase& base)
{
    const unsigned __int128 denominator = base.denominator == 0 ? 1 : base.denominator;
    // Multiplying first keeps the precision: 10 ticks at 125/3 give 1250 / 3 = 416, where dividing
    // first would give 410.
    const unsigned __int128 result = static_cast<unsigned __int128>(ticks) * base.numerator / denominator;
    if (result > std::numeric_limits<uint64_t>::max())
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(result);
}
