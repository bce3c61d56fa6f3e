#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/SwipeInterpreter.h"

namespace Game
{

void GrumController::UpdateControllerInput()
{
    using Action = InputControllerState;
    if (!m_InputController)
        if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
            m_InputController = swipes->get_InputController();
    InputController* input = m_InputController;
    IRunState* game = GetRunState();
    const bool endless = game != nullptr && game->State() == GameControllerState::Endless;
    if (input && endless && m_State != eGrumState::Stopped && m_State != eGrumState::Damaged &&
        m_State != eGrumState::SkateboardStart && m_ControlState != eControlState::Off)
    {
        const int32_t invert = m_ControlState == eControlState::Invert ? -1 : 1;
        if (!m_SideView)
        {
            // A newer request replaces one not yet handed on.
            if (input->WasActivated(int32_t(Action::Left)))
                m_Lanes.m_BufferedLaneSwitch = -invert;
            else if (input->WasActivated(int32_t(Action::Right)))
                m_Lanes.m_BufferedLaneSwitch = invert;
        }
        if (input->WasActivated(int32_t(Action::Up)))
            m_BufferedJumping = true;
        if (input->WasActivated(int32_t(Action::Down)))
            m_BufferedDucking = true;
        if (input->WasActivated(int32_t(Action::DoubleTap)))
            m_Board.m_BufferedSkateboard = true;
    }
    if (m_Lanes.m_CurrentLane == nullptr || m_State == eGrumState::Stopped)
        return;
    if (m_State == eGrumState::Running || m_State == eGrumState::Boss)
    {
        UpdateController_LaneChange();
        // A jump asked for on the way down waits for the landing.
        if (m_BufferedJumping && (SetJumping() || !m_Height.m_Decending))
            m_BufferedJumping = false;
        if (m_TutorialRetryObstacleAt > 0.0f && m_DistanceUnscaled > m_TutorialRetryObstacleAt + kTutorialRetryPast)
            m_TutorialRetryObstacleAt = 0.0f;
        if (m_BufferedDucking && !TutorialHoldsRoll())
        {
            m_BufferedDucking = false;
            SetDucking();
        }
        if (m_Board.TakeBufferedAsk())
            SetSkateboardCallback(*this);
    }
    else if (m_State == eGrumState::SkateboardStart)
        UpdateController_LaneChange();
}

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
