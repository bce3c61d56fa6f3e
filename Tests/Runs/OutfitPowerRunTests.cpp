#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/GrindScoreCarrier.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

// The worn outfit's point powers in a run of the built game: the outfit powers keep the in-run HUD page they find at
// their start, and the crown's distance power pops its points out of that HUD every 100 m.

namespace
{
namespace fs = std::filesystem;

struct OutfitPowerRunWatch
{
    bool pageChecked = false;
    bool pageIsTheHUD = false;    // the powers hold the "HUDEndless" panel's page
    std::set<int32_t> carrying;   // carriers showing the crown's points now
    int crownSpawns = 0;          // times a carrier came out with them
    float distanceUnscaled = 0.0f;
};
OutfitPowerRunWatch s_OutfitPowerRunWatch;

void WatchOutfitPowerRun()
{
    OutfitPowerRunWatch& watch = s_OutfitPowerRunWatch;
    Game::GrumHero* hero = Game::GrumHero::Live();
    if (hero == nullptr)
        return;
    hero->set_DebugInvincible(true);
    watch.distanceUnscaled = std::max(watch.distanceUnscaled, hero->get_DistanceUnscaled());
    Game::OutfitPowerManager* powers = Game::OutfitPowerManager::get_Instance();
    if (!watch.pageChecked && hero->get_DistanceUnscaled() > 10.0f && powers != nullptr)
        if (OrrinEngine::ScriptBehaviour* page = Game::RunFrontEnd::Get().HUDEndlessPage())
        {
            watch.pageChecked = true;
            watch.pageIsTheHUD = powers->m_HUDEndlessPage == page;
        }
    // Only active carriers are found: one that was not carrying the crown's points last frame has just come out.
    auto* carriers = reinterpret_cast<ScriptRuntime::ArrayOf<Game::GrindScoreCarrier*>*>(
        OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<Game::GrindScoreCarrier>()));
    std::set<int32_t> carrying;
    for (int32_t i = 0; carriers != nullptr && i < carriers->get_Length(); ++i)
        if ((*carriers)[i]->m_score == 50)
            carrying.insert((*carriers)[i]->GetInstanceID());
    for (int32_t id : carrying)
        if (watch.carrying.count(id) == 0)
            ++watch.crownSpawns;
    watch.carrying = carrying;
}

void StartWatchingOutfitPowerRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchOutfitPowerRun);
}
} // namespace

// The crown's distance power (50 points each 100 m) reaches the HUD page the outfit powers found at their start:
// without that page the points would go nowhere. The crown is worn from a save of before clothing was named by
// slot ("Grum_Crown_Hats"): the start renames it where it is kept, so the power is still the player's.
TEST(OutfitPowerRunTest, TheCrownsPointsPopOutOfTheHUD)
{
    if (RanInChildProcess("GRUM_OUTFIT_POWER_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-outfit-power-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt")
        << "i\tTutorialComplete\t1\n" << kNoStartBoost << "i\tOutfit_Character\t0\n"
        << "s\tOutfit_Grum_Hat\tGrum_Crown_Hats\n";
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 1200, &StartWatchingOutfitPowerRun,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/start.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const OutfitPowerRunWatch& watch = s_OutfitPowerRunWatch;
    EXPECT_TRUE(watch.pageChecked);
    EXPECT_TRUE(watch.pageIsTheHUD);
    ASSERT_GE(watch.distanceUnscaled, 200.0f);
    EXPECT_EQ(watch.crownSpawns, int(watch.distanceUnscaled / 100.0f)) << watch.distanceUnscaled << " m";
    std::ifstream kept(folder / "config/Preferences.txt");
    const std::string preferences{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
    EXPECT_NE(preferences.find("s\tOutfit_Grum_Hat\tGrum_Crown_Hat\n"), std::string::npos) << preferences;
}
