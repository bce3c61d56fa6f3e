#include "Platform/Host/HostClock.h"

#include "Platform/System/PlatformClock.h"

#include <cmath>

void HostVirtualClock::WaitUntil(double time)
{
    // Never backwards, and never to a time that is not a time.
    if (std::isfinite(time) && time > m_Now)
        m_Now = time;
}

HostRealClock::HostRealClock() : m_Origin(GetTimeSinceStartup())
{
}

double HostRealClock::Now() const
{
    return GetTimeSinceStartup() - m_Origin;
}

void HostRealClock::WaitUntil(double time)
{
    // A sleep can end early (a signal); it is simply taken again until the time has come.
    for (;;)
    {
        double remaining = time - Now();
        if (!(remaining > 0))
            return;
        double whole = std::floor(remaining);
        PlatformSleep((int64_t)whole, (int64_t)((remaining - whole) * 1e9));
    }
}
