#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/SwipeInterpreter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::InputController;
using Game::SwipeInterpreter;
using Game::SwipeState;
using SwipeAction = Game::InputControllerState;
using SwipeVector = OrrinEngine::Vector3;

class SwipeInterpreterTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Swipes = Add<SwipeInterpreter>("Swipes");
        Step(1);
        m_Swipes->m_SwipeMinDist = 40.0f;
        m_Swipes->m_Aspect = 0.6f;
        m_Input = m_Swipes->get_InputController();
        ASSERT_NE(m_Input, nullptr);
    }

    // The actions one gesture from `from` to `to` sets, as a bit per action.
    int Gesture(SwipeVector from, SwipeVector to)
    {
        m_Input->Update();
        m_Swipes->ProcessSwipe(SwipeState::Begin, from);
        m_Swipes->ProcessSwipe(SwipeState::Moving, to);
        m_Swipes->ProcessSwipe(SwipeState::End, to);
        int bits = 0;
        for (int i = 0; i < InputController::kCount; ++i)
            if (m_Input->IsActive(i))
                bits |= 1 << i;
        return bits;
    }

    static int Bit(SwipeAction action) { return 1 << int(action); }

    SwipeInterpreter* m_Swipes = nullptr;
    InputController* m_Input = nullptr;
};

// The recogniser's limits: a move of exactly the minimum distance is still a tap, one pixel more a swipe; the
// threshold slope is still sideways, anything steeper vertical.
TEST_F(SwipeInterpreterTest, DistanceAndSlopeDecideTheSwipe)
{
    const float a = 0.6f;
    const float side = std::sqrt(1.0f - a * a);
    struct Case
    {
        const char* name;
        SwipeVector to;
        int expected;
    };
    const Case cases[] = {
        {"exactly the minimum distance", {40.0f, 0.0f, 0.0f}, Bit(SwipeAction::Tap)},
        {"one pixel more", {41.0f, 0.0f, 0.0f}, Bit(SwipeAction::Right)},
        {"left", {-60.0f, 0.0f, 0.0f}, Bit(SwipeAction::Left)},
        {"threshold slope up is sideways", {100.0f * side, 100.0f * a, 0.0f}, Bit(SwipeAction::Right)},
        {"threshold slope down is sideways", {-100.0f * side, -100.0f * a, 0.0f}, Bit(SwipeAction::Left)},
        {"steeper is up", {100.0f * side, 100.0f * (a + 0.01f), 0.0f}, Bit(SwipeAction::Up)},
        {"steeper is down", {-100.0f * side, -100.0f * (a + 0.01f), 0.0f}, Bit(SwipeAction::Down)},
        {"z plays no part", {0.0f, 30.0f, 500.0f}, Bit(SwipeAction::Tap)},
    };
    float now = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taps more than the tolerance apart, so none is a double tap.
        Step(11);
        now += 1.1f;
        EXPECT_EQ(Gesture(SwipeVector(100.0f, 100.0f, 0.0f), SwipeVector(100.0f, 100.0f, 0.0f) + c.to), c.expected);
    }
}

// One gesture gives one swipe, recognised while the finger still moves; releasing it then is not a tap.
TEST_F(SwipeInterpreterTest, ASwipeIsRecognisedWhileMovingAndOnlyOnce)
{
    m_Input->Update();
    m_Swipes->ProcessSwipe(SwipeState::Begin, SwipeVector(0, 0, 0));
    m_Swipes->ProcessSwipe(SwipeState::Moving, SwipeVector(50, 0, 0));
    EXPECT_TRUE(m_Input->IsActive(int(SwipeAction::Right)));
    m_Swipes->ProcessSwipe(SwipeState::Moving, SwipeVector(50, 200, 0));
    m_Swipes->ProcessSwipe(SwipeState::End, SwipeVector(50, 200, 0));
    EXPECT_FALSE(m_Input->IsActive(int(SwipeAction::Up)));
    EXPECT_FALSE(m_Input->IsActive(int(SwipeAction::Tap)));
    EXPECT_FALSE(m_Input->IsActive(int(SwipeAction::DoubleTap)));
}

// Taps half a second apart with the default tolerance: Tap, DoubleTap, and a third one right after is a Tap
// again, since the double tap starts the count afresh.
TEST_F(SwipeInterpreterTest, TapsHalfASecondApart)
{
    Step(10);
    const SwipeVector here(10, 10, 0);
    EXPECT_EQ(Gesture(here, here), Bit(SwipeAction::Tap));
    Step(5);
    EXPECT_EQ(Gesture(here, here), Bit(SwipeAction::DoubleTap));
    EXPECT_EQ(Gesture(here, here), Bit(SwipeAction::Tap));
}

// An action counts once, on the frame it appears; Reset forgets both frames.
TEST_F(SwipeInterpreterTest, ActionsLiveOneFrame)
{
    const int up = int(SwipeAction::Up);
    m_Input->SetState(up, true);
    m_Input->SetState(99, true);
    EXPECT_TRUE(m_Input->WasActivated(up));
    m_Input->Update();
    EXPECT_FALSE(m_Input->IsActive(up));
    EXPECT_TRUE(m_Input->WasDeactivated(up));
    m_Input->SetState(up, true);
    m_Input->Update();
    m_Input->SetState(up, true);
    EXPECT_FALSE(m_Input->WasActivated(up));
    m_Input->Reset();
    EXPECT_FALSE(m_Input->IsActive(up));
    EXPECT_FALSE(m_Input->WasDeactivated(up));
}

// The hero reads the swipes only during a run: with Invert a left swipe asks for the right lane, with Off
// nothing is buffered, and in side view sideways swipes are ignored while jumps still are not.
TEST_F(SwipeInterpreterTest, HeroBuffersSwipesByControlState)
{
    Game::GameFlow* game = AddGameController("Game");
    Game::GrumController* hero = Add<Game::GrumController>("Hero");
    Step(1);
    struct Case
    {
        const char* name;
        Game::eControlState control;
        bool sideView;
        SwipeAction action;
        int lane;
        bool jump;
    };
    const Case cases[] = {
        {"normal left", Game::eControlState::Normal, false, SwipeAction::Left, -1, false},
        {"normal right", Game::eControlState::Normal, false, SwipeAction::Right, 1, false},
        {"inverted left", Game::eControlState::Invert, false, SwipeAction::Left, 1, false},
        {"off", Game::eControlState::Off, false, SwipeAction::Up, 0, false},
        {"side view left", Game::eControlState::Normal, true, SwipeAction::Left, 0, false},
        {"side view up", Game::eControlState::Normal, true, SwipeAction::Up, 0, true},
    };
    game->SetState(Game::GameControllerState::Endless, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Not running yet: requests are taken but nothing dispatches them.
        hero->m_State = Game::eGrumState::Tricks;
        hero->ClearControlStates();
        hero->m_ControlState = c.control;
        hero->m_SideView = c.sideView;
        m_Input->Update();
        m_Input->SetState(int(c.action), true);
        Game::UpdateControllerInput(*hero);
        EXPECT_EQ(hero->m_Lanes.m_BufferedLaneSwitch, c.lane);
        EXPECT_EQ(hero->m_BufferedJumping, c.jump);
    }
}

}
