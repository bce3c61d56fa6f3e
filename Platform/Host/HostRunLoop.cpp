/*
 * Runs posted blocks, timers and sources on one thread, turn by turn, and waits on the clock
 * between turns. A turn works on snapshots of what is due, so callbacks may add or remove work
 * while it runs. The stop flag is checked before each piece of work; RunUntil clears it when it
 * returns, so the loop can be run again.
 */
#include "Platform/Host/HostRunLoop.h"

#include "Platform/Host/HostClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kNever = std::numeric_limits<double>::infinity();
// The longest a real-clock loop sleeps at once, so a termination request is seen promptly.
constexpr double kLongestRealWait = 0.05;

HostRunLoop* g_MainRunLoop = nullptr;
} // namespace

HostRunLoop::HostRunLoop(HostClock& clock) : m_Clock(clock)
{
}

HostRunLoop::~HostRunLoop()
{
    // Another loop may have been made the main one since, and that one must stay set.
    if (g_MainRunLoop == this)
        g_MainRunLoop = nullptr;
}

double HostRunLoop::Now() const
{
    return m_Clock.Now();
}

HostTimerId HostRunLoop::AddTimer(double delay, double repeatInterval, std::function<void()> callback)
{
    // Written as a negation so that NaN also becomes 0.
    if (!(delay > 0))
        delay = 0;
    // An infinite or NaN interval makes a one-shot timer.
    if (!(repeatInterval > 0) || !std::isfinite(repeatInterval))
        repeatInterval = 0;
    HostTimerId id = m_NextTimerId++;
    m_Timers[id] = Timer{Now() + delay, repeatInterval, std::move(callback)};
    return id;
}

bool HostRunLoop::CancelTimer(HostTimerId id)
{
    return m_Timers.erase(id) != 0;
}

bool HostRunLoop::IsTimerScheduled(HostTimerId id) const
{
    return m_Timers.count(id) != 0;
}

void HostRunLoop::Post(std::function<void()> block)
{
    m_Posted.push_back(std::move(block));
}

void HostRunLoop::AddSource(HostRunLoopSource* source)
{
    if (source && std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end())
        m_Sources.push_back(source);
}

void HostRunLoop::RemoveSource(HostRunLoopSource* source)
{
    m_Sources.erase(std::remove(m_Sources.begin(), m_Sources.end(), source), m_Sources.end());
}

bool HostRunLoop::RunOneTurn()
{
    bool ran = false;
    if (m_TurnHook)
        m_TurnHook();
    // Once stopped (the application terminated, say) nothing more of the turn runs: no frame after the end.
    if (m_StopRequested)
        return ran;

    // Blocks posted while these run wait for the next turn, so a block that re-posts itself cannot starve
    // the timers and sources.
    std::vector<std::function<void()>> blocks;
    blocks.swap(m_Posted);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (m_StopRequested)
        {
            // The rest keep their place for a later run.
            m_Posted.insert(m_Posted.begin(), std::make_move_iterator(blocks.begin() + i),
                            std::make_move_iterator(blocks.end()));
            return ran;
        }
        blocks[i]();
        ran = true;
    }

    double now = Now();
    // Only timers due now are collected, so one added by a callback waits for the next turn even
    // with no delay. Sorting the pairs orders them by fire time, then by id, which is the order of
    // creation.
    std::vector<std::pair<double, HostTimerId>> due;
    for (const auto& [id, timer] : m_Timers)
        if (timer.fireTime <= now)
            due.emplace_back(timer.fireTime, id);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due)
    {
        if (m_StopRequested)
            return ran;
        auto it = m_Timers.find(entry.second);
        if (it == m_Timers.end())
            continue; // cancelled by an earlier callback
        Timer& timer = it->second;
        // Copied because the entry may be erased, below or by the callback itself, while the
        // function is still running.
        std::function<void()> callback = timer.callback;
        // The timer is rescheduled or erased before its callback, so a callback that cancels its
        // own repeating timer really ends it.
        if (timer.repeatInterval > 0)
        {
            double next = timer.fireTime + timer.repeatInterval;
            if (next <= now)
            {
                // Jumps to the first multiple of the interval after now, keeping the original
                // rhythm. With fire time 1.0, interval 0.5 and now 2.2, two intervals have passed
                // and the next fire is 2.5.
                double missed = std::floor((now - timer.fireTime) / timer.repeatInterval);
                next = timer.fireTime + timer.repeatInterval * (missed + 1);
            }
            timer.fireTime = next;
        }
        else
        {
            m_Timers.erase(it);
        }
        callback();
        ran = true;
    }

    // Read again because blocks and timers may have taken time on a real clock.
    now = Now();
    std::vector<HostRunLoopSource*> sources = m_Sources;
    for (HostRunLoopSource* source : sources)
    {
        if (m_StopRequested)
            return ran;
        // Compares addresses only, so a source removed and destroyed during this turn is not
        // touched.
        if (std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end())
            continue; // removed by an earlier source
        if (source->NextDeadline() <= now)
        {
            source->Perform(now);
            ran = true;
        }
    }
    return ran;
}

double HostRunLoop::NextDeadline() const
{
    // Posted blocks are due at once, whatever the timers and sources say.
    if (!m_Posted.empty())
        return Now();
    double next = kNever;
    for (const auto& entry : m_Timers)
        next = std::min(next, entry.second.fireTime);
    for (HostRunLoopSource* source : m_Sources)
        next = std::min(next, source->NextDeadline());
    return next;
}

HostRunLoop::RunResult HostRunLoop::Run()
{
    return RunUntil(kNever);
}

HostRunLoop::RunResult HostRunLoop::RunUntil(double time)
{
    for (;;)
    {
        // Comes before the time check, so at least one turn is started even when the time has
        // already passed.
        RunOneTurn();
        if (m_StopRequested)
        {
            m_StopRequested = false;
            return kStopped;
        }
        double now = Now();
        if (now >= time)
            return kTimeUp;
        double next = NextDeadline();
        if (next <= now)
            continue;
        if (m_Clock.IsVirtual())
        {
            // With no deadline and no end time, a virtual clock has nothing to jump to. With a
            // finite end time it jumps there instead and runs a last turn.
            if (next == kNever && time == kNever)
                return kIdle;
            m_Clock.WaitUntil(std::min(next, time));
        }
        else
        {
            // With now at 1.0 and the next deadline at 10.0, this waits only until 1.05, then runs
            // another turn and its hook.
            m_Clock.WaitUntil(std::min({next, time, now + kLongestRealWait}));
        }
    }
}

void HostRunLoop::SetMain(HostRunLoop* loop)
{
    g_MainRunLoop = loop;
}

HostRunLoop* HostRunLoop::GetMain()
{
    return g_MainRunLoop;
}
