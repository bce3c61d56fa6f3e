/*
 * Turns POSIX clock readings into nanosecond counts and wraps nanosleep. Time since start-up is
 * the difference between the monotonic clock now and a reading kept by StartupTicks, whose local
 * static also serves other globals that ask for it before g_StartupTicks is set.
 */
#include "Platform/System/PlatformClock.h"

#include <cerrno>
#include <ctime>
#include <type_traits>

namespace
{
// Read once on first use; the global below makes that happen during start-up at the latest.
uint64_t StartupTicks()
{
    static const uint64_t startup = PlatformTicks();
    return startup;
}

const uint64_t g_StartupTicks = StartupTicks();

// The interval record of the platform sleep call, read from its own signature.
template <class Function>
struct FirstPointee;
template <class R, class A, class B>
struct FirstPointee<R (*)(A, B)>
{
    using Type = std::remove_const_t<std::remove_pointer_t<A>>;
};
// From C++17 on, noexcept is part of a function's type, so a nanosleep declared with it needs this
// second match.
template <class R, class A, class B>
struct FirstPointee<R (*)(A, B) noexcept>
{
    using Type = std::remove_const_t<std::remove_pointer_t<A>>;
};
using SleepInterval = FirstPointee<decltype(&nanosleep)>::Type;
}

uint64_t PlatformTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

namespace
{
uint64_t ReadClock(clockid_t clock)
{
    timespec now;
    // A clock that cannot be read counts as 0.
    if (clock_gettime(clock, &now) != 0)
        return 0;
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}
}

uint64_t PlatformThreadCpuTicks()
{
    return ReadClock(CLOCK_THREAD_CPUTIME_ID);
}

uint64_t PlatformProcessCpuTicks()
{
    return ReadClock(CLOCK_PROCESS_CPUTIME_ID);
}

double GetTimeSinceStartup()
{
    return double(PlatformTicks() - StartupTicks()) * 1e-9;
}

int PlatformSleep(int64_t seconds, int64_t nanoseconds)
{
    SleepInterval interval{};
    interval.tv_sec = static_cast<time_t>(seconds);
    interval.tv_nsec = static_cast<long>(nanoseconds);
    // A signal ends the sleep early with EINTR; the null argument means the time left is not
    // reported.
    return nanosleep(&interval, nullptr) == 0 ? 0 : errno;
}
