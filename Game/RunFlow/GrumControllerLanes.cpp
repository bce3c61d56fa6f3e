#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Collider;
using OrrinEngine::Mathf;
using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Literal;

namespace
{
// A curve the data leaves without keys counts as absent: it would hold every value at 0.
bool HasKeys(OrrinEngine::AnimationCurve* curve)
{
    return curve != nullptr && curve->get_length() > 0;
}

float EvaluateOr(OrrinEngine::AnimationCurve* curve, float t, float fallback)
{
    return HasKeys(curve) ? curve->Evaluate(t) : fallback;
}

bool IsTagged(Collider* collider, const char* tag)
{
    System::String* name = collider->get_tag();
    return name != nullptr && name->ToUtf8() == tag;
}

// The nearest collider a sphere swept sideways reaches. One the sphere starts inside of is not beside the hero but
// in his way (an obstacle ahead on his own lane): the physics reports it at distance 0, and it is left out.
bool SweepSideways(Vector3 origin, float radius, Vector3 direction, float length, OrrinEngine::RaycastHit& hit)
{
    auto* hits = OrrinEngine::Physics::SphereCastAll(origin, radius, direction, length,
                                                     kObstaclesLayerMask);
    bool found = false;
    for (int32_t i = 0; hits != nullptr && i < hits->get_Length(); ++i)
    {
        const OrrinEngine::RaycastHit& candidate = (*hits)[i];
        if (!(candidate.get_distance() > 0.0f) || candidate.get_collider() == nullptr)
            continue;
        if (!found || candidate.get_distance() < hit.get_distance())
            hit = candidate;
        found = true;
    }
    return found;
}

}

bool NameEndsWith(const std::string& name, const char* word)
{
    const std::string w(word);
    return name.size() >= w.size() && name.compare(name.size() - w.size(), w.size(), w) == 0;
}

float GrumController::get_SwitchLaneSpeed()
{
    const float speed = get_NormalisedSpeed();
    const float t = EvaluateOr(m_SwitchLaneVelocityCurve, speed, speed);
    return m_Lanes.m_groundSwipe ? Mathf::Lerp(m_SwitchLaneSpeedGroundMin, m_SwitchLaneSpeedGroundMax, t)
                         : Mathf::Lerp(m_SwitchLaneSpeedAirMin, m_SwitchLaneSpeedAirMax, t);
}

float GrumController::get_LaneSwitchingProgress()
{
    const float speed = get_SwitchLaneSpeed();
    return speed > 0.0f ? 1.0f - m_Lanes.m_LaneSwitchingProgress / speed : 1.0f;
}

float GrumController::get_LaneSwitchingProgressCurve()
{
    const float t = get_LaneSwitchingProgress();
    return EvaluateOr(m_LaneChangePositionCurve, t, t);
}

void GrumController::ClearLaneChange()
{
    m_Lanes.ClearChange();
}

void GrumController::CompleteLaneSwitch()
{
    m_Lanes.CompleteChange();
}

void GrumController::UpdateController_LaneChange()
{
    const float dt = FrameTime();
    if (m_Lanes.m_TargetLane == nullptr)
    {
        if (m_Lanes.m_BufferedLaneSwitch != 0)
            StartLaneChange();
        return;
    }
    const int32_t direction = m_Lanes.m_IsChangingLanesLeft ? -1 : 1;
    if (m_Lanes.m_BufferedLaneSwitch == -direction)
    {
        if (m_Lanes.m_WallGrindState)
        {
            // Off the wall and back towards the lane.
            SetWallGrindState(false);
            m_Height.m_Decending = false;
            m_Height.m_JumpVelocity = m_WallRideSwipeJumpForce;
            m_Lanes.m_WallGrindSwap = true;
        }
        else
            m_Lanes.m_CancelLaneChange = !m_Lanes.m_CancelLaneChange;
        m_Lanes.m_CurrentLaneChangeDirection = m_Lanes.m_BufferedLaneSwitch;
        m_Lanes.m_BufferedLaneSwitch = 0;
    }
    if (m_Lanes.m_WallGrindState)
        return;
    if (m_Lanes.m_CancelLaneChange)
    {
        m_Lanes.m_LaneSwitchingProgress += dt;
        if (m_Lanes.m_LaneSwitchingProgress < get_SwitchLaneSpeed())
            return;
        const bool leapFromWall = m_Lanes.m_WallGrindSwap;
        const Vector3 back = -m_Lanes.m_LaneSwipeDirection;
        ClearLaneChange();
        if (!leapFromWall || m_Lanes.m_BufferedLaneSwitch != 0 || m_Lanes.m_CurrentLane == nullptr)
            return;
        // A leap from a wall that finds another wall on the other side rides that one.
        Vector3 origin = m_Lanes.m_CurrentLane->GetPosition(0.0f) + m_LaneChangePosition;
        if (Object::op_Implicit(m_GrumTransform))
            origin = origin + m_GrumTransform->get_localPosition();
        OrrinEngine::RaycastHit hit;
        if (SweepSideways(origin, m_LaneChangeRadius, back, m_LaneChangeLength, hit) &&
            IsTagged(hit.get_collider(), "Trigger_WallGrind"))
        {
            m_Height.m_JumpVelocity = m_Height.m_GravityScale;
            m_Lanes.m_BufferedLaneSwitch = direction < 0 ? 1 : -1;
        }
        return;
    }
    m_Lanes.m_LaneSwitchingProgress -= dt;
    if (m_Lanes.m_LaneSwitchingProgress > 0.0f)
        return;
    // The same-lane run starts again only once the hero has reached the other lane; a cancelled change keeps it.
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->ResetTimedMission(EMissionType::k_runInSameLane);
    CompleteLaneSwitch();
}

TrackRefSpline* GrumController::FindAdjacentLane(int32_t direction, float& lanePosition)
{
    lanePosition = 0.0f;
    m_Lanes.m_tCurrentTrack = m_Lanes.m_CurrentLane ? m_Lanes.m_CurrentLane->GetTrack() : nullptr;
    m_Lanes.m_tLane = nullptr;
    m_Lanes.m_tLanePos = 0.0f;
    m_tDistance = 0.0f;
    m_Lanes.m_tTf = 0.0f;
    if (!Object::op_Implicit(m_Lanes.m_tCurrentTrack) || !m_Lanes.m_tCurrentTrack->laneSplines)
        return nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> root(Root());
    m_Lanes.m_tRefPosition = m_Lanes.m_CurrentLane->GetPosition(0.0f);
    // The root's place in the game world's root, which the streamed pieces' baked lanes share.
    const Vector3 probe = root->get_localPosition();
    const Vector3 right = root->get_right();
    for (TrackRefSpline* spline : *m_Lanes.m_tCurrentTrack->laneSplines)
    {
        if (!Object::op_Implicit(spline) || spline == m_Lanes.m_CurrentLane->get_lane() || !spline->get_IsInitialized())
            continue;
        m_Lanes.m_tTrackLaneBaked = m_Lanes.m_tCurrentTrack->GetCachedSpline(spline);
        if (!m_Lanes.m_tTrackLaneBaked)
            continue;
        m_Lanes.m_tTrackLane = spline;
        m_Lanes.m_tTf = m_Lanes.m_tTrackLaneBaked->GetNearestPointTFCatmulRom(probe);
        m_Lanes.m_tPosition = m_Lanes.m_tTrackLaneBaked->Interpolate(m_Lanes.m_tTf);
        m_Lanes.m_tTrackDelta = m_Lanes.m_tPosition - m_Lanes.m_tRefPosition;
        const bool onRight = Vector3::Dot(m_Lanes.m_tTrackDelta, right) >= 0.0f;
        if (onRight != (direction > 0))
            continue;
        const float d = m_Lanes.m_tTrackDelta.get_sqrMagnitude();
        // The first of two equally near lanes keeps its place.
        if (m_Lanes.m_tLane == nullptr || d < m_tDistance)
        {
            m_Lanes.m_tLane = spline;
            m_tDistance = d;
            m_Lanes.m_tLanePos = m_Lanes.m_tTf;
        }
    }
    if (m_Lanes.m_tLane == nullptr || m_tDistance > m_MaxAdjacentLaneDistance * m_MaxAdjacentLaneDistance)
        return nullptr;
    lanePosition = m_Lanes.m_tLanePos;
    return m_Lanes.m_tLane;
}

void GrumController::StartLaneChange()
{
    const int32_t request = m_Lanes.m_BufferedLaneSwitch;
    float lanePosition = 0.0f;
    TrackRefSpline* lane = m_Lanes.m_CurrentLane ? FindAdjacentLane(request, lanePosition) : nullptr;
    m_Lanes.m_CurrentLaneChangeDirection = request;
    m_Lanes.m_BufferedLaneSwitch = 0;
    // A request with no lane on its side is dropped without a sound.
    if (lane == nullptr)
        return;
    m_Lanes.m_WallGrindSwap = false;
    m_Lanes.m_CancelLaneChange = false;
    m_Lanes.m_tLaneSwipeBounce = false;
    m_Lanes.Head(request < 0);
    const bool animatable = !m_Height.m_ShockedState && (!m_Height.m_DuckingState || IsPlayingAnimType("Duck")) &&
                            (m_Height.m_OnGround || m_AnimationPrefix == eAnimationPrefix::Wingsuit);
    if (animatable && Object::op_Implicit(m_GrumAnimationManager))
    {
        const bool interruptible = !m_GrumAnimationManager->IsPlayingAnyAnim() || IsPlayingAnimType("Cycle") ||
                                   IsPlayingAnimType("GlanceL") || IsPlayingAnimType("GlanceR") ||
                                   IsPlayingAnimType("SwitchL") || IsPlayingAnimType("SwitchR") ||
                                   IsPlayingAnimType("Duck") || IsAnimationPlaying(Literal<"JumpDescending_Out">());
        if (interruptible)
        {
            // The switch plays faster the faster the hero drives.
            System::String* clip = AnimationName(System::String::New(request < 0 ? "SwitchL" : "SwitchR"));
            if (AnimationGrouping* group = m_GrumAnimationManager->FindAnimation(clip))
                group->SetAnimGroupSpeed(1.0f + get_NormalisedSpeed());
            PlaySwitchAnimation(request);
        }
    }
    else if (animatable)
        PlayLaneSwapSound();
    m_Lanes.m_TargetLane = ScriptRuntime::New<TrackLane>();
    m_Lanes.m_TargetLane->set_lane(lane);
    m_Lanes.m_TargetLane->lanePosition = lanePosition;
    m_Lanes.m_PrimaryLanePosition = m_Lanes.m_TargetLane->GetPosition(0.0f);
    m_Lanes.m_PrimaryLaneOrientation = m_Lanes.m_TargetLane->GetOrientation();
    m_Lanes.m_groundSwipe = m_Height.m_OnGround;
    m_Lanes.m_LaneSwitchingProgress = get_SwitchLaneSpeed() - FrameTime();
}

void GrumController::PlaySwitchAnimation(int32_t direction)
{
    if (Object::op_Implicit(m_GrumAnimationManager))
    {
        m_GrumAnimationManager->Stop();
        PlayAnim(direction < 0 ? "SwitchL" : "SwitchR", true);
    }
    PlayLaneSwapSound();
    PlayAnimationQueued(Literal<"Cycle">());
}

void GrumController::PlayLaneSwapSound()
{
    switch (m_AnimationPrefix)
    {
    case eAnimationPrefix::Board:
        PlaySound(m_AudioSkateboardLaneSwap);
        break;
    case eAnimationPrefix::Grind:
        PlaySound(m_AudioSkateboardGrindLaneSwap);
        SetSwipeJumping();
        break;
    case eAnimationPrefix::OnFoot:
        PlaySound(m_AudioLaneSwap);
        break;
    default:
        break;
    }
}

void GrumController::InterpolateLaneChange()
{
    const float t = get_LaneSwitchingProgressCurve();
    m_Lanes.m_PrimaryLanePosition = m_Lanes.m_TargetLane->GetPosition(0.0f);
    m_Lanes.m_PrimaryLaneOrientation = m_Lanes.m_TargetLane->GetOrientation();
    const Vector3 current = m_Lanes.m_CurrentLane->GetPosition(0.0f);
    const Vector3 start = m_Lanes.m_HasLanePositionOverride ? m_Lanes.m_LanePositionOverride : current;
    m_Lanes.m_InterpolatedLanePosition = Vector3::Lerp(start, m_Lanes.m_PrimaryLanePosition, t);
    m_Lanes.m_InterpolatedLaneOrientation = Quaternion::Lerp(m_Lanes.m_CurrentLane->GetOrientation(), m_Lanes.m_PrimaryLaneOrientation, t);
    const float dir = float(m_Lanes.m_CurrentLaneChangeDirection);
    const float yaw = EvaluateOr(m_LaneChangeYRotationCurve, t, 0.0f) * m_LaneChangeYRotationMax * dir;
    if (m_Lanes.m_groundSwipe && m_Height.m_JumpVelocity <= 0.0f)
        m_Lanes.m_GrumLaneSwitchOrientation =
            Quaternion::Euler(0.0f, yaw, EvaluateOr(m_LaneChangeZRotationCurve, t, 0.0f) * m_LaneChangeZRotationMax * dir);
    else if (m_BoostState == eBoostState::None)
        m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::Euler(0.0f, yaw, 0.0f);
    SweepLaneChange();
}

void GrumController::SweepLaneChange()
{
    Vector3 origin = m_Lanes.m_CurrentLane->GetPosition(0.0f) + m_LaneChangePosition;
    if (Object::op_Implicit(m_GrumTransform))
        origin = origin + m_GrumTransform->get_localPosition();
    OrrinEngine::RaycastHit hit;
    if (!SweepSideways(origin, m_LaneChangeRadius, m_Lanes.m_LaneSwipeDirection, m_LaneChangeLength, hit))
    {
        // Past the wall's end the hero drifts back to his lane.
        if (m_Lanes.m_WallGrindState)
            SetWallGrindState(false);
        return;
    }
    m_Height.m_RaycastHit = hit;
    m_Lanes.m_tLaneSwipeBounce = false;
    Collider* collider = hit.get_collider();
    if (m_Lanes.m_CancelLaneChange)
    {
        if (m_LastCollider != nullptr)
            m_LastCollider->Add(collider->GetInstanceID());
        return;
    }
    const bool wall = IsTagged(collider, "Trigger_WallGrind");
    if (!wall && IsTagged(collider, "ObstacleGrindRail"))
        return;
    if (!wall && m_Lanes.m_WallGrindState)
    {
        SetWallGrindState(false);
        return;
    }
    const float c = m_Lanes.m_CurrentLane->GetPosition(0.0f).x;
    const float p = m_Lanes.m_PrimaryLanePosition.x;
    const float h = hit.get_point().x;
    const float s = m_LaneChangeSize;
    float& i = m_Lanes.m_InterpolatedLanePosition.x;
    const bool left = m_Lanes.m_IsChangingLanesLeft;
    if (wall)
        m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::get_identity();
    if (!(left ? h > i - s : h < i + s))
        return;
    i = left ? h + s : h - s;
    const float span = std::fabs(p - c);
    const float covered = span > 0.0f ? get_SwitchLaneSpeed() / span * std::fabs(i - c) : 0.0f;
    m_Lanes.m_LaneSwitchingProgress = get_SwitchLaneSpeed() - covered;
    if (wall)
    {
        if (Object::op_Implicit(m_GrumAnimationTransform))
            m_GrumAnimationTransform->set_localPosition(Vector3(left ? -0.3f : 0.3f, 0.0f, 0.0f));
        m_Lanes.m_WallGrindState = true;
        m_Lanes.m_WallGrindHeight = collider->get_transform()->get_position().y;
        // On the board a wall ride is a grind along the wall.
        if (m_Board.m_SkateboardState)
            GrindStateChange(collider);
        PlayAnim(left ? "WallRideCycleL" : "WallRideCycleR", true);
        return;
    }
    if (CameraController* rig = CameraController::get_Instance())
        if (CameraBehaviour* behaviour = rig->get_CurrentBehaviour())
            behaviour->set_CamersShake(true);
    EngageDizodi(collider);
    PlayAnim(left ? "BounceL" : "BounceR", true);
    PlayAnimationQueued(Literal<"Cycle">());
    PlaySound(m_AudioLaneBounce);
    m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::get_identity();
    // Back to the lane the hero came from; the obstacle is met once.
    m_Lanes.m_CancelLaneChange = true;
    if (m_LastCollider != nullptr)
        m_LastCollider->Add(collider->GetInstanceID());
}

void GrumController::SetWallGrindState(bool on)
{
    if (on == m_Lanes.m_WallGrindState)
        return;
    if (!on)
    {
        m_Lanes.m_CancelLaneChange = true;
        if (Object::op_Implicit(m_GrumAnimationTransform))
            m_GrumAnimationTransform->set_localPosition(Vector3());
        GrindEffect(false);
    }
    m_Lanes.m_WallGrindState = on;
}

void GrumController::GrindEffect(bool on)
{
    if (m_AnimationPrefix != eAnimationPrefix::Grind && !m_Lanes.m_WallGrindState)
        return;
    if (on == m_Grind.m_GrindingState)
        return;
    m_Grind.m_GrindingState = on;
    if (on)
    {
        m_Grind.RestartDistance();
        RunFrontEnd::Get().GrindNewRail();
    }
    else
        RunFrontEnd::Get().GrindEnd();
    if (!Object::op_Implicit(m_GrindEffect))
        return;
    if (on)
        m_GrindEffect->Play();
    else
        m_GrindEffect->Stop();
}

void GrumController::ForceEarlyLaneSwitch(int32_t direction)
{
    Vorrel::Log(System::String::Concat(Literal<"ForceEarlyLaneSwitch ">(), System::String::New(std::to_string(direction))));
    // Without a change under way there is nothing to finish or turn: the switch waits as a request.
    if (m_Lanes.m_TargetLane == nullptr)
    {
        m_Lanes.m_BufferedLaneSwitch = direction;
        return;
    }
    if (direction == m_Lanes.m_CurrentLaneChangeDirection)
    {
        m_Lanes.m_CurrentLane = m_Lanes.m_TargetLane;
        m_Lanes.m_TargetLane = nullptr;
        m_Lanes.m_BufferedLaneSwitch = direction;
    }
    else
    {
        TrackLane* lane = m_Lanes.m_CurrentLane;
        m_Lanes.m_CurrentLane = m_Lanes.m_TargetLane;
        m_Lanes.m_TargetLane = lane;
        m_Lanes.m_LaneSwitchingProgress = get_SwitchLaneSpeed() - m_Lanes.m_LaneSwitchingProgress;
        m_Lanes.Head(direction < 0);
    }
    m_Lanes.m_HasLanePositionOverride = true;
    m_Lanes.m_LanePositionOverride = m_Lanes.m_InterpolatedLanePosition;
    m_Lanes.m_CurrentLaneChangeDirection = direction;
    PlaySwitchAnimation(direction);
}

void GrumController::PipeLaneTrigger(System::String* trigger)
{
    Vorrel::Log(System::String::Concat(Literal<"PipeLaneTrigger ">(), trigger));
    ClearControlStates();
    const std::string text = trigger != nullptr ? trigger->ToUtf8() : std::string();
    int32_t direction = 0;
    if (NameEndsWith(text, "Left"))
        direction = -1;
    else if (NameEndsWith(text, "Right"))
        direction = 1;
    else if (NameEndsWith(text, "Random"))
    {
        m_Lanes.m_BufferedLaneSwitch = OrrinEngine::Random::Range(0, 33518) % 2 != 0 ? -1 : 1;
        return;
    }
    else
        return;
    if (m_Lanes.m_CurrentLaneChangeDirection != 0)
        ForceEarlyLaneSwitch(direction);
    else
        m_Lanes.m_BufferedLaneSwitch = direction;
}

void GrumController::PipeCurve(float tilt, Vector3& position, Quaternion& rotation)
{
    const float t = Mathf::Clamp(tilt, -m_PipeTiltMax, m_PipeTiltMax);
    position = Vector3(t * m_PipeWidth, EvaluateOr(m_Pipefloor, t, 0.0f) * m_PipeHeight, 0.0f);
    rotation = Quaternion::Euler(0.0f, 0.0f, Mathf::Sign(t) * EvaluateOr(m_PipefloorAngle, t, 0.0f) * m_PipeAngle);
}

void GrumController::UpdateHalfPipe()
{
    const float dt = FrameTime();
    const bool sliding = m_AnimationPrefix == eAnimationPrefix::Sliding;
    if (m_State == eGrumState::Skateboard)
    {
        const float tilt = m_InputController != nullptr ? m_InputController->m_Tilt : 0.0f;
        m_Lanes.m_tInputTilt = Mathf::Clamp(2.0f * tilt, -m_PipeTiltMax, m_PipeTiltMax);
        if (m_Board.m_SkateboardState)
            m_Lanes.m_PipeRotation = (m_Lanes.m_Tilt - m_Lanes.m_tInputTilt) * 50.0f + 180.0f;
        m_Lanes.m_Tilt = Mathf::Lerp(m_Lanes.m_Tilt, m_Lanes.m_tInputTilt, m_PipeTiltSpeed);
        const float limit = m_Board.m_SkateboardState ? m_PipeTiltMax : m_PipeTiltSlideMax;
        m_Lanes.m_Tilt = Mathf::Clamp(m_Lanes.m_Tilt, -limit, limit);
        PipeCurve(m_Lanes.m_Tilt, m_GrumPos, m_GrumRot);
        if (sliding)
            m_Lanes.m_PipeRotation = std::fmod(m_Lanes.m_PipeRotation + m_PipeRotationSpeed * dt, 360.0f);
        if (Object::op_Implicit(m_GrumAnimationTransform))
            m_GrumAnimationTransform->set_localRotation(Quaternion::Euler(0.0f, m_Lanes.m_PipeRotation, 0.0f));
        return;
    }
    m_Board.m_SkateboardCooldown -= m_MinVelocity != 0.0f ? dt * m_DrivingVelocity / m_MinVelocity : dt;
    if (m_Board.m_SkateboardCooldown > 0.0f)
    {
        m_Lanes.m_Tilt = Mathf::Lerp(0.0f, m_Lanes.m_TiltPos, m_Board.m_SkateboardCooldown);
        PipeCurve(m_Lanes.m_Tilt, m_GrumPos, m_GrumRot);
        if (sliding && Object::op_Implicit(m_GrumAnimationTransform))
            m_GrumAnimationTransform->set_localRotation(
                Quaternion::Euler(0.0f, Mathf::Lerp(180.0f, m_Lanes.m_PipeRotation, m_Board.m_SkateboardCooldown), 0.0f));
        return;
    }
    SetState(eGrumState::Running);
}

}
