/*
 * Turns player input into buffered requests on the hero and hands them on once his state allows.
 * UpdateControllerInput first records lane, jump, duck and board requests, then spends them
 * through the lane change, SetJumping, SetDucking and the skateboard callback. The two halves test
 * the state separately, so a request can outlast the frame it was made in. ClearControlStates
 * drops what is still waiting.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/SwipeInterpreter.h"

namespace Game
{

void UpdateControllerInput(GrumController& hero)
{
    using Action = InputControllerState;
    if (!hero.m_InputController)
        if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
            hero.m_InputController = swipes->get_InputController();
    InputController* input = hero.m_InputController;
    IRunState* game = GetRunState();
    const bool endless = game != nullptr && game->State() == GameControllerState::Endless;
    if (input && endless && hero.m_State != eGrumState::Stopped && hero.m_State != eGrumState::Damaged &&
        hero.m_State != eGrumState::SkateboardStart && hero.m_ControlState != eControlState::Off)
    {
        // With inverted controls a left swipe asks for 1 instead of -1. Left is tested first, so
        // it wins when both are active.
        const int32_t invert = hero.m_ControlState == eControlState::Invert ? -1 : 1;
        if (!hero.m_SideView)
        {
            // A newer request replaces one not yet handed on.
            if (input->WasActivated(int32_t(Action::Left)))
                hero.m_Lanes.m_BufferedLaneSwitch = -invert;
            else if (input->WasActivated(int32_t(Action::Right)))
                hero.m_Lanes.m_BufferedLaneSwitch = invert;
        }
        if (input->WasActivated(int32_t(Action::Up)))
            hero.m_BufferedJumping = true;
        if (input->WasActivated(int32_t(Action::Down)))
            hero.m_BufferedDucking = true;
        if (input->WasActivated(int32_t(Action::DoubleTap)))
            hero.m_Board.m_BufferedSkateboard = true;
    }
    if (hero.m_Lanes.m_CurrentLane == nullptr || hero.m_State == eGrumState::Stopped)
        return;
    if (hero.m_State == eGrumState::Running || hero.m_State == eGrumState::Boss)
    {
        UpdateController_LaneChange(hero);
        // A jump asked for on the way down waits for the landing.
        if (hero.m_BufferedJumping && (hero.SetJumping() || !hero.m_Height.m_Decending))
            hero.m_BufferedJumping = false;
        if (hero.m_TutorialRetryObstacleAt > 0.0f &&
            hero.m_DistanceUnscaled > hero.m_TutorialRetryObstacleAt + kTutorialRetryPast)
            hero.m_TutorialRetryObstacleAt = 0.0f;
        // A roll that the tutorial holds back stays buffered and is tried again on the next call.
        if (hero.m_BufferedDucking && !TutorialHoldsRoll(hero))
        {
            // The request is spent even when SetDucking refuses it, as it does with the Wingsuit
            // prefix.
            hero.m_BufferedDucking = false;
            SetDucking(hero);
        }
        if (hero.m_Board.TakeBufferedAsk())
            SetSkateboardCallback(hero);
    }
    else if (hero.m_State == eGrumState::SkateboardStart)
        UpdateController_LaneChange(hero);
}

// PipeLaneTrigger calls this before it sets its own lane request. The target and direction of a
// change under way are not touched.
void GrumController::ClearControlStates()
{
    if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
        swipes->Reset();
    m_BufferedJumping = false;
    m_BufferedDucking = false;
    m_Board.m_BufferedSkateboard = false;
    m_Lanes.m_BufferedLaneSwitch = 0;
}

}
