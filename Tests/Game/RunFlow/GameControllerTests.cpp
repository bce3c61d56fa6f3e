#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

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
