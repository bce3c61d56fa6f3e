#include "Tests/Runs/GameRunHooks.h"
#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/HeroRunHooks.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Screens/UI.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// A run in the weekly hunt's first week: the hunt counts as complete, so the letter slots behind the lane blocks place
// no hunt tokens, the run's HUD shows no counter (its token counter is put away at the start) and no prize waits.

namespace
{
namespace fs = std::filesystem;

constexpr char kWeeklyHuntRunToken[] = "Pickups/Token.model.prefab";
// 2 March 2026, 12:00: the second day of the hunt's first week (target 20).
constexpr long long kWeeklyHuntRunDay = 1772452800;

struct WeeklyHuntRunWatch
{
    std::set<Game::PlaceholderPickupTrackView*> placed; // token slots seen chosen, while each was chosen
    int placements = 0;
    int lastCounter = -1;
    int counterRises = 0;
    bool hudShown = false;
    bool hudCounterKept = false; // the HUD's token counter still under the HUD
    bool completed = false;
    bool ran = false;   // the run was seen under way
    bool ended = false; // and over
    bool prizeWaiting = false;
    bool prizePageShown = false;
};

WeeklyHuntRunWatch s_WeeklyHuntRunWatch;

// Notes the token slots newly chosen on the live track; the nearest one ahead gives the lane to steer to.
float WeeklyHuntRunTokenOffset(Game::GrumHero* hero)
{
    WeeklyHuntRunWatch& watch = s_WeeklyHuntRunWatch;
    std::set<Game::PlaceholderPickupTrackView*> chosen;
    float nearest = 1e9f;
    float offset = 0.0f;
    for (Game::TrackNode* node : *GameRunHooks::Track()->builder->activeTracks)
        for (Game::TrackNodeLayerMgr* mgr : *node->layerMgrs)
        {
            if (mgr == nullptr || mgr->views == nullptr)
                continue;
            for (int32_t i = 0; i < mgr->views->get_Length(); ++i)
            {
                auto* view = ScriptRuntime::As<Game::PlaceholderPickupTrackView>(
                    reinterpret_cast<System::Object*>((*mgr->views)[i]));
                if (view == nullptr || view->modelToken == nullptr ||
                    view->state != Game::PlaceholderViewState::PickupChosen || view->data == nullptr ||
                    (*view->data->validPickupModels)[view->chosenPickupIdx]->ToUtf8() != kWeeklyHuntRunToken)
                    continue;
                chosen.insert(view);
                if (!watch.placed.count(view))
                    ++watch.placements;
                if (!view->modelToken->assetGameObject->get_activeSelf())
                    continue;
                const OrrinEngine::Vector3 local =
                    hero->get_GrumTransformRoot()->InverseTransformPoint(view->_transform->get_position());
                if (local.z > 0.5f && local.z < 60.0f && local.z < nearest)
                {
                    nearest = local.z;
                    offset = local.x;
                }
            }
        }
    watch.placed = chosen;
    return offset;
}

void WatchWeeklyHuntRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::WeeklyHuntManager* hunt = Game::WeeklyHuntManager::get_Instance();
    Game::UI* ui = Game::UI::get_Instance();
    if (!game || !hero || !hunt || !ui || !GameRunHooks::Track())
        return;
    WeeklyHuntRunWatch& watch = s_WeeklyHuntRunWatch;
    const int counter = hunt->GetCounter(0);
    if (watch.lastCounter >= 0 && counter > watch.lastCounter)
        ++watch.counterRises;
    watch.lastCounter = counter;
    if (UiToolkit::UIPanel* panel = ui->GetPanel(System::String::New("HUDEndless")))
        if (auto* hud = reinterpret_cast<Game::HUDEndlessPage*>(
                panel->get_gameObject()->GetComponent(ScriptRuntime::TypeObjectOf<Game::HUDEndlessPage>()));
            hud && OrrinEngine::Object::op_Implicit(hud->m_tokenHUDRef))
        {
            watch.hudShown = watch.hudShown || hud->m_tokenHUDRef->get_activeInHierarchy();
            watch.hudCounterKept = watch.hudCounterKept || hud->m_tokenHUDRef->get_transform()->get_parent() != nullptr;
        }
    watch.completed = watch.completed || hunt->IsComplete();
    watch.prizeWaiting = watch.prizeWaiting || hunt->get_WaitingToAwardPrize();
    if (UiToolkit::UIPanel* page = ui->GetPanel(System::String::New("WeeklyHuntReward")))
        watch.prizePageShown = watch.prizePageShown || page->get_gameObject()->get_activeInHierarchy();
    if (Game::GetRunState()->State() != Game::GameControllerState::Endless)
    {
        watch.ended = watch.ended || watch.ran;
        return;
    }
    watch.ran = true;
    // A token placed would be steered to.
    const float offset = WeeklyHuntRunTokenOffset(hero);
    if (std::fabs(offset) > 1.5f && HeroRunHooks::MaySwitchLane() && !HeroRunHooks::IsChangingLane())
        HeroRunHooks::ChangeLane(offset < 0.0f);
}

void StartWatchingWeeklyHuntRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchWeeklyHuntRun);
}
} // namespace

// Played on one job worker and on four.
class WeeklyHuntRunTest : public testing::TestWithParam<int>
{
};

TEST_P(WeeklyHuntRunTest, TheTrackPlacesNoTokensAndTheHudShowsNoCounter)
{
    if (RanInChildProcess("GRUM_WEEKLY_HUNT_RUN_CHILD"))
        return;
    if (!fs::exists(fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder"))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-weekly-hunt-run");
    const fs::path folder = temp.Path();
    // A player past the tutorial three tokens short of the first week's target, with no start boost for the intro.
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << "i\tTutorialComplete\t1\ni\tHuntCount1\t17\n" << kNoStartBoost;

    // The input would quit two seconds after a prize page; 1200 frames see the run start and end on an obstacle.
    const NullDeviceRun run = PlayShippedGameOnNullDevice(folder, 1200, &StartWatchingWeeklyHuntRun,
                                                          GRUM_SOURCE_DIR "/Tests/Fixtures/runs/hunt-run.input",
                                                          std::string(), kWeeklyHuntRunDay, GetParam());
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);

    const WeeklyHuntRunWatch& watch = s_WeeklyHuntRunWatch;
    EXPECT_TRUE(watch.ran);
    EXPECT_TRUE(watch.ended);
    EXPECT_EQ(watch.placements, 0);
    EXPECT_EQ(watch.counterRises, 0);
    EXPECT_EQ(watch.lastCounter, 17);
    EXPECT_TRUE(watch.completed);
    EXPECT_FALSE(watch.hudShown);
    EXPECT_FALSE(watch.hudCounterKept);
    EXPECT_FALSE(watch.prizeWaiting);
    EXPECT_FALSE(watch.prizePageShown);

    std::ifstream stored(folder / "config/Preferences.txt");
    const std::string preferences((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(preferences.find("i\tHuntCount1\t17\n"), std::string::npos) << preferences;
}

INSTANTIATE_TEST_SUITE_P(Workers, WeeklyHuntRunTest, testing::Values(1, 4));

namespace
{
const std::string kHuntWeekInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/hunt-week.input";
const std::string kHuntWeekDay = " --start-time " + std::to_string(kWeeklyHuntRunDay);
constexpr int kHuntWeekFrames = 1800;

int StoredSetting(const std::string& preferences, const std::string& key)
{
    const std::string line = "\ni\t" + key + "\t";
    const size_t at = preferences.find(line);
    return at == std::string::npos ? -1 : std::stoi(preferences.substr(at + line.size()));
}
int CoinsOf(const std::string& result)
{
    const size_t at = result.find("coins ");
    return at == std::string::npos ? -1 : std::stoi(result.substr(at + 6));
}
} // namespace

// The week played from recorded input, twice on one profile two tokens short of the target: each run of
// hunt-week.input steers to where a token would stand behind the first lane block, dies and goes from the results
// back to the menu. The track places no token, so the first run leaves the week as it was and earns nothing; before
// the second the profile holds a prize earned (as the overlay's debug completion leaves it), and that run's end
// hands the prize (500 coins) over on its page before the results. The same on one worker and on four.
class WeeklyHuntInputRunTest : public HeroRunTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(WeeklyHuntInputRunTest, TwoRunsCompleteTheWeekAndItsPrizeIsPaid)
{
    Seed("", "i\tTutorialComplete\t1\n" + kNoStartBoost + "i\tHuntCount1\t18\n");
    const std::string preferences = folder / "config/grum/Preferences.txt";
    const std::string more = std::string("--null-gfx --state-hash --workers ") + GetParam() + kHuntWeekDay;
    struct Expected
    {
        const char* result;
        const char* hash;
        bool prizePage;
    } const runs[] = {
        {"[GameController] Result: score 387, coins 98, distance 289 m, death RollingBarrel",
         "32cabd34b5e508efdb8b62b7b1257d31", false},
        {"[GameController] Result: score 387, coins 98, distance 289 m, death RollingBarrel",
         "e7877cce6819b8f9137a35d874df4051", true},
    };
    int coins = 0;
    for (const Expected& expected : runs)
    {
        SCOPED_TRACE(expected.result);
        if (expected.prizePage)
            std::ofstream(preferences, std::ios::app) << "i\tHuntPrizeEarned\t1\n";
        const RunResult run = Play(kHuntWeekFrames, kHuntWeekInput, more);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string result = ResultOf(run.output);
        EXPECT_EQ(result, expected.result);
        EXPECT_EQ(HashOf(run.output), expected.hash) << GetParam() << " workers";
        const size_t end = run.output.find(result);
        const size_t prizePage = run.output.find("[UI]DisplayPanel WeeklyHuntReward = True");
        EXPECT_EQ(prizePage != std::string::npos, expected.prizePage) << run.output;
        if (expected.prizePage)
        {
            EXPECT_GT(prizePage, end);
        }
        EXPECT_NE(run.output.find("[UI]DisplayPanel Result = True", end), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[UI]DisplayPanel MainMenu = True", end), std::string::npos) << run.output;

        const std::string stored = "\n" + Stored(preferences);
        coins += CoinsOf(result) + (expected.prizePage ? 500 : 0);
        EXPECT_EQ(StoredSetting(stored, "HuntCount1"), 18);
        EXPECT_EQ(StoredSetting(stored, "HuntPrizeEarned"), expected.prizePage ? 0 : -1);
        EXPECT_EQ(StoredSetting(stored, "Currency_Coins"), coins);
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, WeeklyHuntInputRunTest, testing::Values("1", "4"));
