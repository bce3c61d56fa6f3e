#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/BoostStartUIController.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

// The first level's start-boost offer played on the null device, each run in a child of its own (the engine starts
// once per process): the HUD's boost button must boost the hero with the level's own boost record, and only the
// player's taps on the offer spend the stock or start the video.

namespace
{
namespace fs = std::filesystem;

// The offer's panel while a run is on (the hero kept from crashing, so the run goes on), else null.
Game::BoostStartUIController* StartBoostRunPanel()
{
    Game::IRunState* game = Game::GetRunState();
    if (Game::GrumHero* hero = Game::GrumHero::Live())
        hero->set_DebugInvincible(true);
    if (!game || game->State() != Game::GameControllerState::Endless)
        return nullptr;
    return Game::BoostStartUIController::get_Instance();
}

struct StartBoostWatch
{
    bool pressed = false;
    bool boosting = false;
    int32_t stockAfter = -1;
};
StartBoostWatch s_StartBoostWatch;

void WatchStartBoost()
{
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    Game::BoostStartUIController* panel = StartBoostRunPanel();
    if (!pickups || !panel)
        return;
    StartBoostWatch& watch = s_StartBoostWatch;
    if (!watch.pressed && panel->panelState == Game::PanelState::Active)
    {
        watch.pressed = true;
        panel->OnButtonBoostInventory();
        if (Game::User* user = Game::User::get_Instance())
            user->GetSetting(System::String::New("Boost_BoostStart"), watch.stockAfter);
    }
    watch.boosting = watch.boosting || pickups->IsPickupEnabled(Game::ePickups::BoostStart);
}

void StartWatchingStartBoost()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchStartBoost);
}

void StartBoostSeed(const fs::path& folder, const std::string& lines)
{
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << lines;
}

// What a run's start-boost offer did, with the player's taps of its input script.
struct StartBoostIntroWatch
{
    float endlessAt = -1.0f; // the run began
    float boostAt = -1.0f;   // a start boost ran
    float pausedAt = -1.0f;  // the game paused (for a video)
    int pauses = 0;          // times the game paused
    // The shell's clock, which runs on under the paused engine: the frame before the video and the one after it.
    double beforeVideoClock = -1, afterVideoClock = -1;
    int watchedFrame = -1;   // the first frame after the watched video's answer
    int unpausedFrame = -1;  // the first frame after the panel's unpause step
    int32_t stockAfter = -1;
    int boostsUsed = 0;
    bool watched = false;
    bool pausePage = false; // the run's pause page opened
    bool wasPaused = false;
    double lastClock = 0;
    int frame = 0;
};
StartBoostIntroWatch s_StartBoostIntroWatch;

void WatchStartBoostIntro()
{
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    Game::BoostStartUIController* panel = StartBoostRunPanel();
    StartBoostIntroWatch& watch = s_StartBoostIntroWatch;
    ++watch.frame;
    const double clock = HostRunLoop::GetMain() ? HostRunLoop::GetMain()->Now() : 0;
    if (!pickups || !panel)
    {
        watch.lastClock = clock;
        return;
    }
    // Unscaled: a video holds the game time still.
    const float now = OrrinEngine::Time::get_unscaledTime();
    if (watch.endlessAt < 0.0f)
        watch.endlessAt = now;
    if (watch.boostAt < 0.0f && pickups->IsPickupEnabled(Game::ePickups::BoostStart))
        watch.boostAt = now;
    const bool paused = OrrinEngine::Time::get_timeScale() <= 0.0f;
    if (paused && !watch.wasPaused)
    {
        ++watch.pauses;
        if (watch.pausedAt < 0.0f)
            watch.pausedAt = now;
    }
    watch.wasPaused = paused;
    if (!watch.watched && panel->m_WatchedVideoThisRun)
    {
        watch.watchedFrame = watch.frame;
        watch.beforeVideoClock = watch.lastClock;
        watch.afterVideoClock = clock;
    }
    if (watch.watchedFrame > 0 && watch.unpausedFrame < 0 && !panel->m_UnpauseNextFrame)
        watch.unpausedFrame = watch.frame;
    if (Game::User* user = Game::User::get_Instance())
        user->GetSetting(System::String::New("Boost_BoostStart"), watch.stockAfter);
    watch.boostsUsed = std::max(watch.boostsUsed, int(panel->m_BoostsUsedThisRun));
    watch.watched = watch.watched || panel->m_WatchedVideoThisRun;
    if (Game::UI* ui = Game::UI::get_Instance())
        watch.pausePage = watch.pausePage || ui->get_RunPaused();
    watch.lastClock = clock;
}

void StartWatchingStartBoostIntro()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchStartBoostIntro);
}

// A run past the tutorial with the stock given, the ad provider as adSettings says (the shipped one when empty).
const StartBoostIntroWatch& PlayStartBoostIntro(const fs::path& folder, int stock, const std::string& adSettings,
                                                const std::string& input = GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input")
{
    StartBoostSeed(folder, "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t" + std::to_string(stock) + "\n");
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(folder, 1500, &StartWatchingStartBoostIntro, input, adSettings);
    EXPECT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    return s_StartBoostIntroWatch;
}
} // namespace

// Past the tutorial with one boost in stock: the offer's button spends it and the hero boosts.
TEST(StartBoostRunTest, TheButtonSpendsTheStockAndBoosts)
{
    if (RanInChildProcess("GRUM_START_BOOST_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-start-boost");
    const fs::path folder = temp.Path();
    StartBoostSeed(folder, "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t1\n");
    const NullDeviceRun run = PlayCachedBuildOnNullDevice(folder, 900, &StartWatchingStartBoost,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const StartBoostWatch& watch = s_StartBoostWatch;
    ASSERT_TRUE(watch.pressed) << "the run never offered a boost";
    EXPECT_EQ(watch.stockAfter, 0);
    EXPECT_TRUE(watch.boosting);
}

// A run's start with a video to be had, whose player touches nothing: the offer opens and closes with the stock
// kept, no boost and no video. The intro used to spend a boost of the stock (3 -> 2 -> 1 over three runs) and, with
// the stock empty, start the 30-second video on its own.
void ExpectAnOfferLeftAlone(const char* child, int stock)
{
    if (RanInChildProcess(child))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-intro-boosts");
    const StartBoostIntroWatch& watch = PlayStartBoostIntro(temp.Path(), stock, std::string());
    ASSERT_GE(watch.endlessAt, 0.0f) << "the run never began";
    EXPECT_EQ(watch.stockAfter, stock);
    EXPECT_LT(watch.boostAt, 0.0f) << "boosted " << watch.boostAt - watch.endlessAt << " s into the run";
    EXPECT_EQ(watch.pauses, 0) << "paused " << watch.pausedAt - watch.endlessAt << " s into the run";
    EXPECT_EQ(watch.boostsUsed, 0);
}

TEST(IntroBoostRunTest, AnOfferLeftAloneSpendsNothingAndShowsNoVideo)
{
    ExpectAnOfferLeftAlone("GRUM_INTRO_BOOSTS_UNTOUCHED_CHILD", 3);
}

TEST(IntroBoostRunTest, AnEmptyStocksOfferLeftAloneShowsNoVideo)
{
    ExpectAnOfferLeftAlone("GRUM_INTRO_BOOSTS_UNTOUCHED_EMPTY_CHILD", 0);
}

// Two boosts in stock and no video to be had: each of the player's two taps on the offer spends one of them, the
// second chaining on the first; nothing pauses.
TEST(IntroBoostRunTest, EachTapOnTheOfferSpendsOneBoostFromTheStock)
{
    if (RanInChildProcess("GRUM_INTRO_BOOSTS_STOCK_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-intro-boosts");
    const StartBoostIntroWatch& watch =
        PlayStartBoostIntro(temp.Path(), 2, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads",
                            GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start-boost.input");
    ASSERT_GE(watch.endlessAt, 0.0f) << "the run never began";
    EXPECT_EQ(watch.stockAfter, 0);
    ASSERT_GE(watch.boostAt, 0.0f) << "the tap fired no boost";
    EXPECT_LT(watch.pausedAt, 0.0f) << "paused " << watch.pausedAt - watch.endlessAt << " s into the run";
    EXPECT_EQ(watch.boostsUsed, 2);
}

// With the shipped ad settings and no boost in stock, a tap on the offer's video button starts the video: the engine
// pauses under it for the whole of its 30 s on the shell's clock (no game time passes), and the video watched to its
// end boosts at once, the panel unpausing the game on the next frame without the pause page.
TEST(IntroBoostRunTest, ATapWithNoStockStartsTheVideoOnce)
{
    if (RanInChildProcess("GRUM_INTRO_BOOSTS_NO_STOCK_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-intro-boosts");
    const StartBoostIntroWatch& watch =
        PlayStartBoostIntro(temp.Path(), 0, std::string(), GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start-video.input");
    ASSERT_GE(watch.endlessAt, 0.0f) << "the run never began";
    ASSERT_GE(watch.pausedAt, 0.0f) << "the tap started no video";
    EXPECT_LT(watch.pausedAt - watch.endlessAt, 1.0f);
    ASSERT_GE(watch.boostAt, 0.0f) << "the watched video gave no boost";
    EXPECT_TRUE(watch.watched);
    EXPECT_GE(watch.afterVideoClock - watch.beforeVideoClock, 30.0) << "the boost came before the video's end";
    EXPECT_LT(watch.afterVideoClock - watch.beforeVideoClock, 30.1);
    EXPECT_EQ(watch.unpausedFrame - watch.watchedFrame, 1);
    EXPECT_FALSE(watch.pausePage);
    EXPECT_EQ(watch.pauses, 1);
    EXPECT_EQ(watch.stockAfter, 0);
    EXPECT_EQ(watch.boostsUsed, 1);
}

// The same video closed on its control at once: no boost, the run goes on, and no other video is asked for.
TEST(IntroBoostRunTest, AVideoClosedEarlyGivesNothing)
{
    if (RanInChildProcess("GRUM_INTRO_BOOSTS_CLOSED_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-intro-boosts");
    const StartBoostIntroWatch& watch =
        PlayStartBoostIntro(temp.Path(), 0, std::string(), GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start-close-video.input");
    ASSERT_GE(watch.endlessAt, 0.0f) << "the run never began";
    ASSERT_GE(watch.pausedAt, 0.0f) << "the tap started no video";
    EXPECT_EQ(watch.pauses, 1);
    EXPECT_FALSE(watch.wasPaused) << "the run stayed paused";
    EXPECT_FALSE(watch.pausePage);
    EXPECT_LT(watch.boostAt, 0.0f) << "a closed video boosted";
    EXPECT_FALSE(watch.watched);
    EXPECT_EQ(watch.boostsUsed, 0);
}
