#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/RunFlow/FollowManager.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Objects/TrackParticleMgr.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Mathf;
using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Literal;

namespace
{
constexpr float kPowerDistancePeriod = 100.0f;
}

float GrumController::get_DistanceScale()
{
    return m_BoostState == eBoostState::StartBoost ? m_BoostStartDistanceMultiplier : 1.0f;
}

float GrumController::get_NormalisedSpeed()
{
    const float range = m_MaxVelocity - m_MinVelocity;
    return range != 0.0f ? Mathf::Clamp01(1.0f - (m_MaxVelocity - m_CurrentVelocity) / range) : 0.0f;
}

void GrumController::set_CurrentVelocity(float value)
{
    if (m_DebugTopSpeed)
    {
        m_CurrentVelocity = m_MaxVelocity;
        return;
    }
    m_CurrentVelocity = value;
    // The board's speed power adds its value in units a second, up to the top speed.
    if (m_Board.m_SkateboardState)
        if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
            m_CurrentVelocity = Mathf::Clamp(
                value + float(powers->SkateboardPowerValue(eSkateboardPower::SpeedBoost)), 0.0f, m_MaxVelocity);
}

void GrumController::set_SlowDownTime(float value)
{
    m_SlowDownTime = value;
    m_SlowDownDelta = 1.0f / value;
}

TrackBase* GrumController::GetCurrentTrackBase()
{
    return m_Lanes.m_CurrentLane ? m_Lanes.m_CurrentLane->GetTrack() : nullptr;
}

Vector3 GrumController::GetGrumCollisionFront()
{
    return Vector3(m_Lanes.m_InterpolatedLanePosition.x + m_OS_NormalPos.x, m_Lanes.m_InterpolatedLanePosition.y + m_OS_NormalPos.y,
                   m_Lanes.m_InterpolatedLanePosition.z + m_OS_NormalPos.z + m_OS_NormalRadius);
}

void GrumController::ResetDistance()
{
    m_Distance = 0.0f;
    m_DistanceUnscaled = 0.0f;
    m_OldDistance = 0.0f;
    m_Power_Distance = 0.0f;
}

void GrumController::ResetVelocity()
{
    m_CurrentVelocity = m_DebugTopSpeed ? m_MaxVelocity : m_MinVelocity;
    m_DrivingVelocity = m_DebugTopSpeed ? m_MaxVelocity : m_StartVelocity;
}

void GrumController::ResetRespawn()
{
    m_RespawnSpline = nullptr;
    m_RespawnSplineTf = 0.0f;
    m_RespawnDistanceUnscaled = 0.0f;
    m_TutorialRetryFrom = 0.0f;
    m_TutorialRetryObstacleAt = 0.0f;
}

void GrumController::ResetCamera()
{
    m_SideView = false;
    m_TunnelView = false;
    m_DuckView = false;
    SetCameraState(Literal<"Follow">(), false);
}

void GrumController::UpdateDriving(float deltaTime)
{
    switch (m_State)
    {
    case eGrumState::Stopped:
    case eGrumState::Animation:
        m_DrivingVelocity = 0.0f;
        break;
    case eGrumState::Damaged:
        break;
    default:
        m_DrivingVelocity = m_DebugVelocityOverride >= 0.0f ? m_DebugVelocityOverride : NextDrivingVelocity(deltaTime);
        break;
    }
    Advance(m_DebugAdvance ? 0.0f : m_DrivingVelocity * deltaTime);
}

float GrumController::NextDrivingVelocity(float deltaTime)
{
    float v = m_DrivingVelocity;
    switch (m_BoostState)
    {
    case eBoostState::StartBoost:
        if (v > m_StartBoost_TargetVelocity)
        {
            v -= m_StartBoost_CurrentDecceleration * deltaTime;
            if (v < m_StartBoost_TargetVelocity)
            {
                v = m_StartBoost_TargetVelocity;
                Vorrel::Log(System::String::Format(Literal<"[StartBoost]  BaseVelocity reached at: {0} (Unscaled)">(),
                                                   ScriptRuntime::Box(m_DistanceUnscaled)));
            }
        }
        else
        {
            v += m_StartBoost_CurrentAcceleration * deltaTime;
            if (v > m_StartBoost_TargetVelocity)
            {
                v = m_StartBoost_TargetVelocity;
                if (m_StartBoost_TargetVelocity > m_BoostStartBaseVelocity)
                {
                    Vorrel::Log(System::String::Format(Literal<"[StartBoost] PeakVelocity reached at: {0} (Unscaled)">(),
                                                       ScriptRuntime::Box(m_DistanceUnscaled)));
                    m_StartBoost_TargetVelocity = m_BoostStartBaseVelocity;
                }
            }
        }
        return v;
    case eBoostState::RocketBoost:
        if (v < m_RocketBoostSpeed)
            return Mathf::Min(v + m_AccelerationBoost * deltaTime, m_RocketBoostSpeed);
        return Mathf::Max(v - m_DecelerationBoost * deltaTime, m_RocketBoostSpeed);
    default:
        // Slowing down is not clamped: for a frame the speed may end below the target.
        if (v < m_CurrentVelocity)
            return Mathf::Min(v + m_Acceleration * deltaTime, m_CurrentVelocity);
        if (v > m_CurrentVelocity)
            return v - m_Deceleration * deltaTime;
        return v;
    }
}

int32_t GrumController::AwardDistanceScore()
{
    const float gained = m_Distance - m_OldDistance;
    if (!(gained > 1.0f))
        return 0;
    m_OldDistance = float(int32_t(m_Distance));
    return int32_t(gained);
}

void GrumController::Advance(float delta)
{
    if (!m_Lanes.m_CurrentLane)
        return;
    m_DistanceUnscaled += delta;
    m_Distance += delta * get_DistanceScale();
    if (!m_TutorialState)
        if (const int32_t gained = AwardDistanceScore(); gained > 0)
        {
            if (RunScore* score = RunScore::Live())
                score->AddScoreMultiplier(gained * m_DistanceScoreMultiplier);
            // Grinding on the board counts its distance towards the grind missions; a boost does not.
            if (m_Board.m_SkateboardState && m_Grind.m_GrindState && m_BoostState == eBoostState::None)
                if (MissionManager* missions = MissionManager::get_Instance())
                    missions->IncrementMissionScore(EMissionType::k_grindDistance, gained);
            // Looked at only on frames that award points, so a milestone can be passed over.
            if (int32_t(m_Distance) % 500 == 0)
                RunFrontEnd::Get().ShowDistance(m_Distance);
        }
    m_Power_Distance += delta;
    if (m_Power_Distance > kPowerDistancePeriod)
    {
        m_Power_Distance -= kPowerDistancePeriod;
        if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
            powers->DistancePower();
    }
    m_Lanes.m_CurrentLane->AdvancePosition(delta);
    if (m_Lanes.m_TargetLane)
    {
        m_Lanes.m_TargetLane->AdvancePosition(delta);
        InterpolateLaneChange();
        return;
    }
    if (m_BoostState == eBoostState::RocketBoost && m_Height.m_SkyCoinJumpState && m_SkyCoinsJumpArc != nullptr)
    {
        const float dt = FrameTime();
        const float s = get_SkyCoinJumpTimeScale();
        const float y0 = m_SkyCoins_Height + m_SkyCoinsJumpArc->Evaluate(m_Height.m_SkyCoinJumpTimer * s) * m_SkyCoinsJumpHeight;
        const float y1 =
            m_SkyCoins_Height + m_SkyCoinsJumpArc->Evaluate((m_Height.m_SkyCoinJumpTimer + dt) * s) * m_SkyCoinsJumpHeight;
        m_Lanes.m_GrumLaneSwitchOrientation =
            Quaternion::LookRotation(Vector3(0.0f, y1 - y0, m_CurrentVelocity * dt), Vector3::get_up());
    }
    else
        m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::Lerp(m_Lanes.m_GrumLaneSwitchOrientation, Quaternion::get_identity(), 0.2f);
    m_Lanes.m_PrimaryLanePosition = m_Lanes.m_CurrentLane->GetPosition(0.0f);
    m_Lanes.m_PrimaryLaneOrientation = m_Lanes.m_CurrentLane->GetOrientation();
    m_Lanes.m_InterpolatedLanePosition = m_Lanes.m_PrimaryLanePosition;
    m_Lanes.m_InterpolatedLaneOrientation = m_Lanes.m_PrimaryLaneOrientation;
}

void GrumController::UpdateMotion()
{
    switch (m_State)
    {
    case eGrumState::Running:
    case eGrumState::SkateboardStart:
    case eGrumState::Tricks:
    case eGrumState::Boss:
        UpdateVerticalMotion();
        if (m_State == eGrumState::SkateboardStart && m_Board.CountDownStart(FrameTime()))
            SetState(eGrumState::Skateboard);
        UpdateRampPitch();
        break;
    case eGrumState::Skateboard:
    case eGrumState::SkateboardEnd:
        UpdateHalfPipe();
        break;
    case eGrumState::Animation:
        UpdateAnimationState();
        break;
    default:
        break;
    }
    if (Object::op_Implicit(m_BobShadow))
        m_BobShadow->SetActive(m_Height.m_OnGround);
    UpdateCameraHeight();
    UpdatePositions();
}

void GrumController::UpdateAnimationState()
{
    const float dt = FrameTime();
    m_AnimationTime += dt;
    if (m_AnimationTime < m_CurrentAnimationTime)
    {
        const float t = m_AnimationTime / m_CurrentAnimationTime;
        m_GrumRot = Quaternion::get_identity();
        m_GrumPos = Vector3();
        // The hero falls back along the lane as his speed fades.
        m_AnimationPosOffset -= Mathf::Lerp(m_CurrentVelocity, 0.0f, t) * dt;
        m_GrumPos.z = m_AnimationPosOffset;
        m_GrumPos.y = m_CurrentAnimationCurve != nullptr ? m_CurrentAnimationCurve->Evaluate(t) : 0.0f;
        return;
    }
    m_AnimationTime = m_CurrentAnimationTime;
    if (BasicCallback* callback = m_CurrentAnimatinoCallback)
    {
        m_CurrentAnimatinoCallback = nullptr;
        callback->Invoke();
    }
}

void GrumController::UpdatePositions()
{
    m_FloorPosition = m_Lanes.m_InterpolatedLanePosition + (m_Lanes.m_InterpolatedLaneOrientation * Vector3::get_up()) * m_CameraHeight;
    if (Object::op_Implicit(m_GrumTransform))
    {
        m_GrumTransform->set_localPosition(m_GrumPos);
        m_GrumTransform->set_localRotation(m_GrumRot);
    }
    if (Object::op_Implicit(m_GrumAnimationTransform))
        m_GrumAnimationTransform->set_localRotation(m_Lanes.m_GrumLaneSwitchOrientation);
    // Read before the root moves: the body lags the root by a frame.
    UpdateCollisionTransform();
    ScriptRuntime::Ref<OrrinEngine::Transform> root(Root());
    root->set_position(m_Lanes.m_InterpolatedLanePosition);
    root->set_rotation(m_Lanes.m_InterpolatedLaneOrientation);
    m_Height.m_YPos = m_GrumPos.y;
    if (Object::op_Implicit(m_FloorTransform))
    {
        m_FloorTransform->set_position(m_FloorPosition);
        m_FloorTransform->set_rotation(m_Lanes.m_InterpolatedLaneOrientation);
    }
}

void GrumController::UpdateCollisionTransform()
{
    if (!Object::op_Implicit(m_GrumCollisionTransform) || !Object::op_Implicit(m_GrumTransform))
        return;
    m_GrumCollisionTransform->set_localPosition(m_GrumTransform->get_position());
    m_GrumCollisionTransform->set_localRotation(m_Lanes.m_InterpolatedLaneOrientation);
}

void GrumController::SetPositionAndOrientation(TrackRefSpline* lane, float lanePosition)
{
    if (!Object::op_Implicit(lane))
        return;
    m_SideView = false;
    SetState(eGrumState::Stopped);
    m_StartLaneSpline = lane;
    m_StartLaneTf = lanePosition;
    m_Lanes.m_CurrentLane = ScriptRuntime::New<TrackLane>();
    m_Lanes.m_CurrentLane->set_lane(lane);
    if (!lane->get_IsInitialized())
        lane->RefreshImmediately();
    m_Lanes.m_CurrentLane->lanePosition = m_StartLaneTf;
    const Vector3 p0 = m_Lanes.m_CurrentLane->GetPosition(0.0f);
    const Vector3 p1 = m_Lanes.m_CurrentLane->GetPosition(0.1f);
    SetInitialPositionAndRotation(p0, Quaternion::LookRotation(-Vector3::Normalize(p0 - p1)));
    Advance(0.0f);
    UpdateMotion();
    // The chasers' trail starts again from the new place, not from wherever the hero stood before.
    if (FollowManager* trail = FollowManager::get_Instance())
        trail->ResetMovement();
}

void GrumController::ResetPosition(TrackRefSpline* lane, float lanePosition)
{
    if (!Object::op_Implicit(lane))
        return;
    ClearControlStates();
    PlaceOnLane(lane, lanePosition);
}

void GrumController::PlaceOnLane(TrackRefSpline* lane, float lanePosition)
{
    m_Lanes.m_CurrentLane = ScriptRuntime::New<TrackLane>();
    m_Lanes.m_CurrentLane->set_lane(lane);
    if (!lane->get_IsInitialized())
        lane->RefreshImmediately();
    m_Lanes.m_CurrentLane->lanePosition = lanePosition;
    if (GameFlow* game = GameFlow::Live())
        game->ResetLaneItemsNextFixedUpdate();
    if (TrackParticleMgr* particles = TrackParticleMgr::get_Instance())
        particles->StopAllGrumParticles();
    m_Lanes.ClearChange();
    Advance(0.0f);
    SetInitialPositionAndRotation(m_Lanes.m_InterpolatedLanePosition, m_Lanes.m_InterpolatedLaneOrientation);
    if (FollowManager* trail = FollowManager::get_Instance())
        trail->ResetMovement();
    if (Object::op_Implicit(m_GrumAnimationManager))
    {
        m_GrumAnimationManager->Stop();
        ClipsOf(*this).Play("Cycle", true);
    }
}

void GrumController::SetInitialPositionAndRotation(Vector3 position, Quaternion rotation)
{
    m_GrumPos = Vector3();
    ScriptRuntime::Ref<OrrinEngine::Transform> root(Root());
    root->set_position(position);
    root->set_rotation(rotation);
    if (Object::op_Implicit(m_GrumCollisionTransform))
    {
        m_GrumCollisionTransform->set_position(position);
        m_GrumCollisionTransform->set_rotation(rotation);
    }
    if (Object::op_Implicit(m_FloorTransform))
    {
        m_FloorTransform->set_position(position);
        m_FloorTransform->set_rotation(rotation);
        m_FloorTransform->get_gameObject()->SetActive(true);
    }
    if (Object::op_Implicit(m_GrumAnimationTransform))
        m_GrumAnimationTransform->set_localRotation(Quaternion::get_identity());
    if (Object::op_Implicit(m_GrumTransform))
    {
        m_GrumTransform->set_localPosition(Vector3());
        m_GrumTransform->set_localRotation(Quaternion::get_identity());
    }
    m_CameraHeight = 0.0f;
    m_FloorPosition = position;
    m_OldCollisionTransform = position;
    m_OldGrumTransform = position;
    m_Lanes.m_InterpolatedLanePosition = position;
    m_Lanes.m_InterpolatedLaneOrientation = rotation;
    m_Lanes.ClearChange();
    m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::get_identity();
    m_GrumRot = Quaternion::get_identity();
    m_Height.m_JumpVelocity = m_Height.m_GravityScale;
    m_Height.m_OnGround = true;
    if (Object::op_Implicit(m_BobShadow))
        m_BobShadow->SetActive(true);
    m_Grind.m_GrindState = false;
    m_Height.m_SlammingState = false;
}

void GrumController::StartRunning()
{
    SetState(eGrumState::Running);
    if (m_BoostState == eBoostState::None)
    {
        if (IRunState* game = GetRunState())
            m_TutorialState = !game->TutorialComplete();
        RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
    }
    if (m_Lanes.m_CurrentLane && Object::op_Implicit(m_GrumRigTransformRoot))
        if (TrackNode* node = m_Lanes.m_CurrentLane->GetTrackNode())
            m_Lanes.m_CurrentLane->lanePosition = node->GetApproximateTravelInTrack(m_GrumRigTransformRoot->get_position());
    // Every run sets off on the board; it is the run's own, not one of the player's.
    SetSkateboard(*this, true);
    if (Object::op_Implicit(m_GrumAnimationManager))
        ClipsOf(*this).Play("Cycle", true);
    // The trail starts where the run does: while the level loaded the hero stood elsewhere, and samples from there
    // would put the boss ahead of him.
    if (FollowManager* trail = FollowManager::get_Instance())
        trail->ResetMovement();
    StartIntroDizodiChase(*this);
    ShowScoreMultiplier(*this);
}

void GrumController::StartRunningStartDelay()
{
    SetState(eGrumState::Running);
    SetCameraState(Literal<"FollowThemeStart">(), false);
    m_Height.m_JumpVelocity = m_ThemeIntroJumpForce;
    Invoke(Literal<"StartRunningCameraChange">(), 2.0f);
}

void GrumController::StartRunningCameraChange()
{
    RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
    SetCameraState(Literal<"Follow">(), false);
}

void GrumController::UpdateCameraHeight()
{
    const float dt = FrameTime();
    const float y = m_GrumPos.y;
    if (m_CameraDrag)
    {
        m_CameraHeight = m_Height.m_CoinJumpStartY;
        PickupManager* pickups = PickupManager::get_Instance();
        PickupHandler* coinJump = pickups != nullptr ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        if (coinJump == nullptr || !(coinJump->get_TimeLeft() > 0.0f))
        {
            m_CameraHeight = y;
            m_CameraDrag = false;
        }
    }
    else if (m_BoostState != eBoostState::None)
        m_CameraHeight = m_Height.m_Boost_JumpTimer < m_BoostIntroTime ? Mathf::Lerp(m_CameraHeight, y, 10.0f * dt)
                                                               : m_SkyCoins_Height;
    else if (m_Height.m_OnGround)
        m_CameraHeight = Mathf::Lerp(m_CameraHeight, y, 10.0f * dt);
    else if (y < m_CameraHeight)
        m_CameraHeight = y;
    else if (y > m_CameraHeight + m_CameraPushHeight)
    {
        m_CameraHeight = y - m_CameraPushHeight;
        if (m_Height.m_CoinJumpState)
            m_CameraDrag = true;
    }
}

}
