#include "Platform/System/PlatformClock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <type_traits>

namespace
{
double MonotonicNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Read once on first use; the global below makes that happen during start-up at the latest.
double StartupSeconds()
{
    static const double startup = MonotonicNow();
    return startup;
}

const double g_StartupSeconds = StartupSeconds();

// The interval record of the platform sleep call, read from its own signature.
template <class Function>
struct FirstPointee;
template <class R, class A, class B>
struct FirstPointee<R (*)(A, B)>
{
    using Type = std::remove_const_t<std::remove_pointer_t<A>>;
};
template <class R, class A, class B>
struct FirstPointee<R (*)(A, B) noexcept>
{
    using Type = std::remove_const_t<std::remove_pointer_t<A>>;
};
using SleepInterval = FirstPointee<decltype(&nanosleep)>::Type;
}

double PlatformSecondsSinceStartup()
{
    return MonotonicNow() - StartupSeconds();
}

int PlatformSleep(int64_t seconds, int64_t nanoseconds)
{
    SleepInterval interval{};
    interval.tv_sec = static_cast<time_t>(seconds);
    interval.tv_nsec = static_cast<long>(nanoseconds);
    return nanosleep(&interval, nullptr) == 0 ? 0 : errno;
}
