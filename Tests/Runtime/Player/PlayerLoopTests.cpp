#include <cmath>
#include <stdexcept>

#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Player/ShellEntry.h"
#include "Runtime/Core/TimeManager.h"
#include "Platform/Host/PreferencesStore.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "Tests/Runtime/Player/PlayerLoopTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace
{
using Events = std::vector<std::string>;

void RecordDelayed(Object*, void* userData)
{
    RecordSceneEvent("delayed" + std::to_string(reinterpret_cast<intptr_t>(userData)));
}

void ScheduleMarker(Object* owner, int mode)
{
    GetDelayedCallManager().ScheduleCall(&RecordDelayed, owner, 0.0f, reinterpret_cast<void*>(intptr_t(mode)),
                                         0.0f, nullptr, mode);
}

// The fixed steps the time manager owes when game time moves from `from` to `to` with fixed time at `fixed`.
int OwedSteps(double fixed, double to, float step)
{
    int count = 0;
    while (fixed + double(step) <= to)
    {
        fixed += double(step);
        ++count;
    }
    return count;
}

int g_ExitStatus = -1;
void RecordExit(int status)
{
    g_ExitStatus = status;
}

// The whole frame in its order: time, early hooks, input, the frame-start calls, three fixed steps with
// the interpolation-restore hook only before the first, then Update, animation, LateUpdate, the canvas
// hooks, the render phase and the end-of-frame calls. Slot 12 is never called; slot 6 waits for scale 0.
TEST_F(PlayerLoopTest, RunsTheFrameStepsInOrder)
{
    StartRunning();
    for (int mode : {kRunStartupFrame, kRunFixedFrameRate, kRunDynamicFrameRate, kEndOfFrame})
        ScheduleMarker(listener, mode);
    ASSERT_EQ(Frame(0.06), 0);
    const Events fixedTail = {"b:FixedUpdate", "hook3", "hook13", "hook4", "hook10", "hook0"};
    Events expected = {"hook20", "hook17", "delayed4", "hook8", "b:FixedUpdate", "hook3", "hook13", "hook4",
                       "hook10", "hook0", "delayed1"};
    expected.insert(expected.end(), fixedTail.begin(), fixedTail.end());
    expected.insert(expected.end(), fixedTail.begin(), fixedTail.end());
    for (const char* step : {"hook5", "hook9", "hook11", "b:Update", "delayed2", "hook2", "hook13", "hook1",
                             "b:LateUpdate", "hook7", "hook18", "hook19", "hook14", "hook15", "hook16",
                             "delayed32"})
        expected.push_back(step);
    EXPECT_EQ(FrameEvents(), expected);
    EXPECT_EQ(LastFixedSteps(), 3);
    EXPECT_EQ(GetPlayerLoopTotals().frames, 3);

    // A frame that owes nothing runs no fixed-step hook at all.
    Frame(0.001);
    EXPECT_EQ(LastFixedSteps(), 0);
    for (const std::string& event : FrameEvents())
        for (const char* fixedOnly : {"hook8", "hook4", "hook10", "hook0", "hook3", "b:FixedUpdate"})
            EXPECT_NE(event, fixedOnly);
}

// Catch-up after a long stall is bounded by the maximum allowed time step, scaled; a scale of 0 stops
// game time and fixed steps and runs the zero-time hook, 2 doubles both.
TEST_F(PlayerLoopTest, FixedStepsFollowTheTimeManager)
{
    struct Case
    {
        float scale;
        double seconds;
    };
    const Case cases[] = {{1.0f, 0.05}, {1.0f, 5.0}, {2.0f, 0.05}, {2.0f, 5.0}, {0.0f, 0.05}, {0.0f, 5.0}};
    for (const Case& c : cases)
    {
        StartRunning();
        time->SetTimeScale(c.scale);
        Frame(0.1);
        const double before = time->GetDynamicTime().currentTime;
        const double fixed = time->GetFixedTime();
        Frame(c.seconds);
        const double advance = std::min(c.seconds, double(time->GetMaximumDeltaTime())) * c.scale;
        EXPECT_NEAR(time->GetDynamicTime().currentTime - before, advance, 1e-5) << c.scale << " " << c.seconds;
        const int owed = OwedSteps(fixed, time->GetDynamicTime().currentTime, time->GetFixedDeltaTime());
        EXPECT_EQ(LastFixedSteps(), owed) << c.scale << " " << c.seconds;
        EXPECT_LE(owed, int(std::ceil(time->GetMaximumDeltaTime() * c.scale / time->GetFixedDeltaTime())));
        const Events events = FrameEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "hook6"), c.scale == 0.0f ? 1 : 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "b:FixedUpdate"), owed);
        time->SetTimeScale(1.0f);
        time->ResetTime();
    }
}

// The zero-time physics step runs below a scale of 0.000001 only.
TEST_F(PlayerLoopTest, ZeroTimeHookThreshold)
{
    const std::pair<float, int> cases[] = {{0.0f, 1}, {0.0000005f, 1}, {0.00001f, 0}, {1.0f, 0}};
    for (const auto& [scale, runs] : cases)
    {
        time->SetTimeScale(scale);
        Frame(0.02);
        const Events events = FrameEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "hook6"), runs) << scale;
    }
}

// The shell's pause entry writes the preferences out, pausing and resuming alike: a paused application may be
// ended without another call, and the quality level set before it must be there at the next start.
TEST_F(PlayerLoopTest, PauseEntrySyncsThePreferences)
{
    TempFolder folder;
    ASSERT_TRUE(GetPreferencesStore().Open(folder / "prefs"));
    StartRunning();
    PlayerPrefs::SetInt("OrrinGraphicsQuality", 1);
    ShellSetPaused(1);
    PreferencesStore afterPause;
    ASSERT_TRUE(afterPause.Open(folder / "prefs"));
    EXPECT_EQ(afterPause.GetInt("OrrinGraphicsQuality", 0), 1);
    PlayerPrefs::SetInt("OrrinGraphicsQuality", 2);
    ShellSetPaused(0);
    PreferencesStore afterResume;
    ASSERT_TRUE(afterResume.Open(folder / "prefs"));
    EXPECT_EQ(afterResume.GetInt("OrrinGraphicsQuality", 0), 2);
    GetPreferencesStore().DeleteAll();
    GetPreferencesStore().Open("");
}

// Pause state 2 stops frames and broadcasts once; 1 while paused is ignored; resuming broadcasts false and
// the next frame advances by the nominal step, not by the pause's length. Focus changes are broadcast.
TEST_F(PlayerLoopTest, PauseResumeAndFocus)
{
    StartRunning();
    SetPlayerPause(kPlayerPaused);
    SetPlayerPause(kPlayerPaused);
    SetPlayerPause(kPlayerFocusLost);
    EXPECT_EQ(SceneEventsHolding("Pause"), Events({"Listener:Pause:1"}));
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    EXPECT_TRUE(ShellIsPaused());

    const int64_t frames = GetPlayerLoopTotals().frames;
    EXPECT_EQ(Frame(30.0), kPlayerPaused);
    EXPECT_EQ(GetPlayerLoopTotals().frames, frames);
    EXPECT_TRUE(FrameEvents().empty());

    const double before = time->GetDynamicTime().currentTime;
    SceneEvents().clear();
    ShellSetPaused(0);
    EXPECT_EQ(SceneEventsHolding("Pause"), Events({"Listener:Pause:0"}));
    EXPECT_EQ(Frame(30.0), 0);
    EXPECT_NEAR(time->GetDynamicTime().currentTime - before, 0.02, 1e-6);

    // Focus lost only: frames stop but nothing is broadcast.
    SceneEvents().clear();
    SetPlayerPause(kPlayerFocusLost);
    EXPECT_EQ(Frame(0.02), kPlayerFocusLost);
    EXPECT_FALSE(ShellIsPaused());
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(SceneEventsHolding("Pause"), Events({"Listener:Pause:0"}));

    SceneEvents().clear();
    ShellSetFocus(0);
    ShellSetFocus(1);
    EXPECT_EQ(SceneEventsHolding("Focus"), Events({"Listener:Focus:0", "Listener:Focus:1"}));
}

// Without build settings the engine has not started: pausing changes nothing.
TEST_F(PlayerLoopTest, PauseBeforeStartUpIsIgnored)
{
    SetManagerInSlot(kBuildSettingsSlot, nullptr);
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(SceneEventsHolding("Pause").empty());
    SetManagerInSlot(kBuildSettingsSlot, build);
}

// A quit asked for during a frame lets that frame finish, then the player cleans up, scripts hear
// "OnApplicationQuit" once, and the process ends with status 0.
TEST_F(PlayerLoopTest, QuitRequestEndsTheLoopAfterTheFrame)
{
    StartRunning();
    g_ExitStatus = -1;
    SetShellExitFunction(&RecordExit);
    behaviour->onUpdate = [this](TestBehaviour&) { input->SetQuitRequested(true); };
    Frame(0.02);
    const Events events = FrameEvents();
    auto late = std::find(events.begin(), events.end(), "b:LateUpdate");
    auto quit = std::find(events.begin(), events.end(), "Listener:Quit");
    ASSERT_NE(late, events.end());
    ASSERT_NE(quit, events.end());
    EXPECT_LT(late, quit);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Listener:Quit"), 1);
    EXPECT_EQ(g_ExitStatus, 0);
    // Clean-up released the scene and the managers.
    EXPECT_EQ(GetTimeManager(), nullptr);
    EXPECT_EQ(Object::CollectObjectsOfClass(Orrin::GameObject::kClassID, nullptr, false), 0);
}

// A frame started from inside a frame is refused with the error and does not disturb the outer one; a
// pass that throws leaves the loop able to run the next frame.
TEST_F(PlayerLoopTest, ReentryAndExceptions)
{
    LogCapture log;
    SetPerFrameHook(kHookNavMeshUpdate, [] { EXPECT_TRUE(PlayerLoop(false, true, nullptr)); });
    Frame(0.02);
    EXPECT_EQ(log.Count("PlayerLoop called recursively!"), 1);
    EXPECT_EQ(FrameEvents().back(), "hook16");

    SetPerFrameHook(kHookNavMeshUpdate, [] { throw std::runtime_error("pass failed"); });
    EXPECT_THROW(Frame(0.02), std::runtime_error);
    SetPerFrameHook(kHookNavMeshUpdate, nullptr);
    Frame(0.02);
    EXPECT_EQ(log.Count("PlayerLoop called recursively!"), 1);
    EXPECT_EQ(FrameEvents().back(), "hook16");
}

// The scripts' mouse-event dispatch follows the build settings' flag.
TEST_F(PlayerLoopTest, MouseEventsFollowBuildSettings)
{
    SetPlayerLoopService(kServiceScriptMouseEvents, [] { RecordSceneEvent("mouse"); });
    for (bool uses : {false, true})
    {
        build->usesOnMouseEvents = uses;
        Frame(0.02);
        EXPECT_EQ(SceneEventsHolding("mouse").size(), uses ? 1u : 0u);
    }
}
} // namespace
