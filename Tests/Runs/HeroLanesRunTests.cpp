#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Runs/HeroRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Misc/PlayerState.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The recorded run of the first level played through the player loop, frame by frame: what the hero does after
// each swipe of Tests/Fixtures/runs/lanes.input, and the run flow's state events on the way to the run.

namespace
{
namespace fs = std::filesystem;
using Game::GameControllerState;

// Second 3 of 1 January 2026: the endless track is seeded from the clock's second, and this one's track lets each of
// the recording's swipes move the hero.
const long long kHeroLanesStart = 1767225603;

struct HeroFrame
{
    int lane = -1, target = -1;
    bool changing = false, onGround = true, ducking = false;
    float height = 0.0f;
    float bodyGap = 0.0f; // how far the collision object is from the hero's body
    float loading = 0.0f;
    Game::eGrumState state = Game::eGrumState::Stopped;
};
std::vector<HeroFrame> s_Frames;
std::vector<std::string> s_Events;
bool s_Subscribed = false;

const char* StateName(GameControllerState s)
{
    static const char* names[] = {"Null", "Loading", "MainMenu", "Intro", "Endless", "Death", "Result"};
    const int i = int(s);
    return i >= 0 && i < 7 ? names[i] : "?";
}

template <int Kind>
void RecordEvent(GameControllerState from, GameControllerState to)
{
    static const char* kinds[] = {"WillExit", "DidExit", "WillBegin", "DidBegin"};
    s_Events.push_back(std::string(kinds[Kind]) + " " + StateName(from) + ">" + StateName(to));
}

template <int Kind>
Game::RunStateChange* HeroLanesEventRecorder()
{
    return ScriptRuntime::DelegateOf<void(GameControllerState, GameControllerState)>::FromLambda<
        Game::RunStateChange>([](GameControllerState a, GameControllerState b) { RecordEvent<Kind>(a, b); });
}

// Each level load: its name, its build index and the frame it came in on.
std::vector<std::string> s_LevelLoads;

// The start scene loads the level during a frame, whose Start runs the first state changes before the frame's
// next hook: the recorder subscribes as the level comes in.
void SubscribeToRunStates()
{
    s_LevelLoads.push_back(GetLoadedLevelName() + " " + std::to_string(GetLoadedLevelInfo().levelIndex) + " at frame " +
                           std::to_string(OrrinEngine::Time::get_frameCount()));
    Game::IRunState* game = Game::GetRunState();
    if (game && !s_Subscribed)
    {
        s_Subscribed = true;
        game->AddOnWillExitState(HeroLanesEventRecorder<0>());
        game->AddOnDidExitState(HeroLanesEventRecorder<1>());
        game->AddOnWillBeginState(HeroLanesEventRecorder<2>());
        game->AddOnDidBeginState(HeroLanesEventRecorder<3>());
    }
}

void RecordHeroFrame()
{
    Game::IRunState* game = Game::GetRunState();
    HeroFrame frame;
    if (Game::GrumHero* hero = Game::GrumHero::Live())
    {
        // The recording checks steering over its whole length: obstacles must not end the run on the way.
        hero->set_DebugInvincible(true);
        frame.lane = HeroLaneIndex(hero->get_CurrentLane());
        frame.target = HeroLaneIndex(HeroRunHooks::TargetLane());
        frame.changing = HeroRunHooks::IsChangingLane();
        frame.onGround = HeroRunHooks::OnGround();
        frame.ducking = HeroRunHooks::Ducking();
        frame.height = hero->get_Height();
        frame.state = hero->get_State();
        frame.bodyGap = HeroRunHooks::BodyGap();
    }
    if (game)
        frame.loading = GameRunHooks::LoadingProgress();
    s_Frames.push_back(frame);
}

void StartRecordingHero()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &RecordHeroFrame);
    GetGlobalCallbacks()[kCallbackLevelLoaded].Register(&SubscribeToRunStates);
}

bool RunInHeroLanesChild(const char* testName)
{
    if (std::getenv("GRUM_HERO_LANES_CHILD") != nullptr)
        return false;
    const RunResult child = RunSelfInChild("GRUM_HERO_LANES_CHILD", "HeroLanesRunTest." + std::string(testName));
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}

// The first frame at or after a swipe's start (the script's seconds at 30 frames a second) from which the
// predicate holds, or -1 when it never does.
template <class Predicate>
int FirstFrameFrom(double seconds, Predicate holds)
{
    for (size_t f = size_t(seconds * 30.0 + 0.5); f < s_Frames.size(); ++f)
        if (holds(s_Frames[f]))
            return int(f);
    return -1;
}
} // namespace

// Each swipe of the recording starts its move within 6 frames of the swipe's start: the three lane changes
// (left, right, right) end on lanes 0, 1 and 2, the jump leaves the ground and the roll keeps the hero low
// while it lasts; the two late swipes change lanes again (middle, then right). The run flow reaches the run
// through Null, Loading, MainMenu and Intro, every change told in the order WillExit, DidExit, WillBegin, DidBegin,
// once the start scene has handed over to the level.
TEST(HeroLanesRunTest, SwipesMoveTheHeroWithinSixFrames)
{
    if (RunInHeroLanesChild("SwipesMoveTheHeroWithinSixFrames"))
        return;
    if (!fs::exists(fs::path(GRUM_BUILD_DIR) / "Tools/DataBuilder/DataBuilder"))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-hero-lanes");
    // The recording steers the endless track: a player who has done the tutorial, whose knockers would move
    // the hero on their own, with no start boost in stock and no video to be had, so the intro boosts nothing.
    fs::create_directories(fs::path(temp.Path()) / "config");
    std::ofstream(fs::path(temp.Path()) / "config/Preferences.txt")
        << "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n";
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 900, &StartRecordingHero,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/lanes.input",
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads",
                                                        kHeroLanesStart);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(s_Frames.size(), 890u);

    struct LaneSwipe
    {
        double at;
        int target; // the lane the change heads for
        int lane;   // the lane it ends on
    };
    const LaneSwipe lanes[] = {{8.0, 0, 0},  {10.0, 1, 1}, {12.0, 2, 2}, {14.6, 1, 1},
                               {19.8, 0, 0}, {21.3, 1, 1}, {28.0, 2, 2}};
    for (const LaneSwipe& swipe : lanes)
    {
        SCOPED_TRACE(swipe.at);
        const int start = FirstFrameFrom(swipe.at, [](const HeroFrame& f) { return f.changing; });
        ASSERT_GE(start, 0);
        EXPECT_LE(start - int(swipe.at * 30.0 + 0.5), 6);
        EXPECT_EQ(s_Frames[size_t(start)].target, swipe.target);
        const int after = FirstFrameFrom(start / 30.0, [](const HeroFrame& f) { return !f.changing; });
        ASSERT_GE(after, 0);
        EXPECT_EQ(s_Frames[size_t(after)].lane, swipe.lane);
    }

    const int jump = FirstFrameFrom(13.5, [](const HeroFrame& f) { return !f.onGround; });
    ASSERT_GE(jump, 0);
    EXPECT_LE(jump - 420, 6);
    EXPECT_GT(s_Frames[size_t(jump) + 5].height, 1.0f) << "airborne after the jump";
    const int roll = FirstFrameFrom(15.5, [](const HeroFrame& f) { return f.ducking; });
    ASSERT_GE(roll, 0);
    EXPECT_LE(roll - 480, 6);
    for (int f = roll; f < roll + 10; ++f)
    {
        EXPECT_TRUE(s_Frames[size_t(f)].ducking) << "low during the roll, frame " << f;
        EXPECT_TRUE(s_Frames[size_t(f)].onGround) << f;
    }

    // During the run the trigger capsule keeps to the hero's body, a frame behind it at most (a metre at the
    // run's top speed).
    float widest = 0.0f;
    for (const HeroFrame& f : s_Frames)
        if (f.state == Game::eGrumState::Running)
            widest = std::max(widest, f.bodyGap);
    EXPECT_LT(widest, 1.5f);
    // The loading bar only rises, and ends full.
    for (size_t f = 1; f < s_Frames.size(); ++f)
        EXPECT_GE(s_Frames[f].loading, s_Frames[f - 1].loading) << f;
    EXPECT_EQ(s_Frames.back().loading, 1.0f);

    std::vector<std::string> expected;
    const char* pairs[] = {"Null>Null", "Null>Loading", "Loading>MainMenu", "MainMenu>Intro", "Intro>Endless"};
    for (const char* pair : pairs)
        for (const char* kind : {"WillExit", "DidExit", "WillBegin", "DidBegin"})
            expected.push_back(std::string(kind) + " " + pair);
    EXPECT_EQ(s_Events, expected);
    // The start scene comes first, at start-up; its controller's Start, in the first frame, loads the run's level,
    // build index 1, which comes in with the frame after.
    EXPECT_EQ(s_LevelLoads, (std::vector<std::string>{"Landing 0 at frame 0", "FirstLevel 1 at frame 2"}));
}
