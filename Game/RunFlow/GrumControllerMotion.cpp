#include "Game/RunFlow/GrumController.h"

#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/RunFlow/TrackLane.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
constexpr float kGrumGravity = 9.8f;
constexpr float kGrumGroundEpsilon = 0.001f;
constexpr float kGrumDuckEndLead = 0.05f;

bool GameIsInEndless()
{
    GameController* controller = GameController::get_Instance();
    return controller && controller->get_state() == GameControllerState::Endless;
}
}

void GrumController::Start()
{
    m_GravityScale = m_Mass * kGrumGravity;
    m_JumpVelocity = m_GravityScale;
    m_CurrentLaneIndex = m_LaneCount / 2;
    if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
        m_InputController = swipes->get_InputController();
}

void GrumController::StartRunning()
{
    m_State = eGrumState::Running;
    m_DrivingVelocity = m_StartVelocity;
    if (GameController* game = GameController::get_Instance(); game != nullptr && m_BoostState == eBoostState::None)
        m_TutorialState = !game->get_tutorialComplete();
}

void GrumController::Update()
{
    const float deltaTime = OrrinEngine::Time::get_deltaTime();
    if (m_JumpGraceTimer > 0.0f)
        m_JumpGraceTimer = OrrinEngine::Mathf::Max(0.0f, m_JumpGraceTimer - deltaTime);
    UpdateControllerInput();
    // The hero drives only during a run that is not paused.
    if (GameIsInEndless() && m_State != eGrumState::Stopped && m_State != eGrumState::Damaged &&
        OrrinEngine::Time::get_timeScale() > 0.0f)
        UpdateDriving(deltaTime);
    if (m_State == eGrumState::Running || m_State == eGrumState::Boss)
        UpdateVertical(deltaTime);
    UpdateCameraHeight(deltaTime);
    UpdatePositions();
}

void GrumController::UpdateCollisionTransform()
{
    if (!OrrinEngine::Object::op_Implicit(m_GrumCollisionTransform) || !OrrinEngine::Object::op_Implicit(m_GrumTransform))
        return;
    m_GrumCollisionTransform->set_position(m_GrumTransform->get_position());
    m_GrumCollisionTransform->set_rotation(get_transform()->get_rotation());
}

void GrumController::UpdateControllerInput()
{
    using Action = InputControllerState;
    if (!m_InputController)
        if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
            m_InputController = swipes->get_InputController();
    InputController* input = m_InputController;
    if (input && GameIsInEndless() && m_State != eGrumState::Stopped && m_State != eGrumState::Damaged &&
        m_State != eGrumState::SkateboardStart && m_ControlState != eControlState::Off)
    {
        const int32_t invert = m_ControlState == eControlState::Invert ? -1 : 1;
        if (!m_SideView)
        {
            if (input->WasActivated(int32_t(Action::Left)))
                m_BufferedLaneSwitch = -invert;
            else if (input->WasActivated(int32_t(Action::Right)))
                m_BufferedLaneSwitch = invert;
        }
        if (input->WasActivated(int32_t(Action::Up)))
            m_BufferedJumping = true;
        if (input->WasActivated(int32_t(Action::Down)))
            m_BufferedDucking = true;
        if (input->WasActivated(int32_t(Action::DoubleTap)))
            m_BufferedSkateboard = true;
    }
    if (m_State == eGrumState::Stopped)
        return;
    if (m_State == eGrumState::Running || m_State == eGrumState::Boss)
    {
        UpdateController_LaneChange();
        // A jump asked for on the way down waits for the landing.
        if (m_BufferedJumping && (SetJumping() || !m_Decending))
            m_BufferedJumping = false;
        if (m_BufferedDucking)
        {
            m_BufferedDucking = false;
            SetDucking();
        }
        // The skateboard is not on the hero yet: the request is spent.
        m_BufferedSkateboard = false;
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
    m_BufferedSkateboard = false;
    m_BufferedLaneSwitch = 0;
}

float GrumController::get_SwitchLaneSpeed()
{
    const float range = m_MaxVelocity - m_MinVelocity;
    const float normalised = range != 0.0f ? OrrinEngine::Mathf::Clamp01(1.0f - (m_MaxVelocity - m_CurrentVelocity) / range)
                                           : 0.0f;
    return m_groundSwipe ? OrrinEngine::Mathf::Lerp(m_SwitchLaneSpeedGroundMin, m_SwitchLaneSpeedGroundMax, normalised)
                         : OrrinEngine::Mathf::Lerp(m_SwitchLaneSpeedAirMin, m_SwitchLaneSpeedAirMax, normalised);
}

float GrumController::get_LaneSwitchingProgressCurve()
{
    const float t = get_LaneSwitchingProgress();
    // A curve the data leaves empty would hold the hero on his lane until the change ends.
    return m_LaneChangePositionCurve && m_LaneChangePositionCurve->get_length() > 0 ? m_LaneChangePositionCurve->Evaluate(t)
                                                                                  : t;
}

float GrumController::get_LaneSwitchingProgress()
{
    const float speed = get_SwitchLaneSpeed();
    return speed > 0.0f ? 1.0f - m_LaneSwitchingProgress / speed : 1.0f;
}

void GrumController::ClearLaneChange()
{
    m_TargetLane = nullptr;
    m_TargetLaneIndex = -1;
    m_CurrentLaneChangeDirection = 0;
    m_LaneSwitchingProgress = 0.0f;
}

void GrumController::CompleteLaneSwitch()
{
    if (!m_CancelLaneChange && m_TargetLaneIndex >= 0)
    {
        m_CurrentLaneIndex = m_TargetLaneIndex;
        if (m_TargetLane)
            m_CurrentLane = m_TargetLane;
    }
    ClearLaneChange();
}

void GrumController::UpdateController_LaneChange()
{
    const float deltaTime = OrrinEngine::Time::get_deltaTime();
    if (m_TargetLaneIndex >= 0)
    {
        const int32_t direction = m_TargetLaneIndex > m_CurrentLaneIndex ? 1 : -1;
        if (m_BufferedLaneSwitch == -direction)
        {
            m_CancelLaneChange = !m_CancelLaneChange;
            m_CurrentLaneChangeDirection = m_BufferedLaneSwitch;
            m_BufferedLaneSwitch = 0;
        }
        if (m_CancelLaneChange)
        {
            m_LaneSwitchingProgress += deltaTime;
            if (m_LaneSwitchingProgress >= get_SwitchLaneSpeed())
            {
                ClearLaneChange();
                m_CancelLaneChange = false;
            }
        }
        else
        {
            m_LaneSwitchingProgress -= deltaTime;
            if (m_LaneSwitchingProgress <= 0.0f)
                CompleteLaneSwitch();
        }
        return;
    }
    if (m_BufferedLaneSwitch == 0)
        return;
    const int32_t target = m_CurrentLaneIndex + m_BufferedLaneSwitch;
    // On the track the neighbouring lane spline decides; off it, the lane count does.
    TrackRefSpline* lane = nullptr;
    float lanePosition = 0.0f;
    if (m_CurrentLane)
        lane = FindAdjacentLane(m_BufferedLaneSwitch, lanePosition);
    if (m_CurrentLane ? lane != nullptr : target >= 0 && target < m_LaneCount)
    {
        if (lane)
        {
            m_TargetLane = ScriptRuntime::New<TrackLane>();
            m_TargetLane->set_lane(lane);
            m_TargetLane->lanePosition = lanePosition;
            m_PrimaryLanePosition = m_TargetLane->GetPosition(0.0f);
            m_PrimaryLaneOrientation = m_TargetLane->GetOrientation();
        }
        m_CancelLaneChange = false;
        m_groundSwipe = m_OnGround;
        m_TargetLaneIndex = target;
        m_LaneSwitchingProgress = get_SwitchLaneSpeed();
    }
    // A request with no lane on its side is dropped.
    m_CurrentLaneChangeDirection = m_BufferedLaneSwitch;
    m_BufferedLaneSwitch = 0;
}

float GrumController::GetLaneOffset()
{
    const float middle = float(m_LaneCount - 1) * 0.5f;
    const float current = (float(m_CurrentLaneIndex) - middle) * m_LaneWidth;
    if (m_TargetLaneIndex < 0)
        return current;
    const float target = (float(m_TargetLaneIndex) - middle) * m_LaneWidth;
    return OrrinEngine::Mathf::Lerp(current, target, get_LaneSwitchingProgress());
}

bool GrumController::SetJumping()
{
    if ((m_State != eGrumState::Running && m_State != eGrumState::Boss) || m_SlammingState)
        return false;
    if (!m_OnGround && !(m_JumpGraceTimer > 0.0f))
        return false;
    m_Decending = false;
    m_DuckingState = false;
    m_DuckingEnd = false;
    if (m_DoubleJumpPower)
    {
        m_JumpVelocity = m_DoubleJumpForce;
        m_DoubleJumpTimer = m_DoubleJumpHangTime;
    }
    else
        m_JumpVelocity = m_JumpForce;
    m_JumpGraceTimer = 0.0f;
    return true;
}

bool GrumController::SetDucking()
{
    if (m_State != eGrumState::Running && m_State != eGrumState::Boss)
        return false;
    if (m_OnGround)
        DuckingState(true);
    else
        SetSlamming();
    return true;
}

void GrumController::SetSlamming()
{
    m_SlammingState = true;
    m_JumpVelocity = m_GravityScale;
}

void GrumController::DuckingState(bool on)
{
    if (m_DuckingState == on)
        return;
    m_DuckingState = on;
    if (on)
    {
        m_DuckingEnd = false;
        m_DuckingTimer = m_DuckingTime;
    }
}

void GrumController::UpdateDucking(float deltaTime)
{
    m_DuckingTimer -= deltaTime;
    if (m_DuckingTimer <= kGrumDuckEndLead && !m_DuckingEnd)
        m_DuckingEnd = true;
    if (m_DuckingTimer <= 0.0f)
        DuckingState(false);
}

void GrumController::UpdateVertical(float deltaTime)
{
    if (m_DuckingState)
        UpdateDucking(deltaTime);
    const float previous = m_GrumPos.y;
    float y = m_GrumPos.y + m_JumpVelocity * deltaTime;
    if (m_SlammingState)
    {
        y += -2.0f * m_GravityScale * deltaTime;
        m_DoubleJumpTimer = 0.0f;
    }
    else if (m_DoubleJumpPower)
    {
        if (m_JumpVelocity <= m_GravityScale && m_DoubleJumpTimer > 0.0f)
        {
            m_DoubleJumpTimer -= deltaTime;
            m_JumpVelocity = m_GravityScale;
        }
        else
            m_JumpVelocity -= m_GravityScale * m_Drag * deltaTime;
        y -= m_GravityScale * deltaTime;
    }
    else
    {
        m_JumpVelocity -= m_Drag * m_GravityScale * deltaTime;
        y -= m_GravityScale * deltaTime;
    }
    if (m_JumpVelocity < 0.0f)
        m_JumpVelocity = 0.0f;
    if (y <= kGrumGroundEpsilon)
        y = 0.0f;
    if (y > kGrumGroundEpsilon)
    {
        if (previous > y && !m_SlammingState)
        {
            if (m_OnGround)
                m_JumpVelocity = m_GravityScale;
            m_Decending = true;
        }
        m_AirTime += m_DrivingVelocity * deltaTime;
        m_OnGround = false;
    }
    else
    {
        // The lane surface is the floor.
        if (m_JumpVelocity <= m_GravityScale)
            m_JumpVelocity = m_GravityScale;
        if (!m_OnGround)
        {
            m_Decending = false;
            if (m_SlammingState)
            {
                m_SlammingState = false;
                DuckingState(true);
            }
        }
        m_OnGround = true;
    }
    m_GrumPos.y = y;
}

}
