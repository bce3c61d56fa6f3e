#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include <string>
#include <vector>

#include "Platform/Host/HostInputScript.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/ScriptBindings/MouseEmulation.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Text/Font.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/BitmapFontSupport.h"
#include "Tests/Support/HostInputFeed.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"

// A game script whose OnGUI draws one button, run by the player loop with the GUI module started as the
// player starts it, the input coming as events in the GUI's queue.
namespace ScriptGUITestGame
{
ScriptRuntime::Image* Image();

// The event types the behaviours' OnGUI saw, in order (kept outside the script class, which holds only
// registered fields).
std::vector<int32_t> g_SeenGUIEventTypes;

class ClickCounter : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ClickCounter)
public:
    int32_t clicks = 0;

    void OnGUI()
    {
        SCRIPT_FRAME();
        g_SeenGUIEventTypes.push_back(int32_t(OrrinEngine::Event::get_current()->get_type()));
        if (OrrinEngine::GUI::Button(OrrinEngine::Rect(20, 30, 100, 40), System::String::New("OK")))
            ++clicks;
    }
};

void Populate()
{
    ScriptRuntime::ClassOf<ClickCounter>();
}
SCRIPT_DEFINE_IMAGE(Image, "ScriptGUITestGame.dll", Populate)
} // namespace ScriptGUITestGame

SCRIPT_DEFINE_CLASS(ScriptGUITestGame::ClickCounter, OrrinEngine::ScriptBehaviour, "ScriptGUITestGame", "ClickCounter",
                    ScriptGUITestGame::Image)
{
    builder.Constructor<>();
    SCRIPT_FIELD(clicks, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
}

namespace
{
using ScriptGUITestGame::ClickCounter;

class ScriptGUITest : public BehaviourFrameTest, protected GUIPlayerFrames
{
protected:
    void SetUp() override
    {
        SetUpWithImages({ScriptGUITestGame::Image()});
        ScriptGUITestGame::g_SeenGUIEventTypes.clear();
        // The player's built-in resources hold the default font, which the default skin (without a font of its
        // own) makes current; here the skin gets a bitmap font instead.
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
    }
    void TearDown() override
    {
        StopGUI();
        BehaviourFrameTest::TearDown();
    }
};

// A mouse down and a mouse up inside the button, in separate frames, click it once: the down takes the mouse,
// the up inside releases it and reports the click; repaints and the frames after report nothing. Each input
// event reaches OnGUI as layout then the event, and each frame adds a layout and a repaint. Guards against a
// click reported on the down, twice (once per pass), or never because the up goes to a fresh control ID.
TEST_F(ScriptGUITest, AButtonIsClickedOnceByADownAndUpInside)
{
    ScriptBehaviour* behaviour = AddBehaviour("Clicker", ScriptRuntime::ClassOf<ClickCounter>());
    ClickCounter* counter = InstanceOf<ClickCounter>(behaviour);
    std::vector<int32_t>& seen = ScriptGUITestGame::g_SeenGUIEventTypes;
    LogCapture log;

    PlayerFrame();
    EXPECT_EQ(counter->clicks, 0);
    using Type = OrrinEngine::EventType;
    EXPECT_EQ(seen, (std::vector<int32_t>{int32_t(Type::Layout), int32_t(Type::Repaint)}));

    seen.clear();
    PlayerFrame({Mouse(InputEvent::kMouseDown, 50, 50)});
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(seen, (std::vector<int32_t>{int32_t(Type::Layout), int32_t(Type::MouseDown), int32_t(Type::Layout),
                                          int32_t(Type::Repaint)}));

    PlayerFrame({Mouse(InputEvent::kMouseUp, 60, 55)});
    EXPECT_EQ(counter->clicks, 1);
    PlayerFrame();
    PlayerFrame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// A down inside and an up outside the button never clicks it; a down outside followed by an up inside neither.
TEST_F(ScriptGUITest, ClicksThatLeaveOrStartOutsideDoNotCount)
{
    ScriptBehaviour* behaviour = AddBehaviour("Clicker", ScriptRuntime::ClassOf<ClickCounter>());
    ClickCounter* counter = InstanceOf<ClickCounter>(behaviour);
    PlayerFrame();
    PlayerFrame({Mouse(InputEvent::kMouseDown, 50, 50), Mouse(InputEvent::kMouseUp, 300, 300)});
    PlayerFrame({Mouse(InputEvent::kMouseDown, 5, 5), Mouse(InputEvent::kMouseUp, 50, 50)});
    EXPECT_EQ(counter->clicks, 0);
    // And the same button still clicks afterwards.
    PlayerFrame({Mouse(InputEvent::kMouseDown, 50, 50), Mouse(InputEvent::kMouseUp, 50, 50)});
    EXPECT_EQ(counter->clicks, 1);
}

std::vector<bool> g_MouseUsedHeardByScripts;

// The scripts' mouse events run right after the GUI's events of the frame (the player's service slot, here
// recording what the service would pass on) and hear whether the GUI lies under the mouse: a used down or up
// sets the flag, and so does the last repaint when it drew a control under the mouse, until the next repaint.
// Frames: none yet drawn; a down on the button; the up that clicks it; a down beside it, heard as used because
// the repaint before drew the button under the mouse; nothing, after a repaint with the mouse beside it.
// Guards against the flag being read after the repaint has reset it, or kept past the repaint that clears it.
TEST_F(ScriptGUITest, ScriptMouseEventsHearWhetherTheGUIUsedTheMouse)
{
    RegisterTestClasses<BuildSettings>();
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    build->usesOnMouseEvents = true;
    SetManagerInSlot(kBuildSettingsSlot, build);
    g_MouseUsedHeardByScripts.clear();
    SetPlayerLoopService(kServiceScriptMouseEvents,
                         []
                         {
                             const GUIManager* manager = GetGUIManagerPtr();
                             g_MouseUsedHeardByScripts.push_back(manager != nullptr && manager->GetMouseUsed());
                         });
    AddBehaviour("Clicker", ScriptRuntime::ClassOf<ClickCounter>());

    PlayerFrame();
    PlayerFrame({Mouse(InputEvent::kMouseDown, 50, 50)});
    PlayerFrame({Mouse(InputEvent::kMouseUp, 50, 50)});
    PlayerFrame({Mouse(InputEvent::kMouseDown, 5, 5)});
    PlayerFrame();
    EXPECT_EQ(g_MouseUsedHeardByScripts, (std::vector<bool>{false, true, true, true, false}));

    SetManagerInSlot(kBuildSettingsSlot, nullptr);
    DestroyObjectNow(build);
}
// The frames of an input script as the frame driver plays them: the touches of each frame go through the touch
// table and the mouse emulation, then the player runs the frame. The screen is 200 pixels high at scale 2, so
// the button (20, 30, 100, 40 in GUI pixels from the top) lies under the points (10, 15) to (60, 35).
class ScriptGUITouchTest : public ScriptGUITest
{
protected:
    void SetUp() override
    {
        ScriptGUITest::SetUp();
        RegisterTestClasses<InputManager>();
        m_Input = CreateObjectFromCode<InputManager>();
        SetManagerInSlot(kInputManagerSlot, m_Input);
        m_OwnsScreen = GetScreenManagerPtr() == nullptr;
        InitScreenManager();
        GetScreenManager().SetScreenSize(320, 200);
        GetScriptInputSnapshot().Reset();
        GetScriptInputSnapshot().SetScreen(100, 2);
        ResetMouseEmulation();
    }
    void TearDown() override
    {
        GetScriptInputSnapshot().Reset();
        ResetMouseEmulation();
        if (m_OwnsScreen)
            ReleaseScreenManager();
        SetManagerInSlot(kInputManagerSlot, nullptr);
        DestroyObjectNow(m_Input);
        ScriptGUITest::TearDown();
    }

    // Plays the script at 60 frames a second for `seconds`.
    void PlayInputScript(const char* text, double seconds)
    {
        HostInputScript script = HostParseInputScript(text, "touches");
        ASSERT_TRUE(script.Ok()) << script.errors[0];
        size_t next = 0;
        for (int frame = 1; frame <= int(seconds * 60.0); ++frame)
        {
            double now = frame / 60.0;
            while (next < script.events.size() && script.events[next].time <= now)
                m_Host.HandleEvent(script.events[next++]);
            ScriptInputBeginFrame(now);
            PlayerFrame();
        }
    }

    InputManager* m_Input = nullptr;
    HostInputFeed m_Host;
    bool m_OwnsScreen = false;
};

// A tap inside the button clicks it once; taps outside it, and a swipe that starts on it and leaves, do not.
// Guards against touches that never reach the GUI, a GUI position not flipped to the top-left origin, and a
// click counted again by the far up that follows the lifted finger.
TEST_F(ScriptGUITouchTest, ATapInsideTheButtonClicksItOnce)
{
    ScriptBehaviour* behaviour = AddBehaviour("Clicker", ScriptRuntime::ClassOf<ClickCounter>());
    ClickCounter* counter = InstanceOf<ClickCounter>(behaviour);
    LogCapture log;

    PlayInputScript("0.10 tap 30 25\n", 0.5);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(60, 150));

    PlayInputScript("0.10 tap 30 85\n"
                    "0.30 tap 100 25\n"
                    "0.50 swipe 30 25 120 25 0.2\n",
                    1.0);
    EXPECT_EQ(counter->clicks, 1);

    PlayInputScript("0.10 tap 55 32\n", 0.5);
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}
} // namespace
