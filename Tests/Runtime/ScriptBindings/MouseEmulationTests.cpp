#include "Runtime/ScriptBindings/MouseEmulation.h"

#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/HostInputScript.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Tests/Support/HostInputFeed.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// The screen is 100 pixels high at scale 1, so GUI positions (from the top) read as the script's points and
// mouse positions (from the bottom) as 100 - y.
constexpr float kScreenHeight = 100.0f;

// What one frame should leave: the mouse keys of buttons 0 to 2 as held, pressed and released bits, the input
// manager's mouse, and the GUI events in queue order.
struct ExpectedFrame
{
    double time;
    const char* keys;
    const char* mouse;
    std::vector<std::string> events;
};

struct MouseScenario
{
    const char* name;
    const char* script;
    bool simulateMouseWithTouches;
    std::vector<ExpectedFrame> frames;
};

void PrintTo(const MouseScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

std::string DescribeKeys(const InputManager& input)
{
    std::string held = "H", down = " D", up = " U";
    for (int button = 0; button < 3; ++button)
    {
        held += input.GetMouseButton(button) ? '1' : '0';
        down += input.GetMouseButtonDown(button) ? '1' : '0';
        up += input.GetMouseButtonUp(button) ? '1' : '0';
    }
    return held + down + up;
}

std::string DescribeMouse(const InputManager& input)
{
    char text[96];
    std::snprintf(text, sizeof(text), "at %g,%g delta %g,%g", input.GetMousePosition().x, input.GetMousePosition().y,
                  input.GetMouseDelta().x, input.GetMouseDelta().y);
    return text;
}

std::string DescribeEvent(const InputEvent& event)
{
    const char* const types[] = {"down", "up", "move", "drag"};
    std::string type = event.type >= 0 && event.type < 4 ? types[event.type] : std::to_string(event.type);
    char at[48];
    if (event.mousePositionX == std::numeric_limits<float>::max() &&
        event.mousePositionY == std::numeric_limits<float>::max())
        std::snprintf(at, sizeof(at), "far");
    else
        std::snprintf(at, sizeof(at), "%g,%g", event.mousePositionX, event.mousePositionY);
    char text[160];
    std::snprintf(text, sizeof(text), "%s %s d%g,%g b%d c%d p%g", type.c_str(), at, event.deltaX, event.deltaY,
                  event.button, event.clickCount, event.pressure);
    return text;
}

class MouseEmulationTest : public testing::TestWithParam<MouseScenario>
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<InputManager>();
        m_Input = CreateObjectFromCode<InputManager>();
        ASSERT_NE(m_Input, nullptr);
        m_Touches.SetScreen(kScreenHeight, 1.0f);
    }
    void TearDown() override { DestroyObjectNow(m_Input); }

    InputManager* m_Input = nullptr;
    ScriptInputSnapshot m_Touches;
    HostInputFeed m_Host{m_Touches};
    GUIEventQueue m_Queue;
    MouseEmulation m_Emulation;
};

// Each scenario plays an input script frame by frame, through the touch table and the emulation as the frame
// driver runs them, and checks what every frame leaves in the input manager and the GUI's queue.
TEST_P(MouseEmulationTest, FramesOfTouchesDriveTheMouse)
{
    const MouseScenario& scenario = GetParam();
    HostInputScript script = HostParseInputScript(scenario.script, scenario.name);
    ASSERT_TRUE(script.Ok()) << script.errors[0];
    m_Input->SetSimulateMouseWithTouches(scenario.simulateMouseWithTouches);
    size_t next = 0;
    for (const ExpectedFrame& expected : scenario.frames)
    {
        SCOPED_TRACE(testing::Message() << "frame at " << expected.time);
        while (next < script.events.size() && script.events[next].time <= expected.time)
            m_Host.HandleEvent(script.events[next++]);
        m_Touches.BeginFrame(expected.time, m_Input);
        m_Emulation.EmulateMouseFromTouches(m_Touches, *m_Input, &m_Queue, int(kScreenHeight));

        std::vector<std::string> events;
        InputEvent event;
        while (m_Queue.PopFront(event))
            events.push_back(DescribeEvent(event));
        EXPECT_EQ(DescribeKeys(*m_Input), expected.keys);
        EXPECT_EQ(DescribeMouse(*m_Input), expected.mouse);
        EXPECT_EQ(events, expected.events);
        m_Input->InputEndFrame();
    }
}

// Guards against a first delta measured from nowhere but (0, 0), a lifted finger's up lost because no finger is
// left to place it, the far up missing or carrying the mouse state, a mouse that jumps back when no touch is in
// the frame, and a later touch measured from anything but the last mean.
const MouseScenario kOneFinger = {
    "OneFingerDownMoveUpAndAgain",
    "0.00 touch down 0 10 20\n"
    "0.02 touch move 0 14 23\n"
    "0.04 touch up 0 14 23\n"
    "0.50 touch down 0 30 40\n",
    true,
    {
        {0.01, "H100 D100 U000", "at 10,80 delta 10,80",
         {"move 10,20 d10,80 b0 c1 p1", "down 10,20 d10,80 b0 c1 p1"}},
        {0.03, "H100 D000 U000", "at 14,77 delta 4,-3", {"drag 14,23 d4,-3 b0 c1 p1"}},
        {0.05, "H000 D000 U100", "at 14,77 delta 0,0", {"up 14,23 d0,0 b0 c1 p1", "up far d0,0 b0 c0 p0"}},
        {0.07, "H000 D000 U000", "at 14,77 delta 0,0", {}},
        {0.51, "H100 D100 U000", "at 30,60 delta 16,-17",
         {"move 30,40 d16,-17 b0 c1 p1", "down 30,40 d16,-17 b0 c1 p1"}},
    },
};

// Guards against two fingers dragging button 0 instead of 1, and against button 1's up left out or sent
// before button 0's.
const MouseScenario kTwoFingers = {
    "TwoFingersDragButtonOne",
    "0.00 touch down 0 10 50\n"
    "0.00 touch down 1 30 50\n"
    "0.02 touch move 0 12 50\n"
    "0.02 touch move 1 32 50\n"
    "0.04 touch up 0 12 50\n"
    "0.04 touch up 1 32 50\n",
    true,
    {
        {0.01, "H110 D110 U000", "at 20,50 delta 20,50",
         {"move 20,50 d20,50 b0 c1 p1", "down 20,50 d20,50 b0 c1 p1", "down 20,50 d20,50 b1 c1 p1"}},
        {0.03, "H110 D000 U000", "at 22,50 delta 2,0", {"drag 22,50 d2,0 b1 c1 p1"}},
        {0.05, "H000 D000 U110", "at 22,50 delta 0,0",
         {"up 22,50 d0,0 b0 c1 p1", "up far d0,0 b0 c0 p0", "up 22,50 d0,0 b1 c1 p1", "up far d0,0 b0 c0 p0"}},
    },
};

// Guards against a GUI event for button 2, and against its key not released when the third finger lifts.
const MouseScenario kThreeFingers = {
    "ThreeFingersPressMouseTwoOnly",
    "0.00 touch down 0 10 50\n"
    "0.00 touch down 1 20 50\n"
    "0.00 touch down 2 30 50\n"
    "0.02 touch up 2 30 50\n",
    true,
    {
        {0.01, "H111 D111 U000", "at 20,50 delta 20,50",
         {"move 20,50 d20,50 b0 c1 p1", "down 20,50 d20,50 b0 c1 p1", "down 20,50 d20,50 b1 c1 p1"}},
        {0.03, "H110 D000 U001", "at 20,50 delta 0,0", {}},
    },
};

// A second finger a hair beside the first moves the mean by far less than the threshold: no move, but the
// button change still goes out. Guards against the threshold applied to button events, or not at all.
const MouseScenario kTinyDelta = {
    "TinyDeltaGivesNoMove",
    "0.00 touch down 0 10 20\n"
    "0.02 touch down 1 10.0009765625 20\n",
    true,
    {
        {0.01, "H100 D100 U000", "at 10,80 delta 10,80",
         {"move 10,20 d10,80 b0 c1 p1", "down 10,20 d10,80 b0 c1 p1"}},
        {0.03, "H110 D010 U000", "at 10.0005,80 delta 0.000488281,0", {"down 10.0005,20 d0.000488281,0 b1 c1 p1"}},
    },
};

// With touches not driving the mouse keys the keys stay as they are; position, delta and events still follow.
const MouseScenario kFlagCleared = {
    "FlagClearedLeavesKeysAlone",
    "0.00 touch down 0 10 20\n"
    "0.02 touch up 0 10 20\n",
    false,
    {
        {0.01, "H000 D000 U000", "at 10,80 delta 10,80",
         {"move 10,20 d10,80 b0 c1 p1", "down 10,20 d10,80 b0 c1 p1"}},
        {0.03, "H000 D000 U000", "at 10,80 delta 0,0", {"up 10,20 d0,0 b0 c1 p1", "up far d0,0 b0 c0 p0"}},
    },
};

// The second tap of a double tap is a double click; its up, with no finger down, is a single one.
const MouseScenario kDoubleTap = {
    "DoubleTapClicksTwice",
    "0.00 tap 10 20 0.02\n"
    "0.10 tap 10 20 0.02\n",
    true,
    {
        {0.01, "H100 D100 U000", "at 10,80 delta 10,80",
         {"move 10,20 d10,80 b0 c1 p1", "down 10,20 d10,80 b0 c1 p1"}},
        {0.03, "H000 D000 U100", "at 10,80 delta 0,0", {"up 10,20 d0,0 b0 c1 p1", "up far d0,0 b0 c0 p0"}},
        {0.11, "H100 D100 U000", "at 10,80 delta 0,0", {"down 10,20 d0,0 b0 c2 p1"}},
        {0.13, "H000 D000 U100", "at 10,80 delta 0,0", {"up 10,20 d0,0 b0 c1 p1", "up far d0,0 b0 c0 p0"}},
    },
};

INSTANTIATE_TEST_SUITE_P(Scenarios, MouseEmulationTest,
                         testing::Values(kOneFinger, kTwoFingers, kThreeFingers, kTinyDelta, kFlagCleared, kDoubleTap),
                         [](const testing::TestParamInfo<MouseScenario>& info) { return info.param.name; });
} // namespace
