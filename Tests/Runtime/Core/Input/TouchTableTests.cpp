#include "Runtime/Core/Input/TouchTable.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/HostView.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A main view of 160 x 240 points on a screen of 320 x 480 pixels: pixels are points times two, y from the
// bottom. The keyboard's view ignores touches, the banner's are located in the main view.
struct TouchStep
{
    enum Kind
    {
        kEvent,
        kSnapshot,
    };
    Kind kind;
    uint64_t id = 0;
    int phase = 0;
    float x = 0, y = 0, previousX = 0, previousY = 0;
    double time = 0;
    int view = 0; // 0 main, 1 keyboard, 2 banner, 3 none, 4 empty view
    bool leaveOutOfAll = false;
    // After a snapshot: the frame's touches as "id phase position delta time taps".
    std::vector<std::string> expected = {};
};

TouchStep Event(uint64_t id, int phase, float x, float y, float px, float py, double time, int view = 0)
{
    TouchStep step{TouchStep::kEvent};
    step.id = id;
    step.phase = phase;
    step.x = x, step.y = y, step.previousX = px, step.previousY = py;
    step.time = time;
    step.view = view;
    return step;
}

TouchStep Snapshot(std::vector<std::string> expected)
{
    TouchStep step{TouchStep::kSnapshot};
    step.expected = std::move(expected);
    return step;
}

std::string DescribeTouch(const TouchTable::Touch& t)
{
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    char text[160];
    std::snprintf(text, sizeof(text), "%d %s (%g,%g) d(%g,%g) t%.2f x%d", t.fingerId,
                  t.phase >= 0 && t.phase <= 4 ? kPhases[t.phase] : "?", t.position.x, t.position.y,
                  t.positionDelta.x, t.positionDelta.y, t.timeDelta, t.tapCount);
    return text;
}

struct TouchScenario
{
    const char* name;
    std::vector<TouchStep> steps;
};

class TouchTableTest : public testing::TestWithParam<TouchScenario>
{
protected:
    void SetUp() override
    {
        m_Main.SetFrame(HostRect{{0, 0}, {160, 240}});
        m_Keyboard.SetFrame(HostRect{{0, 140}, {160, 100}});
        m_Banner.SetFrame(HostRect{{0, 40}, {160, 25}});
        m_Main.AddSubview(&m_Keyboard);
        m_Main.AddSubview(&m_Banner);
        m_Table.SetMainView(&m_Main);
        m_Table.SetFixedScreenSize(320, 480);
        m_Table.SetViewTouchMode(&m_Keyboard, TouchTable::kTouchViewIgnore);
        m_Table.SetViewTouchMode(&m_Banner, TouchTable::kTouchViewUseMainView);
    }

    const HostView* ViewOf(int view) const
    {
        const HostView* const views[] = {&m_Main, &m_Keyboard, &m_Banner, nullptr, &m_Empty};
        return views[view];
    }

    HostView m_Main, m_Keyboard, m_Banner, m_Empty;
    TouchTable m_Table;
};

// Each scenario feeds host events and snapshots and reads what scripts see of each frame. Locations are window
// points (the main view's, here), as the host gives them.
TEST_P(TouchTableTest, FramesOfTouches)
{
    const TouchScenario& scenario = GetParam();
    std::vector<HostTouch> down; // the touches the host still has
    int frame = 0;
    for (const TouchStep& step : scenario.steps)
    {
        if (step.kind == TouchStep::kSnapshot)
        {
            m_Table.SnapshotTouches();
            ++frame;
            std::vector<std::string> seen;
            TouchTable::Touch touch;
            for (int i = 0; m_Table.GetTouch(i, touch); ++i)
                seen.push_back(DescribeTouch(touch));
            EXPECT_EQ(int(seen.size()), m_Table.GetTouchCount());
            EXPECT_EQ(seen, step.expected) << "frame " << frame;
            continue;
        }
        HostTouch touch;
        touch.id = step.id;
        touch.phase = HostTouchPhase(step.phase);
        touch.location = {step.x, step.y};
        touch.previousLocation = {step.previousX, step.previousY};
        touch.timestamp = step.time;
        touch.tapCount = 1;
        touch.view = ViewOf(step.view);
        std::erase_if(down, [&](const HostTouch& t) { return t.id == touch.id; });
        if (touch.phase != kHostTouchEnded && touch.phase != kHostTouchCancelled)
            down.push_back(touch);
        std::vector<HostTouch> all = down;
        if (touch.phase == kHostTouchEnded || touch.phase == kHostTouchCancelled)
            all.push_back(touch);
        m_Table.HandleTouchSet({touch}, all);
    }
}

const TouchScenario kTouchScenarios[] = {
    // A tap inside one frame: Began carrying the whole event, then Ended in the next with no delta.
    {"TapInsideOneFrame",
     {Event(7, 0, 10, 20, 10, 20, 1.0), Event(7, 3, 10, 20, 10, 20, 1.05),
      Snapshot({"0 Began (20,440) d(0,0) t0.05 x1"}), Snapshot({"0 Ended (20,440) d(0,0) t0.05 x1"}), Snapshot({})}},
    // Began and a move in one frame: Began, carrying the move's delta and time.
    {"BeganCarriesAMove",
     {Event(7, 0, 10, 20, 10, 20, 1.0), Event(7, 1, 15, 10, 10, 20, 1.1),
      Snapshot({"0 Began (30,460) d(10,20) t0.10 x1"}), Event(7, 1, 20, 10, 15, 10, 1.2),
      Snapshot({"0 Moved (40,460) d(10,0) t0.10 x1"})}},
    // A frame without events: Stationary with no delta, keeping the time delta of its last event frame.
    {"StationaryKeepsItsTimeDelta",
     {Event(7, 0, 10, 20, 10, 20, 1.0), Snapshot({"0 Began (20,440) d(0,0) t0.00 x1"}),
      Event(7, 1, 12, 20, 10, 20, 1.25), Snapshot({"0 Moved (24,440) d(4,0) t0.25 x1"}),
      Snapshot({"0 Stationary (24,440) d(0,0) t0.25 x1"})}},
    // The lowest free finger id; an ended touch's id is free only from the first event of a later frame.
    {"IdReusedAfterTheNextFramesFirstEvent",
     {Event(1, 0, 10, 10, 10, 10, 1.0), Event(2, 0, 20, 10, 20, 10, 1.0),
      Snapshot({"0 Began (20,460) d(0,0) t0.00 x1", "1 Began (40,460) d(0,0) t0.00 x1"}),
      Event(1, 3, 10, 10, 10, 10, 1.1), Event(3, 0, 30, 10, 30, 10, 1.1),
      Snapshot({"0 Ended (20,460) d(0,0) t0.10 x1", "1 Stationary (40,460) d(0,0) t0.00 x1",
                "2 Began (60,460) d(0,0) t0.00 x1"}),
      Event(4, 0, 40, 10, 40, 10, 1.2),
      Snapshot({"0 Began (80,460) d(0,0) t0.00 x1", "1 Stationary (40,460) d(0,0) t0.00 x1",
                "2 Stationary (60,460) d(0,0) t0.00 x1"})}},
    // The keyboard's touches never enter; a banner's are located in the main view; a touch without a view, or on
    // a view without area, is left out instead of being divided by zero.
    {"ViewModes",
     {Event(1, 0, 10, 150, 10, 150, 1.0, 1), Event(2, 0, 10, 50, 10, 50, 1.0, 2), Event(3, 0, 5, 5, 5, 5, 1.0, 3),
      Event(4, 0, 5, 5, 5, 5, 1.0, 4), Snapshot({"0 Began (20,380) d(0,0) t0.00 x1"})}},
    // The top edge is the screen's height, the bottom edge 0.
    {"Edges",
     {Event(1, 0, 0, 0, 0, 0, 1.0), Event(2, 0, 160, 240, 160, 240, 1.0),
      Snapshot({"0 Began (0,480) d(0,0) t0.00 x1", "1 Began (320,0) d(0,0) t0.00 x1"})}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, TouchTableTest, testing::ValuesIn(kTouchScenarios),
                         [](const testing::TestParamInfo<TouchScenario>& info) { return info.param.name; });

// With 128 fingers down a 129th is not reported at all, and takes a slot once one is free.
TEST_F(TouchTableTest, The129thTouchIsNotReported)
{
    std::vector<HostTouch> all;
    for (uint64_t id = 1; id <= 129; ++id)
    {
        HostTouch touch;
        touch.id = id;
        touch.location = {1, 1};
        touch.view = &m_Main;
        all.push_back(touch);
        m_Table.HandleTouchSet({touch}, all);
    }
    m_Table.SnapshotTouches();
    EXPECT_EQ(m_Table.GetTouchCount(), 128);
    TouchTable::Touch touch;
    EXPECT_FALSE(m_Table.GetTouch(128, touch));
    EXPECT_EQ(m_Table.GetTouchesDownCount(), 128);
}

// A touch the host no longer lists is Canceled, and the error is logged once however many events follow.
TEST_F(TouchTableTest, AVanishedTouchIsCanceledOnce)
{
    LogCapture log;
    HostTouch first, second;
    first.id = 1, second.id = 2;
    first.view = second.view = &m_Main;
    m_Table.HandleTouchSet({first}, {first});
    m_Table.SnapshotTouches();
    second.timestamp = 0.1;
    m_Table.HandleTouchSet({second}, {second});
    second.phase = kHostTouchMoved;
    m_Table.HandleTouchSet({second}, {second});
    m_Table.SnapshotTouches();
    TouchTable::Touch touch;
    ASSERT_TRUE(m_Table.GetTouch(0, touch));
    EXPECT_EQ(touch.phase, TouchTable::kCanceled);
    EXPECT_EQ(log.Count("Stale touch detected!"), 1);
    EXPECT_EQ(m_Table.GetTouchesDownCount(), 1);
}

// Before the first snapshot after a reset nothing is read, and the first index past the count is refused.
TEST_F(TouchTableTest, ResetEmptiesTheFrame)
{
    HostTouch touch;
    touch.id = 1;
    touch.view = &m_Main;
    m_Table.HandleTouchSet({touch}, {touch});
    m_Table.SnapshotTouches();
    EXPECT_EQ(m_Table.GetTouchCount(), 1);
    m_Table.Initialize();
    EXPECT_EQ(m_Table.GetTouchCount(), 0);
    EXPECT_EQ(m_Table.GetFrame(), 1u);
    TouchTable::Touch out{};
    out.fingerId = 99;
    EXPECT_FALSE(m_Table.GetTouch(0, out));
    EXPECT_EQ(out.fingerId, 99);
}
} // namespace
