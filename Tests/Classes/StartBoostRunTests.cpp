#include "Tests/Classes/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/User.h"
#include "Game/RunFlow/BoostStartUIController.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The first level's start-boost offer played on the null device, in a child of its own (the engine starts once
// per process): the HUD's boost button must boost the hero with the level's own boost record.

namespace
{
namespace fs = std::filesystem;

struct StartBoostWatch
{
    bool pressed = false;
    bool boosting = false;
    int32_t stockAfter = -1;
};
StartBoostWatch s_StartBoostWatch;

void WatchStartBoost()
{
    Game::GameController* game = Game::GameController::get_Instance();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    Game::BoostStartUIController* panel = Game::BoostStartUIController::get_Instance();
    if (Game::GrumController* hero = Game::GrumController::get_Instance())
        hero->m_DebugInvincible = true;
    if (!game || !pickups || !panel || game->get_state() != Game::GameControllerState::Endless)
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
} // namespace

// Past the tutorial with one boost in stock: the offer's button spends it and the hero boosts.
TEST(StartBoostRunTest, TheButtonSpendsTheStockAndBoosts)
{
    if (RanInChildProcess("GRUM_START_BOOST_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-start-boost");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t1\n";
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 900, &StartWatchingStartBoost,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const StartBoostWatch& watch = s_StartBoostWatch;
    ASSERT_TRUE(watch.pressed) << "the run never offered a boost";
    EXPECT_EQ(watch.stockAfter, 0);
    EXPECT_TRUE(watch.boosting);
}
