#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/CrocoChase.h"
#include "Game/RunFlow/ElCrocoSplineWalker.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/ReturnFireObject.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

// A recorded run whose side bump, past the opening chase, brings the boss and with it the chase's crocodile: it
// runs ahead of the hero on his lane, rolls in and fires its shell back at him, which flies to him, explodes and
// reports the hit; then both props hide again.

namespace
{
namespace fs = std::filesystem;

const std::string kCrocoChaseInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/croco-chase.input";
const char* const kCrocoChaseSeed = "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n";
// Second 4 of 1 January 2026: the endless track is seeded from the clock's second, and this one's first lane block
// meets the recording's late swerve.
const long long kCrocoChaseStart = 1767225604;
const std::string kCrocoChaseStartOption = " --start-time " + std::to_string(kCrocoChaseStart);

// What the crocodile and its shell did over the run.
struct CrocoChaseWatch
{
    Game::CrocoChase* chase = nullptr;
    bool propsHiddenBefore = true; // nothing showed before the sequence began
    bool ran = false;              // the walker ran its lane, playing its run
    bool rolled = false;           // then rolled in
    float rolledAfter = 0.0f;      // the distance walked when it rolled in
    int flyingFrames = 0;          // frames the shell was in flight
    float flownFrom = 0.0f;        // how far the shell was from its target when it left
    int arrivals = 0;              // flights that reached their end
    float missedBy = -1.0f;        // the shell's distance from its target when it arrived
    bool exploded = false;
    bool hiddenAfter = false;      // both props hid once the shell went quiet
};
CrocoChaseWatch s_CrocoChaseWatch;

float CrocoChaseGap(OrrinEngine::Transform* a, OrrinEngine::Transform* b)
{
    const OrrinEngine::Vector3 d = a->get_position() - b->get_position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void WatchCrocoChase()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    CrocoChaseWatch& watch = s_CrocoChaseWatch;
    if (watch.chase == nullptr)
    {
        ScriptRuntime::Ref<OrrinEngine::GameObject> props =
            OrrinEngine::GameObject::Find(System::String::New("Chase Props"));
        if (OrrinEngine::Object::op_Implicit(props.Get()))
            watch.chase = props->GetComponent<Game::CrocoChase>().Get();
    }
    Game::CrocoChase* chase = watch.chase;
    if (game == nullptr || hero == nullptr || chase == nullptr || game->State() != Game::GameControllerState::Endless)
        return;
    Game::ElCrocoSplineWalker* walker = chase->m_Walker;
    Game::ReturnFireObject* shell = chase->m_ReturnFire;
    const bool walkerShown = walker->get_gameObject()->get_activeInHierarchy();
    const bool shellShown = shell->get_gameObject()->get_activeInHierarchy();
    if (!watch.ran && (walkerShown || shellShown) && chase->m_State == Game::eCrocoChaseState::Waiting)
        watch.propsHiddenBefore = false;
    if (walkerShown && walker->animState == Game::EAnimStates::Running && walker->totalDistanceTravelled > 0.0f)
        watch.ran = true;
    if (watch.ran && !watch.rolled && walker->animState == Game::EAnimStates::Rolling)
    {
        watch.rolled = true;
        watch.rolledAfter = walker->totalDistanceTravelled;
    }
    if (shellShown && shell->started && shell->m_Timer < shell->m_Duration)
    {
        if (watch.flyingFrames++ == 0)
            watch.flownFrom = CrocoChaseGap(shell->get_transform().Get(), shell->m_TargetObj);
    }
    if (shellShown && shell->started && !(shell->m_Timer < shell->m_Duration) && watch.missedBy < 0.0f)
    {
        ++watch.arrivals;
        watch.missedBy = CrocoChaseGap(shell->get_transform().Get(), shell->m_TargetObj);
    }
    if (shellShown && shell->m_ExplosionParticleSystem->get_isPlaying())
        watch.exploded = true;
    if (watch.arrivals > 0 && !walkerShown && !shellShown && chase->m_State == Game::eCrocoChaseState::Waiting)
        watch.hiddenAfter = true;
}

void StartWatchingCrocoChase()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchCrocoChase);
}

class CrocoChaseReplayTest : public HeroRunTest
{
};

class CrocoChasePictureTest : public HeroRunTest
{
};
} // namespace

// The bump's chase brings the crocodile out on the hero's lane: it runs, rolls in once it has walked between 15
// and 30 m, and at the end of its stretch fires its shell from beside itself to the hero's body; the shell arrives
// on him once, explodes, and a while later both props hide again.
TEST(CrocoChaseRunTest, ABumpsChaseBringsTheCrocodileAndItsShell)
{
    if (RanInChildProcess("GRUM_CROCO_CHASE_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-croco-chase-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kCrocoChaseSeed;
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 1200, &StartWatchingCrocoChase, kCrocoChaseInput,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads",
                                                        kCrocoChaseStart);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const CrocoChaseWatch& watch = s_CrocoChaseWatch;
    ASSERT_NE(watch.chase, nullptr);
    EXPECT_TRUE(watch.propsHiddenBefore);
    EXPECT_TRUE(watch.ran);
    EXPECT_TRUE(watch.rolled);
    EXPECT_GE(watch.rolledAfter, 15.0f);
    EXPECT_LE(watch.rolledAfter, 31.0f);
    EXPECT_GT(watch.flyingFrames, 20);
    EXPECT_GT(watch.flownFrom, 2.0f);
    EXPECT_EQ(watch.arrivals, 1);
    EXPECT_GE(watch.missedBy, 0.0f);
    EXPECT_LT(watch.missedBy, 0.01f);
    EXPECT_TRUE(watch.exploded);
    EXPECT_TRUE(watch.hiddenAfter);
}

// The run tells the sequence in its log, each step once and in order, and ends in its result line and the same
// state on one worker and on four.
TEST_F(CrocoChaseReplayTest, TheCrocoChaseRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("croco-") + workers + "-";
        Seed(profile, kCrocoChaseSeed);
        const RunResult run = Play(1800, kCrocoChaseInput,
                                   std::string("--null-gfx --state-hash --workers ") + workers + kNoVideoAds +
                                       kCrocoChaseStartOption,
                                   profile);
        ASSERT_EQ(run.status, 0) << run.output;
        size_t at = 0;
        for (const char* line : {"[Chase] El Croco runs\n", "[Chase] El Croco rolls in\n",
                                 "[Chase] El Croco fires back\n", "[Chase] Return fire hit the hero\n"})
        {
            const size_t found = run.output.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << "\n" << run.output;
            EXPECT_EQ(run.output.find(line, found + 1), std::string::npos) << line << " twice\n" << run.output;
            at = found;
        }
        EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 460, coins 105, distance 355 m, death OverheadBar");
        EXPECT_EQ(HashOf(run.output), "dcc09ec02869657b09c0951089f271e9") << workers << " workers";
    }
}

// The frame in the shell's flight: the crocodile, rolled in, half a lane to the hero's left ahead of him, and its
// shell on its way back to him.
TEST_F(CrocoChasePictureTest, TheShellFliesBackAtTheHero)
{
    Seed("croco-chase-gles3-", kCrocoChaseSeed);
    ExpectFrame(715, kCrocoChaseInput, "croco-chase-gles3", "--gles 3" + kNoVideoAds + kCrocoChaseStartOption);
}
