#include "Platform/Host/HostFrameClock.h"

#include <cmath>
#include <limits>

HostFrameClock::HostFrameClock(Callback callback, double refreshRate)
    : m_Callback(std::move(callback)), m_RefreshRate(refreshRate > 0 && std::isfinite(refreshRate) ? refreshRate : 60.0)
{
}

HostFrameClock::~HostFrameClock()
{
    Invalidate();
}

int64_t HostFrameClock::RefreshAt(double time) const
{
    // The small allowance keeps a time computed as k / rate from landing on refresh k - 1.
    return (int64_t)std::floor(time * m_RefreshRate + 1e-6);
}

void HostFrameClock::AddToRunLoop(HostRunLoop& loop)
{
    Invalidate();
    m_Loop = &loop;
    m_NextRefresh = RefreshAt(loop.Now()) + 1;
    loop.AddSource(this);
}

void HostFrameClock::Invalidate()
{
    if (m_Loop)
        m_Loop->RemoveSource(this);
    m_Loop = nullptr;
}

void HostFrameClock::SetFrameInterval(int interval)
{
    m_Interval = interval < 1 ? 1 : interval;
    // The next tick is counted from the last one with the new interval.
    if (m_Ticks > 0)
        m_NextRefresh = m_LastRefresh + m_Interval;
}

void HostFrameClock::SetPaused(bool paused)
{
    if (m_Paused == paused)
        return;
    m_Paused = paused;
    // Resuming never brings back a refresh that has already passed.
    if (!paused && m_Loop)
    {
        int64_t upcoming = RefreshAt(m_Loop->Now()) + 1;
        if (m_NextRefresh < upcoming && TimeOf(m_NextRefresh) < m_Loop->Now())
            m_NextRefresh = upcoming;
    }
}

double HostFrameClock::NextDeadline() const
{
    if (!m_Loop || m_Paused)
        return std::numeric_limits<double>::infinity();
    return TimeOf(m_NextRefresh);
}

void HostFrameClock::Perform(double now)
{
    if (!m_Loop || m_Paused)
        return;
    int64_t reached = RefreshAt(now);
    if (reached < m_NextRefresh)
        return;
    // Late (the loop was busy): the tick goes with the latest refresh reached, the missed ones are dropped.
    m_LastRefresh = reached;
    m_Timestamp = TimeOf(reached);
    m_NextRefresh = reached + m_Interval;
    ++m_Ticks;
    m_Callback(*this);
}
