#pragma once

#include "Platform/Host/HostRunLoop.h"

#include <cstdint>
#include <functional>

// The display link: a callback on display refreshes, one tick every `frame interval` refreshes, on the run
// loop it was added to. Refreshes are the fixed grid k / refreshRate of the loop's clock (virtual headless,
// real in a window). A tick that comes due while the clock is paused, or while the loop was busy past it, is
// dropped, never queued up.
class HostFrameClock : public HostRunLoopSource
{
public:
    using Callback = std::function<void(HostFrameClock&)>;

    explicit HostFrameClock(Callback callback, double refreshRate = 60.0);
    ~HostFrameClock() override;
    HostFrameClock(const HostFrameClock&) = delete;
    HostFrameClock& operator=(const HostFrameClock&) = delete;

    // The first tick comes on the next refresh.
    void AddToRunLoop(HostRunLoop& loop);
    // Leaves the run loop for good; no tick after this.
    void Invalidate();
    bool IsValid() const { return m_Loop != nullptr; }

    // Refreshes per tick; values below 1 are taken as 1. Takes effect from the next tick.
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_Interval; }
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }

    double GetRefreshRate() const { return m_RefreshRate; }
    // Clock time of the refresh that fired the last tick, and the length of one refresh.
    double GetTimestamp() const { return m_Timestamp; }
    double GetDuration() const { return 1.0 / m_RefreshRate; }
    uint64_t GetTickCount() const { return m_Ticks; }

    double NextDeadline() const override;
    void Perform(double now) override;

private:
    int64_t RefreshAt(double time) const;
    double TimeOf(int64_t refresh) const { return double(refresh) / m_RefreshRate; }

    Callback m_Callback;
    double m_RefreshRate;
    HostRunLoop* m_Loop = nullptr;
    int m_Interval = 1;
    bool m_Paused = false;
    int64_t m_NextRefresh = 0;
    int64_t m_LastRefresh = 0;
    double m_Timestamp = 0;
    uint64_t m_Ticks = 0;
};
