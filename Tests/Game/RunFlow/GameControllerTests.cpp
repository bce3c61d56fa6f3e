#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedFace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::GameController;
using RunState = Game::GameControllerState;

class GameControllerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Game = Add<GameController>("Game");
        m_Hero = Add<Game::GrumController>("Hero");
        // Started, the controller loads; without a track template it has nothing to build and is in the main
        // menu on the second frame.
        Step(2);
        Listen("OnWillExit", &GameController::add_OnWillExitState);
        Listen("OnDidExit", &GameController::add_OnDidExitState);
        Listen("OnWillBegin", &GameController::add_OnWillBeginState);
        Listen("OnDidBegin", &GameController::add_OnDidBeginState);
    }

    void Listen(const char* name, void (GameController::*add)(GameController::StateChange*))
    {
        std::vector<std::string>* events = &m_Events;
        GameController* game = m_Game;
        (m_Game->*add)(GameController::StateChange::FromLambda<GameController::StateChange>(
            [events, name, game](RunState from, RunState to) {
                events->push_back(std::string(name) + " " + std::to_string(int(from)) + ">" + std::to_string(int(to)) +
                                  " in " + std::to_string(int(game->get_state())));
            }));
    }

    GameController* m_Game = nullptr;
    Game::GrumController* m_Hero = nullptr;
    std::vector<std::string> m_Events;
};

// Subscribers see the exit events before the entry ones, all with (old, new), and the state changes between
// OnWillBegin and OnDidBegin; entering the current state again does nothing unless forced.
TEST_F(GameControllerTest, StateEventsInOrder)
{
    ASSERT_EQ(m_Game->get_state(), RunState::MainMenu);
    m_Game->GameIntro();
    const std::vector<std::string> expected = {"OnWillExit 2>3 in 2", "OnDidExit 2>3 in 2", "OnWillBegin 2>3 in 2",
                                               "OnDidBegin 2>3 in 3"};
    EXPECT_EQ(m_Events, expected);
    m_Events.clear();
    m_Game->GameIntro();
    EXPECT_TRUE(m_Events.empty());
    m_Game->SetState(RunState::Intro, true);
    EXPECT_EQ(m_Events.size(), 4u);
}

// The hero starts running when the intro ends, whatever follows it; the age of a state counts from its start.
TEST_F(GameControllerTest, LeavingTheIntroStartsTheHero)
{
    m_Game->MainMenu(false);
    m_Game->GameIntro();
    EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Stopped);
    Step(3);
    EXPECT_NEAR(m_Game->get_gameStateAge(), 0.3f, 1e-4f);
    m_Game->StartEndless();
    EXPECT_EQ(m_Game->get_state(), RunState::Endless);
    EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Running);
    EXPECT_EQ(m_Game->get_gameStateAge(), 0.0f);
}

// Transitions a saved day distance covers are skipped up to the first that may not be, and never past the end
// of the list, however far the saved distance goes.
TEST_F(GameControllerTest, SkippedTransitionsStayInTheList)
{
    const float lengths[] = {100.0f, 100.0f, 100.0f};
    struct Case
    {
        float dayDistance;
        bool skippable[3];
        int32_t expected;
        float limit;
    };
    const Case cases[] = {
        {0.0f, {true, true, true}, 0, 1000.0f},
        {1050.0f, {true, true, true}, 1, 1100.0f},
        {1150.0f, {true, false, true}, 1, 1100.0f},
        {1.0e9f, {true, true, true}, 3, 1300.0f},
    };
    for (const Case& c : cases)
    {
        float limit = 0.0f;
        EXPECT_EQ(GameController::CountSkippedTransitions(c.dayDistance, 1000.0f, lengths, c.skippable, 3, limit),
                  c.expected);
        EXPECT_EQ(limit, c.limit);
    }
}

// The front end's social-login states, in order.
struct FacebookStates : Game::NullRunFrontEnd
{
    void FacebookState(bool loggedIn) override { states.push_back(loggedIn); }
    std::vector<bool> states;
};

class GameControllerStartTest : public GameSceneTest
{
protected:
    FacebookStates m_FrontEnd;
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};
};

// The start-up shows the social-login button as signed out before anything can sign the player in.
TEST_F(GameControllerStartTest, StartUpShowsTheSocialLoginSignedOut)
{
    Add<GameController>("Game");
    Add<Game::GrumController>("Hero");
    Step(2);
    EXPECT_EQ(m_FrontEnd.states, std::vector<bool>{false});
}

// A score boost the HUD spends raises the run's part of the multiplier: the points a metre is worth stay, and the
// next run, begun from the main menu, starts without the boost.
TEST_F(GameControllerTest, AScoreBoostLastsItsRun)
{
    auto* hud = Add<Game::HUDEndlessPage>("HUD");
    const int32_t stored = Game::StoredScoreMultiplier(*m_Hero);
    hud->AddToScoreMultiplier(2);
    hud->AddToScoreMultiplier(1);
    EXPECT_EQ(Game::CurrentScoreMultiplier(*m_Hero), stored + 3);
    EXPECT_EQ(m_Hero->m_DistanceScoreMultiplier, 1);
    m_Game->MainMenu(true);
    EXPECT_EQ(Game::CurrentScoreMultiplier(*m_Hero), stored);
    EXPECT_EQ(Game::StoredScoreMultiplier(*m_Hero), stored);
}

// Without a primary connection link the game is offline, and says why.
TEST_F(GameControllerTest, NoConnectionLinkMeansNoInternet)
{
    Network::KelnetterLink* const saved = Network::ConnectivityMonitor::Primary;
    Network::ConnectivityMonitor::Primary = nullptr;
    LogCapture log;
    EXPECT_FALSE(m_Game->get_HasInternet());
    Network::ConnectivityMonitor::Primary = saved;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"ConnectivityMonitor.Primary == null"});
}

// The loading bar: the build fills the first half; the warm-up of the pooled assets reports only from 0.5 up to
// 1, rising with every pool, each group ending exactly at 0.5 x (1 + groups done / groups); without groups the bar
// is full.
TEST_F(GameControllerTest, LoadingProgressRunsFromHalfToOne)
{
    EXPECT_EQ(GameController::BuildProgress(0.0f), 0.0f);
    EXPECT_EQ(GameController::BuildProgress(1.0f), 0.5f);
    const int32_t groups = 2, pools = 3;
    float last = 0.5f;
    for (int32_t group = 0; group < groups; ++group)
    {
        for (int32_t pool = 1; pool <= pools; ++pool)
        {
            const float p = GameController::WarmUpProgress(group, pool, pools, groups);
            EXPECT_GT(p, last);
            EXPECT_LE(p, 1.0f);
            last = p;
        }
        EXPECT_FLOAT_EQ(GameController::WarmUpProgress(group + 1, 0, 0, groups), 0.5f * (1.0f + float(group + 1) / groups));
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_EQ(GameController::WarmUpProgress(0, 0, 0, 0), 1.0f);
}

// The shader warm-up waits for the main menu, so the frames that bring the menu in are the menu's alone; a start
// whose menu never shows still warms, once the wait's bound has passed.
class ShaderWarmUpTest : public GameSceneTest
{
protected:
    struct Menu : Game::NullRunFrontEnd
    {
        bool IsMenuShown() override { return shown; }
        bool shown = false;
    };
    Menu m_FrontEnd;
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};
};

TEST_F(ShaderWarmUpTest, WaitsForTheMainMenu)
{
    GameController* game = Add<GameController>("Game");
    Add<Game::GrumController>("Hero");
    Step(10);
    ASSERT_EQ(game->get_state(), RunState::MainMenu);
    EXPECT_FALSE(game->shadersWarmedUp);
    m_FrontEnd.shown = true;
    Step(2);
    EXPECT_TRUE(game->shadersWarmedUp);
}

TEST_F(ShaderWarmUpTest, WarmsWithoutAMenuOnceTheWaitIsOver)
{
    GameController* game = Add<GameController>("Game");
    Add<Game::GrumController>("Hero");
    Step(GameController::kShaderWarmUpLongestMenuWait);
    EXPECT_FALSE(game->shadersWarmedUp);
    Step(4);
    EXPECT_TRUE(game->shadersWarmedUp);
}

// A first launch owns 10 boards and 3 start boosts; a later launch leaves the saved values alone, even at 0.
TEST_F(GameControllerTest, FirstLaunchGivesBoardsAndStartBoostsOnce)
{
    Game::User* user = Add<Game::User>("User");
    Step(1);
    auto held = [user](const char* key) {
        int32_t value = -1;
        return user->GetSetting(System::String::New(key), value) ? value : -1;
    };
    ASSERT_EQ(held("Boost_Skateboard"), -1);
    GameController::GiveFirstLaunchGifts();
    EXPECT_EQ(held("Boost_Skateboard"), 10);
    EXPECT_EQ(held("Boost_BoostStart"), 3);
    user->SetSetting(System::String::New("Boost_Skateboard"), 0);
    GameController::GiveFirstLaunchGifts();
    EXPECT_EQ(held("Boost_Skateboard"), 0);
    EXPECT_EQ(held("Boost_BoostStart"), 3);
}

}

namespace
{
int s_GameControllerPauseMenus = 0;
struct CountsPauseMenus : Game::NullRunFrontEnd
{
    void PauseMenu() override { ++s_GameControllerPauseMenus; }
};

class GameControllerRunTest : public GameControllerTest
{
protected:
    void SetUp() override
    {
        GameControllerTest::SetUp();
        s_GameControllerPauseMenus = 0;
    }
    CountsPauseMenus m_FrontEnd;
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};
};

// The run's back key is the pause menu and no other state has one; a return from the background opens the
// pause menu only while the hero runs, never after a skip (which it spends), and always clears the run count.
TEST_F(GameControllerRunTest, BackKeyAndApplicationPause)
{
    EXPECT_EQ(m_Game->get_BackButtonFN(), nullptr);
    m_Game->StartEndless();
    ASSERT_NE(m_Game->get_BackButtonFN(), nullptr);
    m_Game->get_BackButtonFN()->Invoke();
    EXPECT_EQ(s_GameControllerPauseMenus, 1);
    m_Hero->StartRunning();
    struct Case
    {
        Game::eGrumState hero;
        bool skip;
        int menus;
    };
    const Case cases[] = {{Game::eGrumState::Running, false, 1},
                          {Game::eGrumState::Damaged, false, 0},
                          {Game::eGrumState::Stopped, false, 0},
                          {Game::eGrumState::Running, true, 0}};
    for (const Case& c : cases)
    {
        s_GameControllerPauseMenus = 0;
        m_Hero->m_State = c.hero;
        m_Game->set_RunCount(3);
        if (c.skip)
            m_Game->SkipPauseOnNextResume();
        m_Game->OnApplicationPause(true);
        m_Game->OnApplicationPause(false);
        EXPECT_EQ(s_GameControllerPauseMenus, c.menus) << int(c.hero) << " " << c.skip;
        EXPECT_EQ(m_Game->get_RunCount(), 0);
        EXPECT_FALSE(m_Game->m_SkipPauseOnNextResume);
    }
    m_Game->Death();
    EXPECT_EQ(m_Game->get_BackButtonFN(), nullptr);
}

// The screen sleeps by the system's setting only in the menus; the lane items reset on the physics step after the
// request; the developer's starting mode walks the modes and goes off past the last; a latch raises its event
// once, as the count reaches 0; bytes print as lowercase pairs.
TEST_F(GameControllerRunTest, SleepLaneItemsStartModesLatchAndBytes)
{
    using S = RunState;
    const std::pair<S, int32_t> sleeps[] = {{S::Null, -2},  {S::Loading, -1}, {S::MainMenu, -2}, {S::Intro, -1},
                                            {S::Endless, -1}, {S::Death, -1},  {S::Result, -2}, {S::ChangingEndlessTheme, -1}};
    for (const auto& [state, sleep] : sleeps)
        EXPECT_EQ(GameController::GetSleepSettingsForState(state), sleep) << int(state);

    m_Game->ResetLaneItemsNextFixedUpdate();
    EXPECT_TRUE(m_Game->resetLaneItemsPending);
    m_Game->FixedUpdate();
    EXPECT_FALSE(m_Game->resetLaneItemsPending);

    EXPECT_EQ(m_Game->DebugStartToString()->ToUtf8(), "Default");
    m_Game->ToggleDebugStart(true);
    EXPECT_FALSE(m_Game->debugStartingModeEnabled) << "the start-up's call does nothing";
    m_Game->ToggleDebugStart();
    EXPECT_EQ(m_Game->DebugStartToString()->ToUtf8(), "Tutorial");
    for (int i = 0; i < 10; ++i)
        m_Game->ToggleDebugStart();
    EXPECT_EQ(m_Game->DebugStartToString()->ToUtf8(), "TestCriteria");
    m_Game->ToggleDebugStart();
    EXPECT_EQ(m_Game->DebugStartToString()->ToUtf8(), "Default");
    EXPECT_EQ(m_Game->debugStartingMode, Game::StartingTracksMode::Tutorial);

    int zeros = 0;
    auto* latch = ScriptRuntime::New<Game::CountdownEvent>(2);
    latch->add_OnZero(System::Action<>::FromLambda([&zeros] { ++zeros; }));
    latch->Signal();
    EXPECT_EQ(zeros, 0);
    latch->Signal();
    latch->Signal();
    EXPECT_EQ(zeros, 1);

    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(2);
    (*bytes)[0] = 0x0a;
    (*bytes)[1] = 0xff;
    EXPECT_EQ(GameController::ByteArrayToString(bytes)->ToUtf8(), "0aff");
}

namespace
{
// One accessory front: item 7 costs the social login, item 8 coins.
ScriptRuntime::ArrayOf<KelnetClient::Store::Core::StoreFront*>* SignInFronts()
{
    using namespace KelnetClient::Store::Core;
    auto* front = ScriptRuntime::New<StoreFront>();
    front->Name = System::String::New("Accessory");
    front->Items = ScriptRuntime::ArrayOf<StoreItem*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        StoreItem* item = ScriptRuntime::New<StoreItem>();
        item->ItemId = 7 + i;
        item->Costs = ScriptRuntime::ArrayOf<StoreCostPackage*>::New(1);
        (*item->Costs)[0] = i == 0 ? ScriptRuntime::New<KelnetClient::GrumRally2::StoreItems::FacebookPackage>()
                                   : ScriptRuntime::New<StoreCostPackage>();
        (*front->Items)[i] = item;
    }
    auto* fronts = ScriptRuntime::ArrayOf<StoreFront*>::New(1);
    (*fronts)[0] = front;
    return fronts;
}
}

// The social sign-in's rewards are granted once per player; a store-item reward gives the items the sign-in pays
// for, and only those.
TEST_F(GameControllerRunTest, SignInRewardsOnce)
{
    Game::User* user = Add<Game::User>("User");
    Step(1);
    Add<Game::StoreManager>("Store")->InitStore(SignInFronts());
    auto* rewards = ScriptRuntime::ArrayOf<Game::FacebookSigninRewards*>::New(3);
    (*rewards)[0] = ScriptRuntime::New<Game::FacebookSigninRewards>();
    (*rewards)[0]->quantity = 500;
    (*rewards)[1] = ScriptRuntime::New<Game::FacebookSigninRewards>();
    (*rewards)[1]->quantity = 2;
    (*rewards)[1]->rewardType = Game::FacebookSigninRewardType::kRewardBoards;
    (*rewards)[2] = ScriptRuntime::New<Game::FacebookSigninRewards>();
    (*rewards)[2]->rewardType = Game::FacebookSigninRewardType::kRewardStoreItem;
    m_Game->facebookLoginRewards = rewards;
    EXPECT_TRUE(m_Game->FacebookConnected());
    EXPECT_FALSE(m_Game->FacebookConnected());
    int32_t coins = 0, boards = 0;
    user->GetSetting(System::String::New("Currency_Coins"), coins);
    user->GetSetting(System::String::New("Boost_Skateboard"), boards);
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(boards, 2);
    EXPECT_TRUE(user->CheckPurchase(7));
    EXPECT_FALSE(user->CheckPurchase(8));
}
}
