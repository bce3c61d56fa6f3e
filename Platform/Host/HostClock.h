#pragma once

// The time base of a run loop: a virtual clock for headless runs (time passes only when the loop has nothing
// to do before its next deadline, so runs are repeatable) or the real monotonic clock in a window.
class HostClock
{
public:
    virtual ~HostClock() = default;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
    // Returns once Now() has reached `time` (at once when it has already).
    virtual void WaitUntil(double time) = 0;
    virtual bool IsVirtual() const = 0;
};

class HostVirtualClock : public HostClock
{
public:
    double Now() const override { return m_Now; }
    void WaitUntil(double time) override;
    bool IsVirtual() const override { return true; }
    void Advance(double seconds) { WaitUntil(m_Now + seconds); }

private:
    double m_Now = 0;
};

class HostRealClock : public HostClock
{
public:
    HostRealClock();
    double Now() const override;
    void WaitUntil(double time) override;
    bool IsVirtual() const override { return false; }

private:
    double m_Origin;
};
