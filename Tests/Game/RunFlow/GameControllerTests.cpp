#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"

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
        Step(1);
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
    m_Game->MainMenu(false);
    const std::vector<std::string> expected = {"OnWillExit 0>2 in 0", "OnDidExit 0>2 in 0", "OnWillBegin 0>2 in 0",
                                               "OnDidBegin 0>2 in 2"};
    EXPECT_EQ(m_Events, expected);
    m_Events.clear();
    m_Game->MainMenu(false);
    EXPECT_TRUE(m_Events.empty());
    m_Game->MainMenu(true);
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

}
