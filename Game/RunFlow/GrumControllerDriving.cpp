#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/RunFlow/TrackLane.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/TrackObjects/TrackParticleMgr.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Mathf;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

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
    m_CurrentVelocity = m_DebugTopSpeed ? m_MaxVelocity : value;
}

TrackBase* GrumController::GetCurrentTrackBase()
{
    return m_CurrentLane ? m_CurrentLane->GetTrack() : nullptr;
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

void GrumController::UpdateDriving(float deltaTime)
{
    switch (m_State)
    {
    case eGrumState::Stopped:
        m_DrivingVelocity = 0.0f;
        return;
    case eGrumState::Damaged:
        break;
    default:
        if (m_DebugVelocityOverride >= 0.0f)
            m_DrivingVelocity = m_DebugVelocityOverride;
        else
            m_DrivingVelocity = NextDrivingVelocity(deltaTime);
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
                Vorrel::Log(System::String::Format(
                    ScriptRuntime::Literal<"[StartBoost]  BaseVelocity reached at: {0} (Unscaled)">(),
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
                    Vorrel::Log(System::String::Format(
                        ScriptRuntime::Literal<"[StartBoost] PeakVelocity reached at: {0} (Unscaled)">(),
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
    const int32_t points = int32_t(gained) * m_DistanceScoreMultiplier;
    m_OldDistance = float(int32_t(m_Distance));
    return points;
}

void GrumController::Advance(float delta)
{
    if (!m_CurrentLane)
        return;
    m_DistanceUnscaled += delta;
    m_Distance += delta * get_DistanceScale();
    if (!m_TutorialState)
        if (const int32_t points = AwardDistanceScore(); points > 0 && RunFrontEnd::Get().addScore)
            RunFrontEnd::Get().addScore(points);
    m_Power_Distance += delta;
    if (m_Power_Distance > kPowerDistancePeriod)
        m_Power_Distance -= kPowerDistancePeriod;
    m_CurrentLane->AdvancePosition(delta);
    if (m_TargetLane)
    {
        const float t = get_LaneSwitchingProgressCurve();
        m_TargetLane->AdvancePosition(delta);
        m_PrimaryLanePosition = m_TargetLane->GetPosition(0.0f);
        m_PrimaryLaneOrientation = m_TargetLane->GetOrientation();
        m_InterpolatedLanePosition = Vector3::Lerp(m_CurrentLane->GetPosition(0.0f), m_PrimaryLanePosition, t);
        m_InterpolatedLaneOrientation = Quaternion::Lerp(m_CurrentLane->GetOrientation(), m_PrimaryLaneOrientation, t);
        return;
    }
    m_PrimaryLanePosition = m_CurrentLane->GetPosition(0.0f);
    m_PrimaryLaneOrientation = m_CurrentLane->GetOrientation();
    m_InterpolatedLanePosition = m_PrimaryLanePosition;
    m_InterpolatedLaneOrientation = m_PrimaryLaneOrientation;
}

void GrumController::UpdatePositions()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> root(get_transform());
    // Without a lane (a hero off the track) the root is placed by others and the offset says where the lane is.
    if (!m_CurrentLane)
    {
        m_InterpolatedLaneOrientation = root->get_rotation();
        m_InterpolatedLanePosition = root->get_position() + m_InterpolatedLaneOrientation * Vector3(GetLaneOffset(), 0.0f, 0.0f);
    }
    m_FloorPosition = m_InterpolatedLanePosition + (m_InterpolatedLaneOrientation * Vector3::get_up()) * m_CameraHeight;
    if (m_State != eGrumState::Stopped && OrrinEngine::Object::op_Implicit(m_GrumTransform))
    {
        m_GrumTransform->set_localPosition(Vector3(m_CurrentLane ? m_GrumPos.x : GetLaneOffset(), m_GrumPos.y, m_GrumPos.z));
        m_GrumTransform->set_localScale(Vector3(1.0f, m_DuckingState || m_SlammingState ? kGrumDuckScale : 1.0f, 1.0f));
    }
    UpdateCollisionTransform();
    if (m_CurrentLane)
    {
        root->set_position(m_InterpolatedLanePosition);
        root->set_rotation(m_InterpolatedLaneOrientation);
    }
    m_YPos = m_GrumPos.y;
}

void GrumController::SetPositionAndOrientation(TrackRefSpline* lane, float lanePosition)
{
    if (!OrrinEngine::Object::op_Implicit(lane))
        return;
    m_SideView = false;
    SetState(eGrumState::Stopped);
    m_StartLaneSpline = lane;
    m_StartLaneTf = lanePosition;
    m_CurrentLane = ScriptRuntime::New<TrackLane>();
    m_CurrentLane->set_lane(lane);
    if (!lane->get_IsInitialized())
        lane->RefreshImmediately();
    m_CurrentLane->lanePosition = m_StartLaneTf;
    const Vector3 p0 = m_CurrentLane->GetPosition(0.0f);
    const Vector3 p1 = m_CurrentLane->GetPosition(0.1f);
    SetInitialPositionAndRotation(p0, Quaternion::LookRotation(-Vector3::Normalize(p0 - p1)));
    Advance(0.0f);
    UpdatePositions();
}

void GrumController::ResetPosition(TrackRefSpline* lane, float lanePosition)
{
    if (!OrrinEngine::Object::op_Implicit(lane))
        return;
    m_CurrentLane = ScriptRuntime::New<TrackLane>();
    m_CurrentLane->set_lane(lane);
    if (!lane->get_IsInitialized())
        lane->RefreshImmediately();
    m_CurrentLane->lanePosition = lanePosition;
    // The lane's place among its piece's lanes, counted from the left as the lane changes count.
    if (TrackBase* track = m_CurrentLane->GetTrack(); OrrinEngine::Object::op_Implicit(track) && track->laneSplines)
        if (const int32_t index = track->laneSplines->IndexOf(lane); index >= 0)
            m_CurrentLaneIndex = index;
    if (TrackParticleMgr* particles = TrackParticleMgr::get_Instance())
        particles->StopAllGrumParticles();
    ClearLaneChange();
    ClearControlStates();
    Advance(0.0f);
    SetInitialPositionAndRotation(m_InterpolatedLanePosition, m_InterpolatedLaneOrientation);
}

void GrumController::SetInitialPositionAndRotation(Vector3 position, Quaternion rotation)
{
    m_GrumPos = Vector3();
    ScriptRuntime::Ref<OrrinEngine::Transform> root(get_transform());
    root->set_position(position);
    root->set_rotation(rotation);
    if (OrrinEngine::Object::op_Implicit(m_GrumCollisionTransform))
    {
        m_GrumCollisionTransform->set_position(position);
        m_GrumCollisionTransform->set_rotation(rotation);
    }
    if (OrrinEngine::Object::op_Implicit(m_GrumTransform))
    {
        m_GrumTransform->set_localPosition(Vector3());
        m_GrumTransform->set_localRotation(Quaternion::get_identity());
    }
    m_CameraHeight = 0.0f;
    m_FloorPosition = position;
    m_InterpolatedLanePosition = position;
    m_InterpolatedLaneOrientation = rotation;
    ClearLaneChange();
    m_JumpVelocity = m_GravityScale;
    m_OnGround = true;
    m_SlammingState = false;
}

TrackRefSpline* GrumController::FindAdjacentLane(int32_t direction, float& lanePosition)
{
    lanePosition = 0.0f;
    TrackBase* track = m_CurrentLane ? m_CurrentLane->GetTrack() : nullptr;
    if (!OrrinEngine::Object::op_Implicit(track) || !track->laneSplines)
        return nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> root(get_transform());
    const Vector3 from = m_CurrentLane->GetPosition(0.0f);
    const Vector3 probe = root->get_position();
    const Vector3 right = root->get_right();
    TrackRefSpline* best = nullptr;
    float bestDistance = 0.0f;
    for (TrackRefSpline* spline : *track->laneSplines)
    {
        if (!OrrinEngine::Object::op_Implicit(spline) || spline == m_CurrentLane->get_lane() || !spline->get_IsInitialized())
            continue;
        IBendyBaked* baked = track->GetCachedSpline(spline);
        if (!baked)
            continue;
        const float tf = baked->GetNearestPointTFCatmulRom(probe);
        const Vector3 delta = baked->Interpolate(tf) - from;
        const bool onRight = Vector3::Dot(delta, right) >= 0.0f;
        if (onRight != (direction > 0))
            continue;
        const float d = delta.get_sqrMagnitude();
        // The first of two equally near lanes keeps its place.
        if (best == nullptr || d < bestDistance)
        {
            best = spline;
            bestDistance = d;
            lanePosition = tf;
        }
    }
    if (best == nullptr || bestDistance > m_MaxAdjacentLaneDistance * m_MaxAdjacentLaneDistance)
        return nullptr;
    return best;
}

}
