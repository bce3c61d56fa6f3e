#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// A run from the day zone into the night zone and back: the theme transition ends the day at its theme gate and
// switches the track to the night theme's style, and the night zone's first tunnel blends the zone's look in (its
// sky with its skyline and haze, fog, ambient light and bloom), so the hero comes out of it under the night sky among
// the night theme's buildings; 150 m on the next transition, through the night's gate, switches back to the day's
// style, whose first tunnel blends the day's look in again. Played from recorded input by a player whose saved day
// distance brings the first transition 150 m into the run.

namespace
{
const std::string kNightZoneInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/night-zone.input";
const std::string kHalfScaleProfile = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/half-scale.profile";
// Past the tutorial, no start boost, gems for three continues, 1850 m of the day's 2000 run before.
const std::string kNightZoneSeed = "i\tTutorialComplete\t1\n" + kNoStartBoost +
                                   "i\tCurrency_Gems\t20\nf\tVegasDayDistance\t1850\n";

class ZoneRunTest : public HeroRunTest
{
};

// A step of a run as the theme gates see it: the camera's view and whether the hero is running.
struct ZoneStep
{
    std::string view;
    bool running = false;
    int frames = 0;
    int first = 0;         // the run's frame the step began in
    float distance = 0.0f; // the hero's distance when the step ended
};
std::vector<ZoneStep> s_ZoneSteps;
int s_ZoneFrame = 0;

void WatchZoneSteps()
{
    ++s_ZoneFrame;
    Game::IRunState* game = Game::GetRunState();
    Game::CameraController* rig = Game::CameraController::get_Instance();
    Game::GrumHero* hero = Game::GrumHero::Live();
    if (!game || !rig || !hero || game->State() != Game::GameControllerState::Endless ||
        !OrrinEngine::Object::op_Implicit(rig->get_CurrentBehaviour()))
        return;
    const std::string view =
        Game::CameraController::BehaviourKey(rig->get_CurrentBehaviour()->get_gameObject()->get_name())->ToUtf8();
    const bool running = hero->get_State() == Game::eGrumState::Running;
    if (s_ZoneSteps.empty() || s_ZoneSteps.back().view != view || s_ZoneSteps.back().running != running)
        s_ZoneSteps.push_back(ZoneStep{view, running, 0, s_ZoneFrame});
    ++s_ZoneSteps.back().frames;
    s_ZoneSteps.back().distance = hero->get_Distance();
}

void StartWatchingZoneSteps()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchZoneSteps);
}
} // namespace

// Each zone's sky: the day's blue over the start, the night's violet with a dark skyline once the night's tunnel is
// behind the hero, and the day's blue again after the day's tunnel. The skies show at a quarter of the pixels.
TEST_F(ZoneRunTest, EachZoneHasItsSky)
{
    Seed("sky-", kNightZoneSeed);
    ExpectFrames({{200, "zone-day-gles3"}, {860, "zone-night-gles3"}, {1350, "zone-back-gles3"}}, kNightZoneInput,
                 kNoVideoAds + " --device '" + kHalfScaleProfile + "'", "sky-");
}

// The run ends in its result line and the same state on one worker and on four. The saved day distance counts the
// day's metres only: the night sets it back to 0 and the day after the way back counts again, so it ends above 0
// and below the 1850 m the run began with.
TEST_F(ZoneRunTest, TheNightZoneRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("night-") + workers + "-";
        Seed(profile, kNightZoneSeed);
        const RunResult run =
            Play(2400, kNightZoneInput, std::string("--null-gfx --state-hash --workers ") + workers + kNoVideoAds, profile);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 870, coins 145, distance 725 m, death OverheadBar");
        EXPECT_EQ(HashOf(run.output), "8924d35ee41169d16138281fa636eb4e") << workers << " workers";
        const std::string preferences = Stored(folder / (profile + "config/grum/Preferences.txt"));
        std::smatch match;
        ASSERT_TRUE(std::regex_search(preferences, match, std::regex("(?:^|\\n)f\\tVegasDayDistance\\t([0-9.e+-]+)\\n")))
            << preferences;
        const float dayDistance = std::stof(match[1].str());
        EXPECT_GT(dayDistance, 0.0f);
        EXPECT_LT(dayDistance, 1850.0f);
    }
}

// Each theme transition ends its zone in a gate: the hero stops there, the view draws back while the screen turns
// white, and two seconds on he leaps into the next theme under the theme start's view, which hands over to the follow
// view, and runs on; where the next theme opens with its tunnel, the tunnel's view takes over from the leap's. A
// fault here leaves him standing at the gate (the run frozen), or gives the camera back without the leap.
TEST(ZoneGateRunTest, TheHeroLeavesEachThemeThroughItsGateAndRunsOn)
{
    if (RanInChildProcess("GRUM_ZONE_GATE_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-zone-gate-run");
    const std::filesystem::path folder = temp.Path();
    std::filesystem::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kNightZoneSeed;
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(folder, 2400, &StartWatchingZoneSteps, kNightZoneInput,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    std::string steps;
    for (const ZoneStep& step : s_ZoneSteps)
        steps += " " + step.view + (step.running ? "+" : "-") + std::to_string(step.frames) + "@" +
                 std::to_string(step.first);
    int gates = 0;
    int fullLeaps = 0;
    for (size_t i = 0; i + 2 < s_ZoneSteps.size(); ++i)
    {
        const ZoneStep& exit = s_ZoneSteps[i];
        if (exit.view != "FollowEndTheme")
            continue;
        ++gates;
        // Stopped for the two seconds of the exit (30 frames a second), then the leap and the follow view.
        EXPECT_FALSE(exit.running) << steps;
        EXPECT_NEAR(exit.frames, 60, 2) << steps;
        const ZoneStep& leap = s_ZoneSteps[i + 1];
        EXPECT_EQ(leap.view, "FollowThemeStart") << steps;
        EXPECT_TRUE(leap.running) << steps;
        EXPECT_GT(leap.distance, exit.distance + 10.0f) << steps;
        const std::string& next = s_ZoneSteps[i + 2].view;
        if (next == "FollowTunnel")
            EXPECT_LT(leap.frames, 60) << steps;
        else
        {
            ++fullLeaps;
            EXPECT_NEAR(leap.frames, 60, 2) << steps;
            EXPECT_EQ(next, "Follow") << steps;
        }
    }
    EXPECT_EQ(gates, 2) << steps;
    EXPECT_GE(fullLeaps, 1) << steps;
}
