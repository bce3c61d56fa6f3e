#include "Tests/Game/DebugOverlay/VorrelWindowTest.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// The overlay's pages on the player's frames: the console and its filters, the application, system and
// hierarchy pages, the read-out panel and its screenshots, the profiler and the user menu.

namespace
{
using Game::ConsoleLog;
using Game::Vorrel;
using OrrinEngine::GUILayoutEntry;
using OrrinEngine::GUILayoutGroup;
using OrrinEngine::LogType;
using OrrinEngine::Rect;

GUILayoutGroup* PageGroup(GUILayoutEntry* entry)
{
    return ScriptRuntime::As<GUILayoutGroup>(reinterpret_cast<System::Object*>(entry));
}

int32_t PageCount(GUILayoutEntry* entry)
{
    GUILayoutGroup* group = PageGroup(entry);
    return group ? group->entries->get_Count() : -1;
}

std::string PageText(System::String* text)
{
    return text ? text->ToUtf8() : "(null)";
}

class VorrelPageTest : public VorrelWindowTest
{
protected:
    void Open()
    {
        WokenOverlay();
        Vorrel::Show();
        Frames(1);
    }
    // The last entry of the window: the scroll view of the pages that end with one.
    GUILayoutEntry* LastEntry()
    {
        GUILayoutGroup* top = PageGroup(Entry({}));
        return top ? top->entries->get_Item(top->entries->get_Count() - 1) : nullptr;
    }
    int32_t TopCount() { return PageCount(Entry({})); }
};

// A warning shows its time with two decimals before its text, in yellow, and keeps its stack; a plain line is
// white and keeps none; the frame passage shows the frame as a number with two zero decimals.
TEST_F(VorrelPageTest, ConsoleLinesShowTheirTimeInTheirColour)
{
    auto* warning = ScriptRuntime::New<ConsoleLog>(Str("careful"), Str("at Game.Run"), LogType::Warning, 1);
    warning->m_Time = 12.3456f;
    warning->m_Frame = 7;
    EXPECT_EQ(PageText(warning->PassageText(Game::eLogPassage::Time)), "12.35 ~ careful");
    EXPECT_EQ(PageText(warning->PassageText(Game::eLogPassage::Frame)), "7.00 ~ careful");
    EXPECT_EQ(PageText(warning->PassageText(Game::eLogPassage::None)), "careful");
    EXPECT_EQ(warning->PassageText(Game::eLogPassage(3)), nullptr);
    EXPECT_EQ(warning->m_Color, OrrinEngine::Color::get_yellow());
    EXPECT_EQ(PageText(warning->m_Stack), "at Game.Run");
    auto* line = ScriptRuntime::New<ConsoleLog>(Str("plain"), Str("at Game.Run"), LogType::Log, 1);
    EXPECT_EQ(line->m_Color, OrrinEngine::Color::get_white());
    EXPECT_EQ(PageText(line->m_Stack), "");
}

// The list shows the lines whose type and page the filters let through: a plain line as one text area, the
// others as a row with their "Stack" button, which folds the stack out below.
TEST_F(VorrelPageTest, TheConsoleListsTheFilteredLines)
{
    Open();
    overlay->m_ConsoleLog->Clear();
    overlay->OrrinLogCallback(Str("plain"), Str(""), LogType::Log);
    overlay->OrrinLogCallback(Str("careful"), Str("at Game.Run"), LogType::Warning);
    overlay->OrrinLogCallback(Str("broken"), Str("at Game.Run"), LogType::Error);
    overlay->Init_Log();
    Frames(1);
    EXPECT_EQ(PageCount(AreaEntry({0})), 3);
    EXPECT_EQ(PageGroup(AreaEntry({0, 0})), nullptr) << "a plain line is one text area";
    EXPECT_EQ(PageCount(AreaEntry({0, 1})), 2) << "the warning and its Stack button";
    ClickAreaEntry({0, 1, 1});
    EXPECT_TRUE(overlay->m_ConsoleLog->get_Item(1)->m_Foldout);
    Frames(1);
    EXPECT_EQ(PageCount(AreaEntry({0})), 4) << "the stack below the warning";
    EXPECT_GT(overlay->m_ScrollViewRect.get_height(), 0);

    overlay->m_FilterType = 8;
    Frames(1);
    EXPECT_EQ(PageCount(AreaEntry({0})), 1) << "only the Log type";
    overlay->m_FilterType = -1;
    overlay->m_Filter = 2;
    Frames(1);
    EXPECT_EQ(PageCount(AreaEntry({0})), 0) << "no line is on the first named page";
}

// The Filter tab's "Invert" flips every page bit (the default 1 becomes -2); with no page list only the
// "Default" toggle stands under "Pages:"; changing tabs scrolls back to the top.
TEST_F(VorrelPageTest, TheFilterTabInvertsThePages)
{
    Open();
    overlay->Init_Log();
    Frames(1);
    overlay->m_ScrollPos = OrrinEngine::Vector2(0, 50);
    ClickTab({1}, 1, 3);
    EXPECT_EQ(overlay->m_ToolbarIndex, 1);
    EXPECT_EQ(overlay->m_ScrollPos.y, 0);
    Frames(1);
    EXPECT_EQ(PageCount(AreaEntry({0, 4, 1})), 1) << "only Default";
    EXPECT_EQ(PageCount(AreaEntry({0, 1, 1})), 5) << "one toggle a log type";
    ClickAreaEntry({0, 3, 2});
    EXPECT_EQ(overlay->m_Filter, -2);
    ClickAreaEntry({0, 3, 3});
    EXPECT_EQ(overlay->m_Filter, 0) << "None";
    ClickAreaEntry({0, 3, 1});
    EXPECT_EQ(overlay->m_Filter, -1) << "All";
}

// The console's list sits below the title and tab bars, its content narrower by the scroll bar and twice as
// high; ">" halves the console along the screen's longer side.
TEST_F(VorrelPageTest, TheConsoleGeometry)
{
    Open();
    overlay->ResizeLogWindow(Rect(0, 0, 600, 400));
    EXPECT_EQ(overlay->m_ScrollPosRect, Rect(0, 60, 600, 340));
    EXPECT_EQ(overlay->m_ScrollViewRect, Rect(0, 0, 566, 680));

    struct Case
    {
        float width, height;
        Rect compact;
    };
    for (const Case& c : {Case{700, 525, Rect(0, 0, 350, 472.5f)}, Case{525, 700, Rect(0, 0, 472.5f, 350)}})
    {
        SCOPED_TRACE(c.width);
        SetScreen(c.width, c.height);
        Vorrel::Show();
        overlay->Init_Log();
        EXPECT_EQ(overlay->m_WindowRect, Rect(0, 0, c.width, c.height));
        Frames(1);
        ClickOption();
        EXPECT_TRUE(overlay->m_Compact);
        EXPECT_EQ(overlay->m_WindowRect, c.compact);
        Frames(1);
        ClickOption();
        EXPECT_EQ(overlay->m_WindowRect, Rect(0, 0, c.width, c.height));
    }
}

// The application page lists a page's lines in order, or one "NO DATA!" label for a page nothing was sent to.
TEST_F(VorrelPageTest, TheApplicationPageListsItsLines)
{
    Open();
    Vorrel::ApplicationData(2, Str("Build Number: 7"));
    Vorrel::ApplicationData(2, Str("Config: /Release"));
    overlay->Init_Application();
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 320);
    Frames(1);
    EXPECT_EQ(PageCount(LastEntry()), 1) << "NO DATA!";
    ClickTab({1}, 2, 3);
    Frames(1);
    EXPECT_EQ(PageCount(LastEntry()), 2);
}

// The system page's OS tab ends with the orientation line when no controller is plugged in, and lists each one
// plugged in after it.
TEST_F(VorrelPageTest, TheSystemPageListsTheControllers)
{
    Open();
    overlay->Init_System();
    EXPECT_EQ(overlay->m_WindowRect, Rect(0, 0, 576, 480));
    ClickTab({1}, 1, 3);
    Frames(1);
    EXPECT_EQ(PageCount(Entry({2, 0, 1})), 12);
    GetScriptPlatformServices().joystickCount = [] { return int32_t(1); };
    GetScriptPlatformServices().joystickName = [](int32_t, char* buffer, size_t size) {
        std::snprintf(buffer, size, "%s", "Pad");
    };
    Frames(1);
    EXPECT_EQ(PageCount(Entry({2, 0, 1})), 13);
    GetScriptPlatformServices().joystickCount = nullptr;
    GetScriptPlatformServices().joystickName = nullptr;
}

// The hierarchy page selects nothing at first; a root then one of its children select down the tree, the
// selection list growing a depth at a time; unticking the root hides the branch and ticking it again shows
// the same child selected (the root is the one shown in detail again); the detail toggle switches it off.
TEST_F(VorrelPageTest, TheHierarchySelectsDownTheTree)
{
    OrrinEngine::Transform* root = AddChild("Alpha", nullptr);
    OrrinEngine::Transform* child = AddChild("Child", root);
    AddChild("Grand", child);
    Open();
    overlay->Init_Hierarchy();
    EXPECT_EQ(overlay->m_SelectedTransfrom, nullptr);
    Frames(1);
    EXPECT_EQ(TopCount(), 4) << "title, buttons, line and the tree: no detail block";
    int32_t place = -1;
    for (int32_t i = 0; i < overlay->m_RootTransformList->get_Count(); ++i)
        if (overlay->m_RootTransformList->get_Item(i) == root)
            place = i;
    ASSERT_GE(place, 0);
    ClickEntry({3, place});
    EXPECT_EQ(overlay->m_HierarchySelection->get_Item(0), root);
    EXPECT_EQ(overlay->m_SelectedTransfrom, root);
    Frames(1);
    EXPECT_EQ(TopCount(), 8) << "the detail block: the active toggle and three lines";
    const int tree = 7;
    ClickEntry({tree, place + 1, 1, 0});
    ASSERT_EQ(overlay->m_HierarchySelection->get_Count(), 2) << "a new depth is appended";
    EXPECT_EQ(overlay->m_HierarchySelection->get_Item(1), child);
    EXPECT_EQ(overlay->m_SelectedTransfrom, child);
    Frames(1);
    EXPECT_EQ(PageCount(Entry({tree, place + 1, 1})), 2) << "the child ticked, its own branch below it";

    ClickEntry({tree, place});
    EXPECT_EQ(overlay->m_HierarchySelection->get_Item(0), nullptr);
    Frames(1);
    EXPECT_EQ(PageCount(Entry({tree})), overlay->m_RootTransformList->get_Count()) << "the branch is hidden";
    ClickEntry({tree, place});
    Frames(1);
    EXPECT_EQ(overlay->m_HierarchySelection->get_Item(1), child);
    EXPECT_EQ(PageCount(Entry({tree, place + 1, 1})), 2);

    EXPECT_EQ(overlay->m_SelectedTransfrom, root);
    ClickEntry({2});
    EXPECT_FALSE(root->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(child->get_gameObject()->get_activeSelf());
}

// At a steady 30 frames a second every figure settles at 30.0; one slow second lowers the minimum for good;
// reopening resets the minimum and the average but not the maximum.
TEST_F(VorrelPageTest, TheFrameRateReadout)
{
    Open();
    overlay->Init_Helpers();
    FramesOf(91, 1.0 / 30.0);
    EXPECT_EQ(PageText(overlay->m_fpsCurrentString), "30.0");
    EXPECT_EQ(PageText(overlay->m_fpsMinString), "30.0");
    EXPECT_EQ(PageText(overlay->m_fpsAverageString), "30.0");
    EXPECT_EQ(PageText(overlay->m_fpsMaxString), "30.0");
    FramesOf(10, 0.1);
    const std::string lowest = PageText(overlay->m_fpsMinString);
    EXPECT_LT(std::stof(lowest), 15.0f);
    FramesOf(61, 1.0 / 30.0);
    EXPECT_EQ(PageText(overlay->m_fpsCurrentString), "30.0");
    EXPECT_EQ(PageText(overlay->m_fpsMinString), lowest);
    overlay->Init_Helpers();
    EXPECT_EQ(overlay->m_MinFPS, 100);
    EXPECT_EQ(PageText(overlay->m_fpsAverageString), "");
    EXPECT_EQ(PageText(overlay->m_fpsMaxString), "30.0");
}

// ">I" while paused runs exactly one frame and pauses again; "<" slows the game to 1.5 percent.
TEST_F(VorrelPageTest, TheTimeControlsStepOneFrame)
{
    Open();
    overlay->m_FPS = false;
    overlay->m_TimeControls = true;
    overlay->Init_Helpers();
    Frames(1);
    ClickEntry({1, 3});
    EXPECT_EQ(OrrinEngine::Time::get_timeScale(), 0) << "II";
    Frames(2);
    const float paused = OrrinEngine::Time::get_time();
    ClickEntry({1, 4});
    EXPECT_EQ(OrrinEngine::Time::get_time(), paused) << "the press comes after the frame's update";
    Frames(3);
    EXPECT_EQ(OrrinEngine::Time::get_timeScale(), 0);
    EXPECT_FLOAT_EQ(OrrinEngine::Time::get_time() - paused, 1.0f / 60.0f) << "exactly one frame ran";
    ClickEntry({1, 1});
    EXPECT_FLOAT_EQ(OrrinEngine::Time::get_timeScale(), 0.015f);
    OrrinEngine::Time::set_timeScale(1);
}

// "Take x2" hides the overlay, asks the engine for a picture at twice the size named after the tick count under
// the persistent data path, and shows the overlay again the frame after.
TEST_F(VorrelPageTest, ScreenshotsAreTakenWithoutTheOverlay)
{
    ScriptPlatformServices& services = GetScriptPlatformServices();
    services.persistentDataPath = "/var/grum/Documents";
    Open();
    overlay->m_FPS = false;
    overlay->m_Screenshot = true;
    overlay->Init_Helpers();
    Frames(1);
    ClickEntry({1, 1});
    EXPECT_EQ(overlay->m_DrawScreen, nullptr);
    std::string path;
    int32_t factor = 0;
    EXPECT_FALSE(GetPendingScreenshot(path, factor));
    Frames(1);
    ASSERT_TRUE(GetPendingScreenshot(path, factor));
    EXPECT_EQ(path.rfind("/var/grum/Documents/Screenshot", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".png");
    EXPECT_EQ(factor, 2);
    EXPECT_EQ(overlay->m_DrawScreen, nullptr) << "the captured frame has no overlay";
    RequestScreenshot("", 0);
    Frames(1);
    EXPECT_NE(overlay->m_DrawScreen, nullptr);
    EXPECT_EQ(overlay->m_TimeStep, 0);
    services.persistentDataPath.clear();
}

// With custom text 0 and 3 set two lines show; with none, or no code timer ended, one line stands for them.
TEST_F(VorrelPageTest, TimersAndCustomTextShowWhatIsSet)
{
    Open();
    overlay->m_FPS = false;
    overlay->m_Timer = true;
    overlay->m_Custom = true;
    overlay->Init_Helpers();
    Frames(1);
    EXPECT_EQ(TopCount(), 5) << "title, two lines and the two \"nothing\" labels";
    Vorrel::CustomText(0, Str("zero"));
    Vorrel::CustomText(3, Str("three"));
    Vorrel::StartTimer(1);
    Frames(1);
    EXPECT_EQ(TopCount(), 6);
    Vorrel::EndTimer(1);
    Frames(1);
    EXPECT_EQ(TopCount(), 6);
}

// A 560 x 525 screen gives a profiler of 448 x 157.5 with bars 3 wide under a graph 27.5 high. The first bar is
// the oldest sample; the scale lags one drawing; with every sample 0 the bars have no height.
TEST_F(VorrelPageTest, TheProfilerGraph)
{
    SetScreen(560, 525);
    Open();
    overlay->Init_Profiler();
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 448);
    EXPECT_FLOAT_EQ(overlay->m_WindowRect.get_height(), 157.5f);
    EXPECT_EQ(overlay->m_BarWidth, 3);
    EXPECT_FLOAT_EQ(overlay->m_SectionHeight, 27.5f);
    Frames(2);
    EXPECT_EQ(overlay->m_SectionScale, 0) << "every sample 0";
    overlay->m_ProfilerIndex = 5;
    overlay->m_ProfilerFrames->Data()[5] = 0.02f;
    overlay->m_ProfilerFrames->Data()[4] = 0.01f;
    Frames(1);
    EXPECT_FLOAT_EQ(overlay->m_SectionMax, 0.02f);
    Frames(1);
    GUILayoutEntry* oldest = Entry({5, 0});
    GUILayoutEntry* newest = Entry({5, 1});
    ASSERT_NE(oldest, nullptr);
    EXPECT_FLOAT_EQ(oldest->minHeight, -27.5f);
    EXPECT_FLOAT_EQ(newest->minHeight, -13.75f);
    EXPECT_EQ(oldest->minWidth, 3);
    EXPECT_EQ(PageCount(Entry({5})), 128);

    overlay->m_Profiler = true;
    FramesOf(130, 1.0 / 60.0);
    EXPECT_NEAR(overlay->m_SectionMax, 1.0f / 60.0f, 1e-4f);
}

// The user menu: "NO CUSTOM FUNCTIONS" until something is registered, then a button a slot in slot order, a
// toggle that calls back once with its new state, and nothing for removed slots; the window is 0.4 of the
// screen high.
TEST_F(VorrelPageTest, TheUserMenu)
{
    static std::vector<int> s_Called;
    static std::vector<bool> s_Toggled;
    s_Called.clear();
    s_Toggled.clear();
    Open();
    ClickTab({1}, 3, 4);
    Frames(1);
    EXPECT_FLOAT_EQ(overlay->m_WindowRect.get_height(), 960 * 0.4f);
    constexpr int kScroll = 4;
    EXPECT_EQ(PageCount(Entry({kScroll})), 1) << "NO CUSTOM FUNCTIONS";
    Vorrel::AddFunction(12, Str("Twelve"), Game::CustomFunctionCallback::FromLambda<Game::CustomFunctionCallback>(
                                               [] { s_Called.push_back(12); }));
    Vorrel::AddFunction(0, Str("Zero"), Game::CustomFunctionCallback::FromLambda<Game::CustomFunctionCallback>(
                                            [] { s_Called.push_back(0); }));
    Frames(1);
    EXPECT_EQ(PageCount(Entry({kScroll})), 2);
    ClickEntry({kScroll, 0});
    ClickEntry({kScroll, 1});
    EXPECT_EQ(s_Called, (std::vector<int>{0, 12}));
    Vorrel::RemoveFunction(0);
    Vorrel::RemoveFunction(12);
    Frames(1);
    EXPECT_EQ(PageCount(Entry({kScroll})), 0) << "free slots show nothing, not the label";

    Vorrel::AddToggle(3, Str("Three"), true, Game::CustomToggleCallback::FromLambda<Game::CustomToggleCallback>(
                                                 [](bool state) { s_Toggled.push_back(state); }));
    ClickTab({2}, 1, 3);
    Frames(1);
    ClickEntry({kScroll, 0});
    EXPECT_EQ(s_Toggled, (std::vector<bool>{false}));
    EXPECT_FALSE(overlay->m_CustomToggles->get_Item(3)->m_State);
    Frames(2);
    EXPECT_EQ(s_Toggled.size(), 1u);
}

}
