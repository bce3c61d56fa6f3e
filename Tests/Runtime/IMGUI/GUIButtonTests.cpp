#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIButton.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"

namespace
{
// A button at (10, 20, 100, 30) in one behaviour's GUI method, sent events one at a time as the GUI manager
// sends them: a layout call, then the event.
class GUIButtonTest : public ::testing::Test
{
protected:
    void TearDown() override { GetGUISharedState().hotControl = 0; }

    // The button's result for the event, and the event's type afterwards.
    int Send(int type, float x = 0, float y = 0, int keyCode = 0)
    {
        Call(InputEvent::kLayout, x, y, keyCode);
        return Call(type, x, y, keyCode);
    }
    int Call(int type, float x, float y, int keyCode)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        event.keyCode = uint16_t(keyCode);
        state.SetEvent(event);
        state.GetClipState().BeginOnGUI(state.GetCurrentEvent());
        state.BeginOnGUI(&ids);
        changed = false;
        const int clicked = DoGUIButton(state, kRect, GetTempGUIContent(), style) ? 1 : 0;
        id = state.GetControlIDWithoutRect(0, kFocusNative) - 1;
        changed = state.m_Changed;
        state.EndOnGUI();
        state.GetClipState().EndOnGUI(state.GetCurrentEvent());
        typeAfter = state.GetCurrentEvent().type;
        return clicked;
    }
    int Hot() const { return state.GetSharedState().hotControl; }

    static constexpr Rectf kRect{10, 20, 100, 30};
    GUIState state;
    GUIControlIDList ids;
    GUIStyle style;
    int typeAfter = 0;
    int id = 0;
    bool changed = false;
};

// Pressed and released inside: the press takes the mouse and is used, the release clicks once and sets changed.
// Guards against a click on the press, or a release that keeps the mouse.
TEST_F(GUIButtonTest, ClickInside)
{
    EXPECT_EQ(Send(InputEvent::kMouseDown, 50, 30), 0);
    EXPECT_EQ(typeAfter, InputEvent::kUsed);
    const int button = Hot();
    EXPECT_NE(button, 0);
    EXPECT_EQ(Send(InputEvent::kMouseUp, 50, 30), 1);
    EXPECT_EQ(typeAfter, InputEvent::kUsed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Hot(), 0);
}

// The right and bottom edges lie outside; the left and top edges inside.
// Guards against an inclusive right or bottom edge taking clicks meant for a neighbour.
TEST_F(GUIButtonTest, EdgesOfTheRectangle)
{
    struct Case
    {
        float x, y;
        bool takes;
    };
    for (const Case& c : {Case{110, 30, false}, Case{50, 50, false}, Case{10, 20, true}, Case{109.9f, 49.9f, true}})
    {
        Send(InputEvent::kMouseDown, c.x, c.y);
        EXPECT_EQ(Hot() != 0, c.takes) << c.x << ", " << c.y;
        EXPECT_EQ(typeAfter == InputEvent::kUsed, c.takes);
        GetGUISharedState().hotControl = 0;
    }
}

// Pressed inside, dragged out and released outside: the drag and the release are used, nothing is clicked and
// the mouse is released. Guards against a click when released outside, and a hot control left behind.
TEST_F(GUIButtonTest, DragOutAndRelease)
{
    Send(InputEvent::kMouseDown, 50, 30);
    ASSERT_NE(Hot(), 0);
    EXPECT_EQ(Send(InputEvent::kMouseDrag, 300, 300), 0);
    EXPECT_EQ(typeAfter, InputEvent::kUsed);
    EXPECT_EQ(Send(InputEvent::kMouseUp, 300, 300), 0);
    EXPECT_EQ(typeAfter, InputEvent::kUsed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Hot(), 0);
    // A release without a press does nothing.
    EXPECT_EQ(Send(InputEvent::kMouseUp, 50, 30), 0);
    EXPECT_EQ(typeAfter, InputEvent::kMouseUp);
}

// Space clicks the button only while it has keyboard focus; other keys and other focused controls pass.
// Guards against every button clicking on space, or other keys clicking.
TEST_F(GUIButtonTest, SpaceClicksTheFocusedButtonOnly)
{
    Send(InputEvent::kLayout);
    const int button = id;
    state.m_KeyboardControl = button + 1000;
    EXPECT_EQ(Send(InputEvent::kKeyDown, 0, 0, 32), 0);
    EXPECT_EQ(typeAfter, InputEvent::kKeyDown);
    state.m_KeyboardControl = button;
    EXPECT_EQ(Send(InputEvent::kKeyDown, 0, 0, 13), 0);
    EXPECT_EQ(Send(InputEvent::kKeyDown, 0, 0, 32), 1);
    EXPECT_EQ(typeAfter, InputEvent::kUsed);
    EXPECT_TRUE(changed);
}
} // namespace
