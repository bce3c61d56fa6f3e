#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Tests/Support/LogCapture.h"

// The native window list on its own: declarations between layout events, order and focus by mouse presses,
// the layout's moves, and dragging outside a window function. No script classes are loaded, so window functions
// are not called.

namespace GUIWindowsTestsLocal
{
class GUIWindowsTest : public testing::Test
{
protected:
    void SetUp() override { CreateGUIState(); }
    void TearDown() override
    {
        delete GetGUIState().m_Windows;
        GetGUIState().m_Windows = nullptr;
        DestroyGUIState();
    }
    GUIState& State() { return GetGUIState(); }
    void Event(int type, float x = 0, float y = 0)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        State().SetEvent(event);
    }
    // One layout event declaring the windows (identifier, rectangle).
    void Layout(std::initializer_list<std::pair<int, Rectf>> windows)
    {
        Event(InputEvent::kLayout);
        BeginGUIWindows(State(), true);
        for (const auto& [id, rect] : windows)
            Declare(id, rect);
        // The manager runs the windows' layout inside a clip of its own.
        State().GetClipState().BeginOnGUI(State().GetCurrentEvent());
        EndGUIWindows(State());
        State().GetClipState().EndOnGUI(State().GetCurrentEvent());
    }
    Rectf Declare(int id, const Rectf& rect)
    {
        return DoGUIWindow(State(), id, rect, nullptr, NativeGUIContent(), nullptr, nullptr, nullptr, false);
    }
    void Press(float x, float y)
    {
        Event(InputEvent::kMouseDown, x, y);
        BeginGUIWindows(State(), true);
    }
    std::vector<int> FrontToBack()
    {
        std::vector<int> ids;
        for (const GUIWindow* window : State().m_Windows->windows)
            ids.push_back(window->id);
        return ids;
    }
};

// A press on a window brings it to the front and focuses it; a press on the background clears the focus and
// keeps the order.
TEST_F(GUIWindowsTest, APressFocusesTheWindowUnderTheMouseAndBringsItToTheFront)
{
    Layout({{1, Rectf(0, 0, 100, 100)}, {2, Rectf(200, 0, 100, 100)}});
    Press(250, 50);
    EXPECT_EQ(FrontToBack(), (std::vector<int>{2, 1}));
    EXPECT_EQ(State().m_Windows->focusedWindow, 2);
    EXPECT_EQ(GetFocusedGUIWindow(State())->id, 2);
    Press(50, 50);
    EXPECT_EQ(FrontToBack(), (std::vector<int>{1, 2}));
    Press(150, 50);
    EXPECT_EQ(State().m_Windows->focusedWindow, -1);
    EXPECT_EQ(FrontToBack(), (std::vector<int>{1, 2}));
}

// A window not declared in a layout event goes, and its focus with it; the layout's move of a window wins over
// the next declaration once, and a move to the same rectangle changes nothing.
TEST_F(GUIWindowsTest, UndeclaredWindowsGoAndMovesOutliveOneDeclaration)
{
    Layout({{1, Rectf(0, 0, 100, 100)}, {2, Rectf(200, 0, 100, 100)}});
    Press(250, 50);
    Layout({{1, Rectf(0, 0, 100, 100)}});
    EXPECT_EQ(FrontToBack(), (std::vector<int>{1}));
    EXPECT_EQ(State().m_Windows->focusedWindow, -1);
    EXPECT_TRUE(GetGUIWindowRect(State(), 2) == Rectf(0, 0, 0, 0));

    MoveGUIWindow(State(), 1, Rectf(0, 0, 100, 100));
    EXPECT_FALSE(State().m_Windows->windows[0]->moved);
    MoveGUIWindow(State(), 1, Rectf(5, 5, 120, 80));
    MoveGUIWindow(State(), 9, Rectf(5, 5, 120, 80));
    EXPECT_TRUE(Declare(1, Rectf(0, 0, 100, 100)) == Rectf(5, 5, 120, 80));
    EXPECT_TRUE(Declare(1, Rectf(0, 0, 100, 100)) == Rectf(0, 0, 100, 100));
}

TEST_F(GUIWindowsTest, DraggingOutsideAWindowFunctionIsRefused)
{
    Layout({{1, Rectf(0, 0, 100, 100)}});
    Event(InputEvent::kMouseDown, 10, 10);
    LogCapture log;
    DragGUIWindow(State(), Rectf(0, 0, 10000, 10000));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Dragwindow can only be called within a window callback");
    EXPECT_EQ(State().GetCurrentEvent().type, int(InputEvent::kMouseDown));
    EXPECT_EQ(State().GetSharedState().hotControl, 0);
}

} // namespace GUIWindowsTestsLocal
