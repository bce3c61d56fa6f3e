#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class HostClock;

// Something a run loop asks, each turn, whether it has work due, and then lets do it: the frame clock and
// the input sources are sources.
class HostRunLoopSource
{
public:
    virtual ~HostRunLoopSource() = default;
    // Earliest clock time at which the source has work; +infinity when it has none.
    virtual double NextDeadline() const = 0;
    virtual void Perform(double now) = 0;
};

using HostTimerId = uint64_t;

// The main run loop: blocks posted to it (the main queue), timers and sources, all on one thread. One turn
// runs, in this order: the turn hook, the blocks posted before the turn, the timers due, the sources due. Then
// the loop waits for the next deadline; on a virtual clock that is a jump in time, and a loop with nothing
// left to wait for returns instead of hanging. After Stop() the rest of the turn is left undone.
class HostRunLoop
{
public:
    explicit HostRunLoop(HostClock& clock);
    ~HostRunLoop();
    HostRunLoop(const HostRunLoop&) = delete;
    HostRunLoop& operator=(const HostRunLoop&) = delete;

    HostClock& GetClock() const { return m_Clock; }
    double Now() const;

    // Fires after `delay` seconds (negative counts as 0), then every `repeatInterval` seconds when that is
    // above 0. A repeating timer that falls behind skips the fires it missed.
    HostTimerId AddTimer(double delay, double repeatInterval, std::function<void()> callback);
    bool CancelTimer(HostTimerId id);
    bool IsTimerScheduled(HostTimerId id) const;

    // Runs the block on the next turn; blocks run in the order they were posted.
    void Post(std::function<void()> block);

    // Sources are not owned; one that goes away must be removed first.
    void AddSource(HostRunLoopSource* source);
    void RemoveSource(HostRunLoopSource* source);

    // Called at the start of every turn (the application checks its termination request here).
    void SetTurnHook(std::function<void()> hook) { m_TurnHook = std::move(hook); }

    enum RunResult
    {
        kStopped,  // Stop() was called
        kIdle,     // virtual clock and nothing left that could ever run
        kTimeUp,   // RunUntil reached its time
    };
    RunResult Run();
    // Runs until the clock reaches `time` (absolute clock seconds), Stop() or idleness.
    RunResult RunUntil(double time);
    // One turn at the present time, without waiting. True when anything ran.
    bool RunOneTurn();
    // The running (or, when called outside, the next) Run returns after the current turn.
    void Stop() { m_StopRequested = true; }

    // The loop that the shell runs its frames on; null until set.
    static void SetMain(HostRunLoop* loop);
    static HostRunLoop* GetMain();

private:
    struct Timer
    {
        double fireTime;
        double repeatInterval;
        std::function<void()> callback;
    };

    double NextDeadline() const;

    HostClock& m_Clock;
    std::map<HostTimerId, Timer> m_Timers;
    HostTimerId m_NextTimerId = 1;
    std::vector<std::function<void()>> m_Posted;
    std::vector<HostRunLoopSource*> m_Sources;
    std::function<void()> m_TurnHook;
    bool m_StopRequested = false;
};
