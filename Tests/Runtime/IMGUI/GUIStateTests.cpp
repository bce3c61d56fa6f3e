#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEvent.h"

namespace
{
constexpr int kHintA = 101;
constexpr int kHintB = 202;

// One GUI call of a behaviour for an event of the type, as the GUI manager brackets it.
struct GUICall
{
    GUICall(GUIState& s, GUIControlIDList& list, int type, float mouseX = 0, float mouseY = 0) : state(s)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = mouseX;
        event.mousePositionY = mouseY;
        state.SetEvent(event);
        state.GetClipState().BeginOnGUI(state.GetCurrentEvent());
        state.BeginOnGUI(&list);
    }
    ~GUICall()
    {
        state.EndOnGUI();
        state.GetClipState().EndOnGUI(state.GetCurrentEvent());
    }
    GUIState& state;
};

// Outside any GUI method identifiers come from the shared counter and never repeat.
// Guards against two controls outside a GUI method sharing an identifier.
TEST(GUIStateTest, IdentifiersOutsideAGUIMethodCountUp)
{
    GUIState state;
    const int first = state.GetControlIDWithoutRect(kHintA, kFocusNative);
    EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), first + 1);
    EXPECT_EQ(state.GetControlID(kHintA, kFocusNative, Rectf(0, 0, 1, 1)), first + 2);
}

// The layout event hands out identifiers; the events after it get the same ones in the same order; a hint asked
// out of order skips entries of controls that did not ask, and a used event gets -1 for every request.
// Guards against a control getting a new identifier after layout, which loses its hot state.
TEST(GUIStateTest, IdentifiersReplayAfterTheLayoutEvent)
{
    GUIState state;
    GUIControlIDList list;
    int a, b, c;
    {
        GUICall call(state, list, InputEvent::kLayout);
        a = state.GetControlIDWithoutRect(kHintA, kFocusNative);
        b = state.GetControlIDWithoutRect(kHintB, kFocusNative);
        c = state.GetControlIDWithoutRect(kHintA, kFocusNative);
    }
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    {
        GUICall call(state, list, InputEvent::kRepaint);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), a);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintB, kFocusNative), b);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), c);
    }
    {
        GUICall call(state, list, InputEvent::kMouseDown);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintB, kFocusNative), b);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), c);
    }
    {
        GUICall call(state, list, InputEvent::kUsed);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), -1);
        EXPECT_EQ(state.GetControlID(kHintB, kFocusKeyboard, Rectf(0, 0, 1, 1)), -1);
    }
    EXPECT_EQ(list.GetEntryCount(), 3u);
}

// A GUI whose controls change every pass drops the entries nothing asks for any more, but a control asked for
// every pass, and the hot control while it is away, keep their identifiers.
TEST(GUIStateTest, IdentifierListsForgetControlsThatWentAway)
{
    GUIState state;
    GUIControlIDList list;
    int steady = 0;
    int hot = 0;
    {
        GUICall call(state, list, InputEvent::kRepaint);
        steady = state.GetControlIDWithoutRect(kHintA, kFocusNative);
        hot = state.GetControlIDWithoutRect(kHintB, kFocusNative);
    }
    const int previousHot = GetGUISharedState().hotControl;
    GetGUISharedState().hotControl = hot;
    for (int pass = 0; pass < 1000; ++pass)
    {
        GUICall call(state, list, InputEvent::kRepaint);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), steady);
        state.GetControlIDWithoutRect(1000 + pass, kFocusNative);
    }
    EXPECT_LE(list.GetEntryCount(), 2 * GUIControlIDList::kStalePasses + 2);
    {
        GUICall call(state, list, InputEvent::kRepaint);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintA, kFocusNative), steady);
        EXPECT_EQ(state.GetControlIDWithoutRect(kHintB, kFocusNative), hot);
    }
    GetGUISharedState().hotControl = previousHot;
}

// A GUI method starts with white colours, enabled, unchanged and depth 1; the nesting depth counts the calls.
// Guards against one behaviour's colours or disabled state leaking into the next.
TEST(GUIStateTest, EveryGUIMethodStartsFresh)
{
    GUIState state;
    GUIControlIDList list;
    state.m_Color = ColorRGBAf(1, 0, 0, 1);
    state.m_Enabled = false;
    state.m_Changed = true;
    state.m_Depth = 7;
    state.BeginOnGUI(&list);
    EXPECT_EQ(state.m_Color, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(state.m_Enabled);
    EXPECT_FALSE(state.m_Changed);
    EXPECT_EQ(state.m_Depth, 1);
    EXPECT_EQ(state.GetNestingDepth(), 1);
    EXPECT_EQ(state.GetCurrentIDList(), &list);
    state.EndOnGUI();
    EXPECT_EQ(state.GetNestingDepth(), 0);
    EXPECT_EQ(state.GetCurrentIDList(), nullptr);
}

// Tab navigation: the identifiers of the lists as a key-down sees them, then the next focusable one forward or
// backward. Native and passive controls never take part. Guards against tab stopping on a control that cannot
// take the keyboard, or stalling at the end of a list instead of wrapping.
struct TabCase
{
    const char* name;
    std::vector<std::vector<FocusType>> lists; // each control of each list, in order
    int focusedIndex;                          // index among all controls, -1 none
    bool forward;
    int expectedIndex; // -1: none (0)
};

class GUITabNavigationTest : public ::testing::TestWithParam<TabCase>
{
};

TEST_P(GUITabNavigationTest, NextKeyboardControl)
{
    const TabCase& tab = GetParam();
    GUIState state;
    std::vector<GUIControlIDList> storage(tab.lists.size());
    std::vector<int> ids;
    // Identifiers first, in a layout event.
    for (size_t l = 0; l < tab.lists.size(); ++l)
    {
        GUICall call(state, storage[l], InputEvent::kLayout);
        for (FocusType focus : tab.lists[l])
            ids.push_back(state.GetControlIDWithoutRect(kHintA, focus));
    }
    state.m_KeyboardControl = tab.focusedIndex >= 0 ? ids[size_t(tab.focusedIndex)] : 0;
    std::vector<GUIControlIDList*> lists;
    for (size_t l = 0; l < tab.lists.size(); ++l)
    {
        GUICall call(state, storage[l], InputEvent::kKeyDown);
        for (FocusType focus : tab.lists[l])
            state.GetControlIDWithoutRect(kHintA, focus);
        lists.push_back(&storage[l]);
    }
    const int expected = tab.expectedIndex >= 0 ? ids[size_t(tab.expectedIndex)] : 0;
    EXPECT_EQ(GetNextKeyboardControl(lists, tab.forward), expected);
}

const auto K = kFocusKeyboard;
const auto N = kFocusNative;
const auto P = kFocusPassive;
INSTANTIATE_TEST_SUITE_P(Cases, GUITabNavigationTest,
                         ::testing::Values(TabCase{"ForwardToTheNext", {{K, K, K}}, 1, true, 2},
                                           TabCase{"BackwardToThePrevious", {{K, K, K}}, 1, false, 0},
                                           TabCase{"LastWrapsToTheFirst", {{K, K, K}}, 2, true, 0},
                                           TabCase{
                                               "WrapsToTheNextListThatHasOne", {{K, K, K}, {N, P}, {K}}, 2, true, 5},
                                           TabCase{"FirstBackwardWrapsToTheLast", {{K, K}, {K}}, 0, false, 2},
                                           TabCase{"NoFocusStartsAtTheFirst", {{N, K}, {K}}, -1, true, 1},
                                           TabCase{"NativeAndPassiveAreSkipped", {{K, N, P, K}}, 0, true, 3},
                                           TabCase{"NothingFocusable", {{N, P}}, -1, true, -1}),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// The filtered types: a disabled GUI lets only repaint, layout and used through; clicks outside the visible clip
// read as ignore; with a hot control, other controls outside the clip see ignore for mouse and key events.
// Guards against disabled controls reacting, and clicks outside a clip hitting controls.
TEST(GUIStateTest, EventTypesAsGUICodeSeesThem)
{
    GUIState state;
    GUIControlIDList list;
    {
        GUICall call(state, list, InputEvent::kMouseDown, 10, 10);
        InputEvent& event = state.GetCurrentEvent();
        EXPECT_EQ(InputEvent::GetFilteredType(state, event), InputEvent::kMouseDown);
        state.m_Enabled = false;
        EXPECT_EQ(InputEvent::GetFilteredType(state, event), InputEvent::kIgnore);
        for (int type : {int(InputEvent::kRepaint), int(InputEvent::kLayout), int(InputEvent::kUsed)})
        {
            event.type = type;
            EXPECT_EQ(InputEvent::GetFilteredType(state, event), type);
            EXPECT_EQ(event.type, type);
        }
        state.m_Enabled = true;
        // Mouse outside a pushed clip.
        event.type = InputEvent::kMouseUp;
        state.GetClipState().Push(event, Rectf(50, 50, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
        EXPECT_EQ(InputEvent::GetFilteredType(state, event), InputEvent::kIgnore);
        state.GetSharedState().hotControl = 77;
        EXPECT_EQ(InputEvent::GetTypeForControl(state, event, 77), InputEvent::kMouseUp);
        EXPECT_EQ(InputEvent::GetTypeForControl(state, event, 78), InputEvent::kIgnore);
        event.type = InputEvent::kKeyDown;
        state.m_KeyboardControl = 78;
        EXPECT_EQ(InputEvent::GetTypeForControl(state, event, 78), InputEvent::kKeyDown);
        EXPECT_EQ(InputEvent::GetTypeForControl(state, event, 79), InputEvent::kIgnore);
        event.type = InputEvent::kRepaint;
        state.m_Enabled = false;
        EXPECT_EQ(InputEvent::GetTypeForControl(state, event, 79), InputEvent::kRepaint);
        state.m_Enabled = true;
        state.GetSharedState().hotControl = 0;
        state.GetClipState().Pop(event);
    }
}
} // namespace
