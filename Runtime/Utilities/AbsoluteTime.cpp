#include "Runtime/Utilities/AbsoluteTime.h"

#include <ctime>
#include <limits>

namespace
{
AbsoluteTimeBase ReadPlatformTimeBase()
{
    // The absolute clock here is clock_gettime's monotonic clock, whose tick is one nanosecond.
    return AbsoluteTimeBase{1, 1};
}
} // namespace

uint64_t GetAbsoluteTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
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
    const unsigned __int128 result = static_cast<unsigned __int128>(ticks) * base.numerator / denominator;
    if (result > std::numeric_limits<uint64_t>::max())
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(result);
}
