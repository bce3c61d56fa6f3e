#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/HeroRunHooks.h"
#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

// The first playable run of the first level, played in the engine with its recorded input: the tap starts it,
// each swipe moves the hero within six frames, coins count as the hero touches them, the run goes through its
// states in order and ends on an obstacle with the result line. Score, coins, distance and hash are golden:
// they change only with the content; the developer overlay's gesture late in the run changes none of them.

namespace
{
namespace fs = std::filesystem;
using RunState = Game::GameControllerState;

const char* const kFirstRunChild = "GRUM_FIRST_RUN_CHILD";
const char* const kCollectedRunChild = "GRUM_FIRST_RUN_COLLECTED_CHILD";
const char* const kFirstRunResult = "[GameController] Result: score 234, coins 49, distance 185 m, death LaneBlock";
// The hash covers the whole scene: it moves with the content and with what the engine keeps in a scene.
const char* const kFirstRunHash = "grum: state hash a3776ef5516ac07ec2faaaae3038cb85";

struct FirstRunFrame
{
    float time;
    RunState state;
    int lane;
    int target;
    float height;
    bool ducking;
    int coins;
    // An enabled coin left inside the collection box after the frame's walk: touched but not taken.
    bool untakenCoin;
    // While the results magazine stages him far off the track (NaN otherwise): his height there, how far the
    // score photo's wave has been sampled, and how far each arm is raised (degrees about z, up from his side).
    float stagedHeight;
    float waveTime;
    float leftArmRaise;
    float rightArmRaise;
    // The results page's idle plays on him.
    bool idling;
};

std::vector<FirstRunFrame>& FirstRunFrames()
{
    static std::vector<FirstRunFrame> frames;
    return frames;
}

bool FirstRunUntakenCoin(Game::PickupManager* pickups)
{
    // The manager places its box when it first collects, on the run's first frame: until then the box stands at
    // the origin, where the first piece after the start piece may hold a coin.
    if (pickups->m_CollisionBounds.get_center() == OrrinEngine::Vector3())
        return false;
    for (auto* list : {pickups->m_ActiveCollectionStatic, pickups->m_ActiveCollection})
        for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        {
            Game::PickupBase* pickup = list->get_Item(i);
            if (pickup->m_CoinPickup != nullptr && pickup->get_gameObject()->get_activeInHierarchy() &&
                !pickup->HasFlag(Game::eBehaviour::IgnoredByPickup) &&
                pickups->m_CollisionBounds.Contains(pickup->get_transform()->get_position()))
                return true;
        }
    return false;
}

OrrinEngine::Transform* FirstRunFindBone(OrrinEngine::Transform* parent, const char* name)
{
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        OrrinEngine::Transform* child = parent->GetChild(i);
        if (ScriptRuntime::ToUtf8(child->get_name()) == name)
            return child;
        if (OrrinEngine::Transform* found = FirstRunFindBone(child, name))
            return found;
    }
    return nullptr;
}

// The hero at the magazine's stage, and the states of his moves there and after it.
void FirstRunStaging(Game::GrumHero* hero, FirstRunFrame& frame)
{
    frame.stagedHeight = frame.waveTime = frame.leftArmRaise = frame.rightArmRaise = NAN;
    frame.idling = false;
    Game::AnimationManager* manager = hero->get_GrumAnimationManager();
    OrrinEngine::Animation* animation = manager != nullptr ? manager->m_Animation : nullptr;
    if (animation == nullptr)
        return;
    frame.idling = animation->IsPlaying(System::String::New("Outfits_Idle"));
    const OrrinEngine::Vector3 at = hero->get_GrumTransform()->get_position();
    if (at.x > -300.0f)
        return;
    frame.stagedHeight = at.y;
    if (OrrinEngine::AnimationState* wave = animation->get_Item(System::String::New("Magazine_Cycle")))
        frame.waveTime = wave->get_time();
    const auto raise = [&](const char* bone, float side) {
        OrrinEngine::Transform* arm = FirstRunFindBone(hero->get_GrumAnimationTransform(), bone);
        if (arm == nullptr)
            return float(NAN);
        const OrrinEngine::Quaternion q = arm->get_localRotation();
        return side * 2.0f * std::atan2(q.z, q.w) * 57.29578f;
    };
    frame.leftArmRaise = raise("LeftArm", -1.0f);
    frame.rightArmRaise = raise("RightArm", 1.0f);
}

// The track position the hero's crash record kept, once he crashed.
std::string& FirstRunCrashTrackData()
{
    static std::string data;
    return data;
}

void FirstRunKeepCrashRecord()
{
    Game::GrumController* controller = Game::GrumController::get_Instance();
    auto* record = controller != nullptr ? controller->m_CrashRecord : nullptr;
    System::String* data = nullptr;
    if (record != nullptr && FirstRunCrashTrackData().empty() &&
        record->TryGetValue(System::String::New("TrackData"), data) && data != nullptr)
        FirstRunCrashTrackData() = data->ToUtf8();
}

// Runs after every frame's update: what the run looks like then.
ScriptRuntime::Enumerator FirstRunWatch()
{
    for (;;)
    {
        Game::IRunState* game = Game::GetRunState();
        Game::GrumHero* hero = Game::GrumHero::Live();
        Game::PickupManager* pickups = Game::PickupManager::get_Instance();
        if (game != nullptr && hero != nullptr && pickups != nullptr)
        {
            FirstRunFrames().push_back({OrrinEngine::Time::get_realtimeSinceStartup(), game->State(),
                                        HeroLaneIndex(hero->get_CurrentLane()), HeroLaneIndex(HeroRunHooks::TargetLane()),
                                        hero->get_Height(), HeroRunHooks::Ducking(), game->Result().m_Coins,
                                        FirstRunUntakenCoin(pickups), NAN, NAN, NAN, NAN, false});
            FirstRunStaging(hero, FirstRunFrames().back());
            FirstRunKeepCrashRecord();
        }
        co_yield nullptr;
    }
}

void StartFirstRunWatch()
{
    if (OrrinEngine::ScriptBehaviour* game = GameRunHooks::Behaviour())
        game->StartCoroutine(FirstRunWatch().GetEnumerator());
}

// The first recorded time at or after `from` when the condition holds; a negative time when it never does.
template <class F>
float FirstRunTimeOf(float from, F&& holds)
{
    for (const FirstRunFrame& frame : FirstRunFrames())
        if (frame.time >= from && holds(frame))
            return frame.time;
    return -1.0f;
}

// Builds the data into the folder and plays the recorded first run there to its end, hashed.
void PlayFirstRun(const fs::path& folder)
{
    const RunResult built = RunCommand(DataBuilderProgram().string() + " --out '" + (folder / "Data").string() + "'");
    ASSERT_EQ(built.status, 0) << built.output;
    ShellOptions options;
    options.dataFolder = (folder / "Data").string();
    options.frames = 3600;
    options.nullGfx = true;
    options.inputScript = GRUM_TEST_FIXTURES "/runs/first-run.input";
    options.stateHash = ShellOptions::StateHash::kEnd;
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    const char* argv[] = {"grum"};
    ASSERT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
}

// Frames that get an extra full collection, in the middle of the frame: the loading's build and warm-up, the
// end of loading, the menu, the tap, the swipes, the run alone, the crash and the result.
const long kCollectedFrames[] = {2, 5, 9, 12, 13, 14, 60, 150, 215, 260, 300, 350, 400, 480, 700, 1001, 1500, 2200, 3000};
long s_CollectedFrame = 0;

void CollectAtChosenFrames()
{
    ++s_CollectedFrame;
    for (long frame : kCollectedFrames)
        if (frame == s_CollectedFrame)
            ScriptingCollectGarbage();
}

TEST(FirstRunTest, PlaysToItsResult)
{
    if (std::getenv(kFirstRunChild) == nullptr)
    {
        if (!DataBuilderProgram().empty())
        {
            const RunResult child = RunSelfInChild(kFirstRunChild, "FirstRunTest.PlaysToItsResult");
            EXPECT_EQ(child.status, 0) << child.output;
            EXPECT_NE(child.output.find("[GameController] StartEndless"), std::string::npos) << child.output;
            EXPECT_NE(child.output.find(kFirstRunResult), std::string::npos) << child.output;
            EXPECT_NE(child.output.find(kFirstRunHash), std::string::npos) << child.output;
            // The run's three-touch gesture finds no overlay in release data.
            EXPECT_EQ(child.output.find("[Vorrel] Opened"), std::string::npos) << child.output;
        }
        else
            GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
        return;
    }
    RunEntryCleanup cleanup;
    TempFolder temp("grum-first-run");
    ASSERT_TRUE(temp.Valid());
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&StartFirstRunWatch));
    PlayFirstRun(temp.Path());
    loaded.Unregister(&StartFirstRunWatch);
    if (HasFatalFailure())
        return;
    const std::vector<FirstRunFrame>& frames = FirstRunFrames();
    ASSERT_FALSE(frames.empty());

    std::vector<RunState> states;
    for (const FirstRunFrame& frame : frames)
        if (frame.state != RunState::Null && (states.empty() || states.back() != frame.state))
            states.push_back(frame.state);
    EXPECT_EQ(states, (std::vector<RunState>{RunState::Loading, RunState::MainMenu, RunState::Intro,
                                             RunState::Endless, RunState::Death, RunState::Result}));

    // Six frames at thirty a second.
    const float kFirstRunReaction = 6.0f / 30.0f + 0.001f;
    struct
    {
        float at;
        const char* what;
        bool (*moved)(const FirstRunFrame&);
    } const swipes[] = {
        {7.0f, "left", [](const FirstRunFrame& f) { return f.target == 0 || (f.target < 0 && f.lane == 0); }},
        {8.5f, "right", [](const FirstRunFrame& f) { return f.target == 1 || (f.target < 0 && f.lane == 1); }},
        {10.0f, "right", [](const FirstRunFrame& f) { return f.target == 2 || (f.target < 0 && f.lane == 2); }},
        {11.5f, "up", [](const FirstRunFrame& f) { return f.height > 0.0f; }},
        {13.0f, "down", [](const FirstRunFrame& f) { return f.ducking; }},
        {15.9f, "down", [](const FirstRunFrame& f) { return f.ducking; }},
    };
    for (const auto& swipe : swipes)
    {
        const float moved = FirstRunTimeOf(swipe.at, swipe.moved);
        EXPECT_GE(moved, swipe.at) << swipe.what << " at " << swipe.at;
        EXPECT_LE(moved - swipe.at, kFirstRunReaction) << swipe.what << " at " << swipe.at;
    }

    // After the last swipe the hero runs on alone: the track holds enough obstacles that he crashes within 60 s.
    const float crashed = FirstRunTimeOf(swipes[std::size(swipes) - 1].at,
                                         [](const FirstRunFrame& f) { return f.state == RunState::Death; });
    EXPECT_GT(crashed, 0.0f) << "no crash after the last swipe";
    // The crash record keeps where on the track it happened: the block's layer, the piece and the lane.
    const std::string& trackData = FirstRunCrashTrackData();
    EXPECT_EQ(trackData.rfind("{\"layer\":\"", 0), 0u) << trackData;
    for (const char* member : {"\"config\":\"", "\"track\":\"", "\"lane\":\"", "\"laneTf\":", "\"laneOffset\":["})
        EXPECT_NE(trackData.find(member), std::string::npos) << member << " in " << trackData;
    EXPECT_LE(crashed - swipes[std::size(swipes) - 1].at, 60.0f);

    int coinFrames = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        EXPECT_FALSE(frames[i].untakenCoin) << "a coin in the box stayed at " << frames[i].time << " in state "
                                           << int(frames[i].state) << ", lane " << frames[i].lane;
        if (i > 0 && frames[i].coins > frames[i - 1].coins)
            ++coinFrames;
    }
    EXPECT_GE(frames.back().coins, 5);
    EXPECT_GE(coinFrames, 5);

    // The run is a new best, so the magazine's score photo: from his cheer (both arms up) its cutscene samples
    // the hero's wave through the clip (the right arm up, the left down), then his cheer again as he hops on the
    // cutscene's stand-in and lands back on the stage's floor, where he holds it. The cutscene's stop on the way
    // to the results stops his moves, and the results' idle plays on.
    float wave = 0.0f, highest = 0.0f, landed = NAN;
    bool cheered = false, waved = false, cheering = false;
    for (const FirstRunFrame& frame : frames)
        if (!std::isnan(frame.stagedHeight))
        {
            if (!std::isnan(frame.waveTime))
                wave = std::max(wave, frame.waveTime);
            cheering = frame.leftArmRaise > 140.0f && frame.rightArmRaise > 140.0f;
            cheered = cheered || cheering;
            waved = waved || (cheered && frame.leftArmRaise < 20.0f && frame.rightArmRaise > 100.0f);
            highest = std::max(highest, frame.stagedHeight);
            landed = frame.stagedHeight;
        }
    EXPECT_TRUE(waved) << "no wave after the cheer";
    EXPECT_TRUE(cheering) << "the last photo is not of his cheer";
    EXPECT_GE(wave, 0.95f);
    EXPECT_GT(highest, 0.5f);
    EXPECT_NEAR(landed, 0.0f, 1e-4f);
    EXPECT_TRUE(frames.back().idling);
}

}

// A replay must not depend on when the collector runs: what a collection finds dead and finalises, at whatever
// point of a frame it comes, leaves the run's result and its state as they are.
TEST(FirstRunTest, ExtraCollectionsLeaveTheRunAsItIs)
{
    if (std::getenv(kCollectedRunChild) == nullptr)
    {
        if (DataBuilderProgram().empty())
            GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
        const RunResult child = RunSelfInChild(kCollectedRunChild, "FirstRunTest.ExtraCollectionsLeaveTheRunAsItIs");
        EXPECT_EQ(child.status, 0) << child.output;
        EXPECT_NE(child.output.find(kFirstRunResult), std::string::npos) << child.output;
        EXPECT_NE(child.output.find(kFirstRunHash), std::string::npos) << child.output;
        return;
    }
    RunEntryCleanup cleanup;
    TempFolder temp("grum-first-run-collected");
    ASSERT_TRUE(temp.Valid());
    SetPerFrameHook(kHookAfterTimeUpdate, &CollectAtChosenFrames);
    PlayFirstRun(temp.Path());
    SetPerFrameHook(kHookAfterTimeUpdate, nullptr);
    if (HasFatalFailure())
        return;
    EXPECT_GE(s_CollectedFrame, kCollectedFrames[std::size(kCollectedFrames) - 1]);
}
