/*
 * Moves the hero along his lane and turns the result into transforms, and also holds the resets
 * and run starts that put him on a lane. A frame runs in two halves: UpdateDriving settles the
 * speed and hands the step to Advance, which moves the lane and records its pose, then
 * UpdateMotion works out height and camera and writes the transforms from that pose. Two speeds
 * are kept apart: m_CurrentVelocity is the target, while m_DrivingVelocity is what moves him and
 * chases that target. The placing functions reuse the same path by calling Advance with a step of
 * zero.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"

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
// Measured in m_Power_Distance, which grows by the raw step, so a start boost's distance
// multiplier does not bring the outfit power round sooner.
constexpr float kPowerDistancePeriod = 100.0f;
}

// Only a start boost stretches the distance. With a multiplier of 3, a step of 0.5 adds 1.5 to
// m_Distance but still 0.5 to m_DistanceUnscaled.
float DistanceScale(const GrumController& hero)
{
    return hero.m_BoostState == eBoostState::StartBoost ? hero.m_BoostStartDistanceMultiplier : 1.0f;
}

// The transform that carries the lane pose. The hero's own transform stands in when no separate
// root is set, so both placing and per-frame updates must go through here to move the same object.
OrrinEngine::Transform* RootOf(GrumController& hero)
{
    return Object::op_Implicit(hero.m_GrumTransformRoot) ? hero.m_GrumTransformRoot : hero.get_transform().Get();
}

// Places the target speed, not the driving speed, between minimum and maximum. With 10 and 30 as
// the limits, a speed of 15 gives 1 - 15 / 20 = 0.25. Equal limits give 0 instead of a division by
// zero.
float NormalisedSpeed(const GrumController& hero)
{
    const float range = hero.m_MaxVelocity - hero.m_MinVelocity;
    return range != 0.0f ? Mathf::Clamp01(1.0f - (hero.m_MaxVelocity - hero.m_CurrentVelocity) / range) : 0.0f;
}

// Sets the target that NextDrivingVelocity steers towards in normal running; m_DrivingVelocity is
// left alone, so the change is felt gradually. With the debug top speed on, the value passed in is
// ignored.
void SetCurrentVelocity(GrumController& hero, float value)
{
    if (hero.m_DebugTopSpeed)
    {
        hero.m_CurrentVelocity = hero.m_MaxVelocity;
        return;
    }
    // The plain value stands when the hero is off the board or there is no power manager, and is
    // not clamped then. The power is added to the argument, not to the field, so repeated calls do
    // not pile it up: 28 plus 5 with a top speed of 30 gives 30 each time.
    hero.m_CurrentVelocity = value;
    // The board's speed power adds its value in units a second, up to the top speed.
    if (hero.m_Board.m_SkateboardState)
        if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
            hero.m_CurrentVelocity = Mathf::Clamp(
                value + float(powers->SkateboardPowerValue(eSkateboardPower::SpeedBoost)), 0.0f, hero.m_MaxVelocity);
}

// Keeps the reciprocal in step with the time, so both must be changed through here. The time must
// not be zero, as it is the divisor.
void SetSlowDownTime(GrumController& hero, float value)
{
    hero.m_SlowDownTime = value;
    hero.m_SlowDownDelta = 1.0f / value;
}

// Null while the hero has no lane, so callers have to check the result.
TrackBase* GetCurrentTrackBase(const GrumController& hero)
{
    return hero.m_Lanes.m_CurrentLane ? hero.m_Lanes.m_CurrentLane->GetTrack() : nullptr;
}

// Adds the collision sphere's offset to the lane position and its radius on z alone, which gives
// the sphere's foremost point along z. The offset is not turned by the lane's orientation.
Vector3 GetGrumCollisionFront(const GrumController& hero)
{
    return Vector3(hero.m_Lanes.m_InterpolatedLanePosition.x + hero.m_OS_NormalPos.x,
                   hero.m_Lanes.m_InterpolatedLanePosition.y + hero.m_OS_NormalPos.y,
                   hero.m_Lanes.m_InterpolatedLanePosition.z + hero.m_OS_NormalPos.z + hero.m_OS_NormalRadius);
}

// The distances must be cleared together. If m_OldDistance kept its value, AwardDistanceScore
// would see a negative gain and give no points until the new run had passed the old mark.
void GrumController::ResetDistance()
{
    m_Distance = 0.0f;
    m_DistanceUnscaled = 0.0f;
    m_OldDistance = 0.0f;
    m_Power_Distance = 0.0f;
}

// The target drops to the minimum while the driving speed begins at its own start value, and
// NextDrivingVelocity then closes the gap between them. The debug top speed puts both at the
// maximum, so there is no gap to close.
void ResetVelocity(GrumController& hero)
{
    hero.m_CurrentVelocity = hero.m_DebugTopSpeed ? hero.m_MaxVelocity : hero.m_MinVelocity;
    hero.m_DrivingVelocity = hero.m_DebugTopSpeed ? hero.m_MaxVelocity : hero.m_StartVelocity;
}

// The spline and the position on it only mean something as a pair, so they are dropped together.
void GrumController::ResetRespawn()
{
    m_RespawnSpline = nullptr;
    m_RespawnSplineTf = 0.0f;
    m_RespawnDistanceUnscaled = 0.0f;
    m_TutorialRetryFrom = 0.0f;
    m_TutorialRetryObstacleAt = 0.0f;
}

void ResetCamera(GrumController& hero)
{
    hero.m_SideView = false;
    hero.m_TunnelView = false;
    hero.m_DuckView = false;
    hero.SetCameraState(Literal<"Follow">(), false);
}

// Picks the speed for the state, then moves the hero by speed times time. A debug override counts
// from zero upwards, so 0 holds him still and only a negative value turns it off.
void UpdateDriving(GrumController& hero, float deltaTime)
{
    switch (hero.m_State)
    {
    case eGrumState::Stopped:
    case eGrumState::Animation:
        hero.m_DrivingVelocity = 0.0f;
        break;
    // The speed is left as it is, and the call to Advance below still moves the hero by it.
    case eGrumState::Damaged:
        break;
    default:
        hero.m_DrivingVelocity =
            hero.m_DebugVelocityOverride >= 0.0f ? hero.m_DebugVelocityOverride : NextDrivingVelocity(hero, deltaTime);
        break;
    }
    // Advance is called even for a step of zero, since it also refreshes the lane pose that
    // UpdateMotion reads. The debug hold zeroes the step only, so the driving speed goes on
    // changing.
    Advance(hero, hero.m_DebugAdvance ? 0.0f : hero.m_DrivingVelocity * deltaTime);
}

// Returns the next speed without storing it; the caller does that. The start boost may change its
// own target on the way, so this must run once per frame.
float NextDrivingVelocity(GrumController& hero, float deltaTime)
{
    float v = hero.m_DrivingVelocity;
    switch (hero.m_BoostState)
    {
    case eBoostState::StartBoost:
        // The start boost climbs to a peak and then sinks to its base speed, using one target
        // field for both. Once the speed equals the base, the branch below adds a little and
        // clamps it back, so it stays there.
        if (v > hero.m_StartBoost_TargetVelocity)
        {
            v -= hero.m_StartBoost_CurrentDecceleration * deltaTime;
            if (v < hero.m_StartBoost_TargetVelocity)
            {
                v = hero.m_StartBoost_TargetVelocity;
                Vorrel::Log(System::String::Format(Literal<"[StartBoost]  BaseVelocity reached at: {0} (Unscaled)">(),
                                                   ScriptRuntime::Box(hero.m_DistanceUnscaled)));
            }
        }
        else
        {
            v += hero.m_StartBoost_CurrentAcceleration * deltaTime;
            if (v > hero.m_StartBoost_TargetVelocity)
            {
                v = hero.m_StartBoost_TargetVelocity;
                if (hero.m_StartBoost_TargetVelocity > hero.m_BoostStartBaseVelocity)
                {
                    Vorrel::Log(
                        System::String::Format(Literal<"[StartBoost] PeakVelocity reached at: {0} (Unscaled)">(),
                                               ScriptRuntime::Box(hero.m_DistanceUnscaled)));
                    // Reaching the peak makes the base speed the new target. With a peak of 40 and
                    // a base of 20, a step from 39 to 41 is cut to 40, and the next frame takes
                    // the slowing branch towards 20. The check above keeps this from running again
                    // once the target is the base.
                    hero.m_StartBoost_TargetVelocity = hero.m_BoostStartBaseVelocity;
                }
            }
        }
        return v;
    case eBoostState::RocketBoost:
        // Here both directions are clamped, so the speed lands exactly on the rocket speed whether
        // it comes from below or above.
        if (v < hero.m_RocketBoostSpeed)
            return Mathf::Min(v + hero.m_AccelerationBoost * deltaTime, hero.m_RocketBoostSpeed);
        return Mathf::Max(v - hero.m_DecelerationBoost * deltaTime, hero.m_RocketBoostSpeed);
    default:
        // Slowing down is not clamped: for a frame the speed may end below the target.
        if (v < hero.m_CurrentVelocity)
            return Mathf::Min(v + hero.m_Acceleration * deltaTime, hero.m_CurrentVelocity);
        // If the step goes past the target, the next frame takes the accelerating branch, where
        // Min stops it at the target. For example 20.2 with a target of 20 and a step of 1 gives
        // 19.2, then climbs back.
        if (v > hero.m_CurrentVelocity)
            return v - hero.m_Deceleration * deltaTime;
        return v;
    }
}

// Hands out whole units of distance and carries the fraction over. From an old mark of 10, a
// distance of 12.7 returns 2 and moves the mark to 12, leaving 0.7 for later. A gain of exactly 1
// waits for the next call.
int32_t AwardDistanceScore(GrumController& hero)
{
    const float gained = hero.m_Distance - hero.m_OldDistance;
    if (!(gained > 1.0f))
        return 0;
    hero.m_OldDistance = float(int32_t(hero.m_Distance));
    return int32_t(gained);
}

// Moves the hero by a raw step: distance and points first, then the outfit power, then the lanes
// and the pose. Without a lane nothing is counted either, so distance cannot run ahead of the
// track.
void Advance(GrumController& hero, float delta)
{
    if (!hero.m_Lanes.m_CurrentLane)
        return;
    hero.m_DistanceUnscaled += delta;
    hero.m_Distance += delta * DistanceScale(hero);
    // During the tutorial AwardDistanceScore is not called at all, so the old mark stays put while
    // m_Distance still grows.
    if (!hero.m_TutorialState)
        if (const int32_t gained = AwardDistanceScore(hero); gained > 0)
        {
            if (RunScore* score = RunScore::Live())
                score->AddScoreMultiplier(gained * hero.m_DistanceScoreMultiplier);
            // Grinding on the board counts its distance towards the grind missions; a boost does not.
            if (hero.m_Board.m_SkateboardState && hero.m_Grind.m_GrindState && hero.m_BoostState == eBoostState::None)
                if (MissionManager* missions = MissionManager::get_Instance())
                    missions->IncrementMissionScore(EMissionType::k_grindDistance, gained);
            // Looked at only on frames that award points, so a milestone can be passed over.
            if (int32_t(hero.m_Distance) % 500 == 0)
                RunFrontEnd::Get().ShowDistance(hero.m_Distance);
        }
    hero.m_Power_Distance += delta;
    if (hero.m_Power_Distance > kPowerDistancePeriod)
    {
        // One period is taken off instead of setting zero, so the overshoot counts towards the
        // next one: 100.4 leaves 0.4. At most one period is paid out per call.
        hero.m_Power_Distance -= kPowerDistancePeriod;
        if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
            powers->DistancePower();
    }
    hero.m_Lanes.m_CurrentLane->AdvancePosition(delta);
    // In a lane change both lanes take the same step, so they stay level. The pose is then left to
    // InterpolateLaneChange, and returning here keeps the single-lane code below from overwriting
    // it.
    if (hero.m_Lanes.m_TargetLane)
    {
        hero.m_Lanes.m_TargetLane->AdvancePosition(delta);
        hero.InterpolateLaneChange();
        return;
    }
    // During a sky coin jump the body pitches along its arc. At other times the tilt eases back to
    // none, closing a fifth of the gap per call whatever the frame time.
    if (hero.m_BoostState == eBoostState::RocketBoost && hero.m_Height.m_SkyCoinJumpState &&
        hero.m_SkyCoinsJumpArc != nullptr)
    {
        const float dt = FrameTime();
        const float s = SkyCoinJumpTimeScale(hero);
        const float y0 =
            hero.m_SkyCoins_Height +
            hero.m_SkyCoinsJumpArc->Evaluate(hero.m_Height.m_SkyCoinJumpTimer * s) * hero.m_SkyCoinsJumpHeight;
        const float y1 =
            hero.m_SkyCoins_Height +
            hero.m_SkyCoinsJumpArc->Evaluate((hero.m_Height.m_SkyCoinJumpTimer + dt) * s) * hero.m_SkyCoinsJumpHeight;
        // The height gained in a frame against the forward travel gives the pitch. A rise of 0.2
        // at speed 20 over 0.02 seconds is 0.2 up for 0.4 forward, about 27 degrees. The arc's
        // base height cancels out in the difference.
        hero.m_Lanes.m_GrumLaneSwitchOrientation =
            Quaternion::LookRotation(Vector3(0.0f, y1 - y0, hero.m_CurrentVelocity * dt), Vector3::get_up());
    }
    else
        hero.m_Lanes.m_GrumLaneSwitchOrientation =
            Quaternion::Lerp(hero.m_Lanes.m_GrumLaneSwitchOrientation, Quaternion::get_identity(), 0.2f);
    hero.m_Lanes.m_PrimaryLanePosition = hero.m_Lanes.m_CurrentLane->GetPosition(0.0f);
    hero.m_Lanes.m_PrimaryLaneOrientation = hero.m_Lanes.m_CurrentLane->GetOrientation();
    // With a single lane there is nothing to blend, so the interpolated pose is the lane's own.
    // UpdatePositions reads only the interpolated pair.
    hero.m_Lanes.m_InterpolatedLanePosition = hero.m_Lanes.m_PrimaryLanePosition;
    hero.m_Lanes.m_InterpolatedLaneOrientation = hero.m_Lanes.m_PrimaryLaneOrientation;
}

// Runs the height logic for the state, then the camera, then the transforms. That order matters:
// UpdateCameraHeight needs this frame's m_GrumPos, and UpdatePositions needs both results. States
// with no case still get the last two steps.
void UpdateMotion(GrumController& hero)
{
    switch (hero.m_State)
    {
    case eGrumState::Running:
    case eGrumState::SkateboardStart:
    case eGrumState::Tricks:
    case eGrumState::Boss:
        UpdateVerticalMotion(hero);
        if (hero.m_State == eGrumState::SkateboardStart && hero.m_Board.CountDownStart(FrameTime()))
            hero.SetState(eGrumState::Skateboard);
        UpdateRampPitch(hero);
        break;
    case eGrumState::Skateboard:
    case eGrumState::SkateboardEnd:
        UpdateHalfPipe(hero);
        break;
    case eGrumState::Animation:
        UpdateAnimationState(hero);
        break;
    default:
        break;
    }
    if (Object::op_Implicit(hero.m_BobShadow))
        hero.m_BobShadow->SetActive(hero.m_Height.m_OnGround);
    UpdateCameraHeight(hero);
    UpdatePositions(hero);
}

// Plays a timed move by curve: height comes from the curve over 0 to 1, and z from the offset
// built up so far. At speed 20, halfway through, a frame of 0.02 seconds takes 10 * 0.02 = 0.2 off
// the offset. A length of zero goes straight to the end, so it is never used as a divisor.
void UpdateAnimationState(GrumController& hero)
{
    const float dt = FrameTime();
    hero.m_AnimationTime += dt;
    if (hero.m_AnimationTime < hero.m_CurrentAnimationTime)
    {
        const float t = hero.m_AnimationTime / hero.m_CurrentAnimationTime;
        hero.m_GrumRot = Quaternion::get_identity();
        hero.m_GrumPos = Vector3();
        // The hero falls back along the lane as his speed fades.
        hero.m_AnimationPosOffset -= Mathf::Lerp(hero.m_CurrentVelocity, 0.0f, t) * dt;
        hero.m_GrumPos.z = hero.m_AnimationPosOffset;
        hero.m_GrumPos.y = hero.m_CurrentAnimationCurve != nullptr ? hero.m_CurrentAnimationCurve->Evaluate(t) : 0.0f;
        return;
    }
    // Held at the full length, so later frames come back here and leave the last pose in place.
    hero.m_AnimationTime = hero.m_CurrentAnimationTime;
    if (GrumController::BasicCallback* callback = hero.m_CurrentAnimatinoCallback)
    {
        // Cleared before the call, so it fires once and a callback that sets up another move can
        // store its own without losing it.
        hero.m_CurrentAnimatinoCallback = nullptr;
        callback->Invoke();
    }
}

// Writes the frame's pose to the scene. The floor transform follows the camera height instead of
// the hero's own, raised along the lane's up direction so that it also holds on banked track.
void UpdatePositions(GrumController& hero)
{
    hero.m_FloorPosition = hero.m_Lanes.m_InterpolatedLanePosition +
                           (hero.m_Lanes.m_InterpolatedLaneOrientation * Vector3::get_up()) * hero.m_CameraHeight;
    if (Object::op_Implicit(hero.m_GrumTransform))
    {
        hero.m_GrumTransform->set_localPosition(hero.m_GrumPos);
        hero.m_GrumTransform->set_localRotation(hero.m_GrumRot);
    }
    if (Object::op_Implicit(hero.m_GrumAnimationTransform))
        hero.m_GrumAnimationTransform->set_localRotation(hero.m_Lanes.m_GrumLaneSwitchOrientation);
    // Read before the root moves: the body lags the root by a frame.
    hero.UpdateCollisionTransform();
    ScriptRuntime::Ref<OrrinEngine::Transform> root(RootOf(hero));
    root->set_position(hero.m_Lanes.m_InterpolatedLanePosition);
    root->set_rotation(hero.m_Lanes.m_InterpolatedLaneOrientation);
    hero.m_Height.m_YPos = hero.m_GrumPos.y;
    if (Object::op_Implicit(hero.m_FloorTransform))
    {
        hero.m_FloorTransform->set_position(hero.m_FloorPosition);
        hero.m_FloorTransform->set_rotation(hero.m_Lanes.m_InterpolatedLaneOrientation);
    }
}

// Takes the body's position, including its height, but the lane's orientation, so m_GrumRot does
// not turn the collision shape.
void GrumController::UpdateCollisionTransform()
{
    if (!Object::op_Implicit(m_GrumCollisionTransform) || !Object::op_Implicit(m_GrumTransform))
        return;
    m_GrumCollisionTransform->set_localPosition(m_GrumTransform->get_position());
    m_GrumCollisionTransform->set_localRotation(m_Lanes.m_InterpolatedLaneOrientation);
}

// Puts the hero at a standstill on a lane and remembers that lane as the start. A missing lane
// leaves everything untouched.
void SetPositionAndOrientation(GrumController& hero, TrackRefSpline* lane, float lanePosition)
{
    if (!Object::op_Implicit(lane))
        return;
    hero.m_SideView = false;
    hero.SetState(eGrumState::Stopped);
    hero.m_StartLaneSpline = lane;
    hero.m_StartLaneTf = lanePosition;
    hero.m_Lanes.m_CurrentLane = ScriptRuntime::New<TrackLane>();
    hero.m_Lanes.m_CurrentLane->set_lane(lane);
    // The spline has to be built before the positions below can be sampled from it.
    if (!lane->get_IsInitialized())
        lane->RefreshImmediately();
    hero.m_Lanes.m_CurrentLane->lanePosition = hero.m_StartLaneTf;
    const Vector3 p0 = hero.m_Lanes.m_CurrentLane->GetPosition(0.0f);
    const Vector3 p1 = hero.m_Lanes.m_CurrentLane->GetPosition(0.1f);
    // Faces him along the lane, from the start point towards one sampled 0.1 further on. The zero
    // step that follows then takes the pose from the lane itself.
    hero.SetInitialPositionAndRotation(p0, Quaternion::LookRotation(-Vector3::Normalize(p0 - p1)));
    Advance(hero, 0.0f);
    UpdateMotion(hero);
    // The chasers' trail starts again from the new place, not from wherever the hero stood before.
    if (FollowManager* trail = FollowManager::get_Instance())
        trail->ResetMovement();
}

// Guards the lane before any control state is cleared, so a bad call changes nothing. PlaceOnLane
// has no such check and needs a valid spline.
void ResetPosition(GrumController& hero, TrackRefSpline* lane, float lanePosition)
{
    if (!Object::op_Implicit(lane))
        return;
    hero.ClearControlStates();
    hero.PlaceOnLane(lane, lanePosition);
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
    // Must come before Advance: with a target lane still set, Advance would return before copying
    // the new lane's pose, which the line after it uses.
    m_Lanes.ClearChange();
    Advance(*this, 0.0f);
    SetInitialPositionAndRotation(m_Lanes.m_InterpolatedLanePosition, m_Lanes.m_InterpolatedLaneOrientation);
    if (FollowManager* trail = FollowManager::get_Instance())
        trail->ResetMovement();
    if (Object::op_Implicit(m_GrumAnimationManager))
    {
        m_GrumAnimationManager->Stop();
        ClipsOf(*this).Play("Cycle", true);
    }
}

// Brings transforms, camera, lane pose and jump state to one place, upright and on the ground. It
// does not move m_CurrentLane, so the next Advance replaces this pose with the lane's; callers set
// the lane as well.
void GrumController::SetInitialPositionAndRotation(Vector3 position, Quaternion rotation)
{
    m_GrumPos = Vector3();
    ScriptRuntime::Ref<OrrinEngine::Transform> root(RootOf(*this));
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

// Starts the run at once, with HUD, board and chase. The tutorial flag and the HUD are left alone
// when a boost is already active, and the flag also keeps its value when there is no run state to
// ask.
void GrumController::StartRunning()
{
    SetState(eGrumState::Running);
    if (m_BoostState == eBoostState::None)
    {
        if (IRunState* game = GetRunState())
            m_TutorialState = !game->TutorialComplete();
        RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
    }
    // Finds the lane position again from where the rig stands in the world, so the run goes on
    // from there. Without a track node the old lane position is kept.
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

// The themed start: the hero leaps off under its own camera, while the HUD and the follow camera
// wait for the delayed call. That call is made by name, so the text must match
// StartRunningCameraChange.
void GrumController::StartRunningStartDelay()
{
    SetState(eGrumState::Running);
    SetCameraState(Literal<"FollowThemeStart">(), false);
    m_Height.m_JumpVelocity = m_ThemeIntroJumpForce;
    Invoke(Literal<"StartRunningCameraChange">(), 2.0f);
}

void StartRunningCameraChange(GrumController& hero)
{
    RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
    hero.SetCameraState(Literal<"Follow">(), false);
}

// Lets the camera ignore small hops. In the air it stays put until the hero is more than
// m_CameraPushHeight above it: with 3 as the limit and the camera at 0, a height of 2 leaves it,
// and 5 lifts it to 2. When he drops below it, it follows at once. On the ground it eases, closing
// a fifth of the gap in a 0.02 second frame.
void UpdateCameraHeight(GrumController& hero)
{
    const float dt = FrameTime();
    const float y = hero.m_GrumPos.y;
    if (hero.m_CameraDrag)
    {
        // While dragging, the camera waits at the height where the coin jump began. It is let go
        // when the pickup has no time left or no handler is active, and then jumps to the hero's
        // height.
        hero.m_CameraHeight = hero.m_Height.m_CoinJumpStartY;
        PickupManager* pickups = PickupManager::get_Instance();
        PickupHandler* coinJump = pickups != nullptr ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        if (coinJump == nullptr || !(coinJump->get_TimeLeft() > 0.0f))
        {
            hero.m_CameraHeight = y;
            hero.m_CameraDrag = false;
        }
    }
    else if (hero.m_BoostState != eBoostState::None)
        hero.m_CameraHeight = hero.m_Height.m_Boost_JumpTimer < hero.m_BoostIntroTime
                                  ? Mathf::Lerp(hero.m_CameraHeight, y, 10.0f * dt)
                                  : hero.m_SkyCoins_Height;
    else if (hero.m_Height.m_OnGround)
        hero.m_CameraHeight = Mathf::Lerp(hero.m_CameraHeight, y, 10.0f * dt);
    else if (y < hero.m_CameraHeight)
        hero.m_CameraHeight = y;
    else if (y > hero.m_CameraHeight + hero.m_CameraPushHeight)
    {
        hero.m_CameraHeight = y - hero.m_CameraPushHeight;
        if (hero.m_Height.m_CoinJumpState)
            hero.m_CameraDrag = true;
    }
}

}
