#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Host/HostRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
class HostRunLoopTest : public testing::Test
{
protected:
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    std::vector<std::string> m_Log;

    void Note(const std::string& what) { m_Log.push_back(what + "@" + std::to_string(std::lround(Now() * 1000))); }
    double Now() const { return m_Clock.Now(); }
};
} // namespace

// Timers fire in time order at their times on the virtual clock, repeat at their interval, and a cancelled
// timer never fires; the loop then has nothing left and returns instead of hanging.
TEST_F(HostRunLoopTest, FiresTimersInOrderAndGoesIdleWhenDone)
{
    m_Loop.AddTimer(0.5, 0, [&] { Note("b"); });
    m_Loop.AddTimer(0.25, 0, [&] { Note("a"); });
    HostTimerId cancelled = m_Loop.AddTimer(0.3, 0, [&] { Note("never"); });
    int repeats = 0;
    HostTimerId repeating = 0;
    repeating = m_Loop.AddTimer(0.1, 0.2, [&] {
        Note("r");
        if (++repeats == 3)
            m_Loop.CancelTimer(repeating);
    });
    EXPECT_TRUE(m_Loop.CancelTimer(cancelled));
    EXPECT_FALSE(m_Loop.CancelTimer(cancelled));
    EXPECT_EQ(m_Loop.Run(), HostRunLoop::kIdle);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"r@100", "a@250", "r@300", "b@500", "r@500"}));
    EXPECT_FALSE(m_Loop.IsTimerScheduled(repeating));
}

// A block posted from a block runs on the next turn, not in the same one, so a block that keeps posting
// itself cannot starve a timer that is due.
TEST_F(HostRunLoopTest, PostedBlocksRunOnTheNextTurnInOrder)
{
    int turns = 0;
    std::function<void()> again = [&] {
        Note("again");
        if (++turns < 3)
            m_Loop.Post(again);
    };
    m_Loop.Post([&] { Note("first"); });
    m_Loop.Post(again);
    m_Loop.AddTimer(0, 0, [&] { Note("timer"); });
    EXPECT_TRUE(m_Loop.RunOneTurn());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first@0", "again@0", "timer@0"}));
    m_Loop.Run();
    EXPECT_EQ(m_Log.size(), 5u);
}

// RunUntil moves the virtual clock to its time even when nothing is due, and Stop() from a callback ends the
// run after that turn.
TEST_F(HostRunLoopTest, RunUntilAndStopEndTheRun)
{
    EXPECT_EQ(m_Loop.RunUntil(2.0), HostRunLoop::kTimeUp);
    EXPECT_DOUBLE_EQ(Now(), 2.0);
    m_Loop.AddTimer(1.0, 0, [&] { m_Loop.Stop(); });
    m_Loop.AddTimer(1.5, 0, [&] { Note("late"); });
    EXPECT_EQ(m_Loop.Run(), HostRunLoop::kStopped);
    EXPECT_DOUBLE_EQ(Now(), 3.0);
    EXPECT_TRUE(m_Log.empty());
}

// The frame clock ticks on the refresh grid: every refresh at interval 1, every second one at interval 2, and
// the per-tick "pause, queue the frame, resume" pattern of the frame driver neither drops nor doubles ticks.
TEST_F(HostRunLoopTest, FrameClockTicksOnTheRefreshGrid)
{
    std::vector<double> stamps;
    HostFrameClock clock([&](HostFrameClock& c) {
        stamps.push_back(c.GetTimestamp());
        c.SetPaused(true);
        m_Loop.Post([&c] { c.SetPaused(false); });
        if (c.GetTickCount() == 3)
            c.SetFrameInterval(2);
        if (c.GetTickCount() == 6)
            c.Invalidate();
    });
    clock.AddToRunLoop(m_Loop);
    EXPECT_EQ(m_Loop.Run(), HostRunLoop::kIdle);
    ASSERT_EQ(stamps.size(), 6u);
    const int refreshes[] = {1, 2, 3, 5, 7, 9};
    for (size_t i = 0; i < stamps.size(); ++i)
        EXPECT_NEAR(stamps[i] * 60, refreshes[i], 1e-9) << i;
    EXPECT_FALSE(clock.IsValid());
    EXPECT_NEAR(clock.GetDuration(), 1.0 / 60, 1e-12);
}

// Refreshes that pass while the clock is paused are dropped: resuming gives the next refresh, not a burst.
// Intervals below 1 count as 1.
TEST_F(HostRunLoopTest, FrameClockDropsTicksWhilePaused)
{
    std::vector<double> stamps;
    HostFrameClock clock([&](HostFrameClock& c) { stamps.push_back(c.GetTimestamp()); });
    clock.SetFrameInterval(0);
    EXPECT_EQ(clock.GetFrameInterval(), 1);
    clock.AddToRunLoop(m_Loop);
    m_Loop.RunUntil(2.5 / 60);
    clock.SetPaused(true);
    m_Loop.RunUntil(10.5 / 60);
    clock.SetPaused(false);
    m_Loop.RunUntil(12.5 / 60);
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_NEAR(stamps[0] * 60, 1, 1e-9);
    EXPECT_NEAR(stamps[1] * 60, 2, 1e-9);
    EXPECT_NEAR(stamps[2] * 60, 11, 1e-9);
    EXPECT_NEAR(stamps[3] * 60, 12, 1e-9);
}

// A source is asked for its deadline each turn and performs when it has come; one removed by another
// source's work is not called afterwards.
TEST_F(HostRunLoopTest, SourcesPerformAtTheirDeadlines)
{
    struct Source : HostRunLoopSource
    {
        double deadline;
        std::vector<double> performed;
        HostRunLoop* loop = nullptr;
        Source* victim = nullptr;
        explicit Source(double d) : deadline(d) {}
        double NextDeadline() const override { return deadline; }
        void Perform(double now) override
        {
            performed.push_back(now);
            deadline = INFINITY;
            if (victim)
                loop->RemoveSource(victim);
        }
    };
    Source first(0.5), second(0.5), later(0.75);
    first.loop = &m_Loop;
    first.victim = &second;
    m_Loop.AddSource(&first);
    m_Loop.AddSource(&second);
    m_Loop.AddSource(&later);
    EXPECT_EQ(m_Loop.Run(), HostRunLoop::kIdle);
    EXPECT_EQ(first.performed, std::vector<double>{0.5});
    EXPECT_TRUE(second.performed.empty());
    EXPECT_EQ(later.performed, std::vector<double>{0.75});
}
