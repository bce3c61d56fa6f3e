/*
 * Carries the hero from lane to lane as a countdown in seconds. TakeRequest turns a buffered swipe
 * into a lane through FindAdjacent, and Target makes that lane the goal and starts the clock. Step
 * then runs the clock down, or back up once TurnBack has cancelled the change, and Interpolate
 * turns the time left into a place and a lean between the two lanes. Sweep and PressAgainst hold
 * him off an obstacle, and ForceEarly ends or reverses a change in one call. Interpolate needs
 * both a current and a target lane.
 */
#include "Game/RunFlow/GrumLanes.h"

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Mathf;
using OrrinEngine::Object;

namespace
{
// The obstacle layers the side sweep of a lane change meets.
constexpr int32_t kLaneSweepLayerMask = 2304;
}

float GrumLanes::CurveOr(OrrinEngine::AnimationCurve* curve, float t, float fallback)
{
    return curve != nullptr && curve->get_length() > 0 ? curve->Evaluate(t) : fallback;
}

float GrumLanes::SwitchTime(const GrumLaneTuning& tuning, float normalisedSpeed) const
{
    // Without a curve the normalised speed itself is the blend factor. With ground times of 0.4
    // and 0.2 and a factor of 0.5 the change takes 0.3 seconds.
    const float t = CurveOr(tuning.switchVelocityCurve, normalisedSpeed, normalisedSpeed);
    return m_groundSwipe ? Mathf::Lerp(tuning.switchGroundMin, tuning.switchGroundMax, t)
                         : Mathf::Lerp(tuning.switchAirMin, tuning.switchAirMax, t);
}

// m_LaneSwitchingProgress holds the seconds left, not the share made: 0.075 left of 0.3 gives
// 0.75. A switch time of 0 counts as finished, which also avoids the division.
float GrumLanes::Progress(float switchTime) const
{
    return switchTime > 0.0f ? 1.0f - m_LaneSwitchingProgress / switchTime : 1.0f;
}

float GrumLanes::ProgressCurve(const GrumLaneTuning& tuning, float switchTime) const
{
    const float t = Progress(switchTime);
    return CurveOr(tuning.positionCurve, t, t);
}

// Two reference points are in play: the root's local position finds the nearest parameter on each
// candidate spline, while side and distance are measured from the current lane's own point. The
// caller must make sure that m_CurrentLane is set.
TrackRefSpline* GrumLanes::FindAdjacent(int32_t direction, OrrinEngine::Transform* root, float maxDistance,
                                        float& lanePosition, float& nearest)
{
    lanePosition = 0.0f;
    m_tCurrentTrack = m_CurrentLane ? m_CurrentLane->GetTrack() : nullptr;
    m_tLane = nullptr;
    m_tLanePos = 0.0f;
    nearest = 0.0f;
    m_tTf = 0.0f;
    if (!Object::op_Implicit(m_tCurrentTrack) || !m_tCurrentTrack->laneSplines)
        return nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> pinned(root);
    m_tRefPosition = m_CurrentLane->GetPosition(0.0f);
    // The root's place in the game world's root, which the streamed pieces' baked lanes share.
    const Vector3 probe = pinned->get_localPosition();
    const Vector3 right = pinned->get_right();
    for (TrackRefSpline* spline : *m_tCurrentTrack->laneSplines)
    {
        if (!Object::op_Implicit(spline) || spline == m_CurrentLane->get_lane() || !spline->get_IsInitialized())
            continue;
        m_tTrackLaneBaked = m_tCurrentTrack->GetCachedSpline(spline);
        if (!m_tTrackLaneBaked)
            continue;
        m_tTrackLane = spline;
        m_tTf = m_tTrackLaneBaked->GetNearestPointTFCatmulRom(probe);
        m_tPosition = m_tTrackLaneBaked->Interpolate(m_tTf);
        m_tTrackDelta = m_tPosition - m_tRefPosition;
        // A lane exactly level with the reference point counts as right, so a search to the left
        // passes it over.
        const bool onRight = Vector3::Dot(m_tTrackDelta, right) >= 0.0f;
        if (onRight != (direction > 0))
            continue;
        // Squared distances are compared throughout, so the reach is squared as well: a
        // maxDistance of 3 admits values up to 9.
        const float d = m_tTrackDelta.get_sqrMagnitude();
        // The first of two equally near lanes keeps its place.
        if (m_tLane == nullptr || d < nearest)
        {
            m_tLane = spline;
            nearest = d;
            m_tLanePos = m_tTf;
        }
    }
    // When the best lane is out of reach, nearest still reports its squared distance, while
    // lanePosition stays 0.
    if (m_tLane == nullptr || nearest > maxDistance * maxDistance)
        return nullptr;
    lanePosition = m_tLanePos;
    return m_tLane;
}

// The buffer is emptied and the direction recorded even when no lane is found, so a non-zero
// m_CurrentLaneChangeDirection does not prove that a change is under way; IsChanging does. The
// flags of the previous change are reset on success alone. Without a current lane, nearest is not
// written.
TrackRefSpline* GrumLanes::TakeRequest(OrrinEngine::Transform* root, float maxDistance, float& lanePosition,
                                       float& nearest)
{
    const int32_t request = m_BufferedLaneSwitch;
    lanePosition = 0.0f;
    TrackRefSpline* lane = m_CurrentLane ? FindAdjacent(request, root, maxDistance, lanePosition, nearest) : nullptr;
    m_CurrentLaneChangeDirection = request;
    m_BufferedLaneSwitch = 0;
    if (lane == nullptr)
        return nullptr;
    m_WallGrindSwap = false;
    m_CancelLaneChange = false;
    m_tLaneSwipeBounce = false;
    Head(request < 0);
    return lane;
}

void GrumLanes::Target(TrackRefSpline* lane, float lanePosition, bool onGround, const GrumLaneTuning& tuning,
                       float normalisedSpeed, float deltaTime)
{
    m_TargetLane = ScriptRuntime::New<TrackLane>();
    m_TargetLane->set_lane(lane);
    m_TargetLane->lanePosition = lanePosition;
    m_PrimaryLanePosition = m_TargetLane->GetPosition(0.0f);
    m_PrimaryLaneOrientation = m_TargetLane->GetOrientation();
    // Must be set before SwitchTime, which picks the ground or the air range by it. The value then
    // holds for the whole change, even if he takes off or lands midway.
    m_groundSwipe = onGround;
    // The starting frame already counts: a switch of 0.3 seconds begun in a frame of 0.02 has 0.28
    // left.
    m_LaneSwitchingProgress = SwitchTime(tuning, normalisedSpeed) - deltaTime;
}

bool GrumLanes::TurnBack()
{
    const int32_t direction = m_IsChangingLanesLeft ? -1 : 1;
    // On a change to the left (-1) a buffered 1 is the swipe that counts. An empty buffer or a
    // swipe to the same side is left as it is.
    if (m_BufferedLaneSwitch != -direction)
        return false;
    const bool offWall = m_WallGrindState;
    if (offWall)
        m_WallGrindSwap = true;
    else
        m_CancelLaneChange = !m_CancelLaneChange;
    m_CurrentLaneChangeDirection = m_BufferedLaneSwitch;
    m_BufferedLaneSwitch = 0;
    return offWall;
}

// The clock says how far he has come, so turning back takes as long as he had already travelled:
// with 0.2 of 0.3 seconds left, he is home after 0.1. Arrived is a report alone; the target lane
// stays set until CompleteChange takes it over.
eLaneStep GrumLanes::Step(float deltaTime, float switchTime)
{
    if (m_CancelLaneChange)
    {
        m_LaneSwitchingProgress += deltaTime;
        if (m_LaneSwitchingProgress < switchTime)
            return eLaneStep::Moving;
        const bool leapFromWall = m_WallGrindSwap;
        // ClearChange leaves m_CancelLaneChange and m_WallGrindSwap standing; the next successful
        // TakeRequest resets them.
        ClearChange();
        return leapFromWall && m_BufferedLaneSwitch == 0 && m_CurrentLane != nullptr ? eLaneStep::LeftWall
                                                                                      : eLaneStep::TurnedBack;
    }
    m_LaneSwitchingProgress -= deltaTime;
    return m_LaneSwitchingProgress > 0.0f ? eLaneStep::Moving : eLaneStep::Arrived;
}

// Both lanes are read afresh on each call, because they move along the track during the change.
// The position follows the curved progress from the override, if one is set, or else from the
// current lane.
void GrumLanes::Interpolate(const GrumLaneTuning& tuning, float switchTime, float jumpVelocity, bool boosting)
{
    const float t = ProgressCurve(tuning, switchTime);
    m_PrimaryLanePosition = m_TargetLane->GetPosition(0.0f);
    m_PrimaryLaneOrientation = m_TargetLane->GetOrientation();
    const Vector3 current = m_CurrentLane->GetPosition(0.0f);
    const Vector3 start = m_HasLanePositionOverride ? m_LanePositionOverride : current;
    m_InterpolatedLanePosition = Vector3::Lerp(start, m_PrimaryLanePosition, t);
    m_InterpolatedLaneOrientation = Quaternion::Lerp(m_CurrentLane->GetOrientation(), m_PrimaryLaneOrientation, t);
    const float dir = float(m_CurrentLaneChangeDirection);
    // A missing curve gives no turn. A curve value of 0.5 with a maximum of 20 and direction -1
    // gives a yaw of -10 degrees.
    const float yaw = CurveOr(tuning.yRotationCurve, t, 0.0f) * tuning.yRotationMax * dir;
    if (m_groundSwipe && jumpVelocity <= 0.0f)
        m_GrumLaneSwitchOrientation =
            Quaternion::Euler(0.0f, yaw, CurveOr(tuning.zRotationCurve, t, 0.0f) * tuning.zRotationMax * dir);
    else if (!boosting)
        m_GrumLaneSwitchOrientation = Quaternion::Euler(0.0f, yaw, 0.0f);
}

// The sphere starts from the lane he is leaving, not from his interpolated place, so hit distances
// count from that lane. The hits are not taken to be sorted, hence the search for the smallest
// distance. When false is returned, hit is unchanged.
bool GrumLanes::Sweep(const GrumLaneTuning& tuning, Vector3 bodyOffset, Vector3 direction,
                      OrrinEngine::RaycastHit& hit) const
{
    const Vector3 origin = m_CurrentLane->GetPosition(0.0f) + tuning.sweepOffset + bodyOffset;
    auto* hits = OrrinEngine::Physics::SphereCastAll(origin, tuning.sweepRadius, direction, tuning.sweepLength,
                                                     kLaneSweepLayerMask);
    // One the sphere starts inside of is not beside him but in his way (an obstacle ahead on his own lane): the
    // physics reports it at distance 0, and it is left out.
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

// Works on x alone. Going left from 0 to -2 in 0.4 seconds, standing at -1 with size 0.5, an
// obstacle at -1.3 is too near: he is put at -0.8, which is 0.16 seconds' worth of the way, so
// 0.24 are left on the clock.
bool GrumLanes::PressAgainst(float hitX, float size, float switchTime)
{
    const float c = m_CurrentLane->GetPosition(0.0f).x;
    const float p = m_PrimaryLanePosition.x;
    float& i = m_InterpolatedLanePosition.x;
    const bool left = m_IsChangingLanesLeft;
    if (!(left ? hitX > i - size : hitX < i + size))
        return false;
    i = left ? hitX + size : hitX - size;
    const float span = std::fabs(p - c);
    // Two lanes at the same x would divide by zero; the change then has its full time left.
    const float covered = span > 0.0f ? switchTime / span * std::fabs(i - c) : 0.0f;
    m_LaneSwitchingProgress = switchTime - covered;
    return true;
}

void GrumLanes::TiltInPipe(float inputTilt, bool onBoard, float tiltMax, float slideTiltMax, float speed)
{
    m_tInputTilt = Mathf::Clamp(2.0f * inputTilt, -tiltMax, tiltMax);
    // Uses the lean from before this frame's easing, so it must precede the Lerp: a lean of 0.5
    // and a target of 0.8 give -0.3 * 50 + 180 = 165. Off the board the old roll stays.
    if (onBoard)
        m_PipeRotation = (m_Tilt - m_tInputTilt) * 50.0f + 180.0f;
    m_Tilt = Mathf::Lerp(m_Tilt, m_tInputTilt, speed);
    const float limit = onBoard ? tiltMax : slideTiltMax;
    m_Tilt = Mathf::Clamp(m_Tilt, -limit, limit);
}

bool GrumLanes::ForceEarly(int32_t direction, float switchTime)
{
    if (m_TargetLane == nullptr)
    {
        m_BufferedLaneSwitch = direction;
        return false;
    }
    if (direction == m_CurrentLaneChangeDirection)
    {
        // The target becomes his lane at once, and the same direction is buffered again so that
        // the next request carries on from there.
        m_CurrentLane = m_TargetLane;
        m_TargetLane = nullptr;
        m_BufferedLaneSwitch = direction;
    }
    else
    {
        TrackLane* lane = m_CurrentLane;
        m_CurrentLane = m_TargetLane;
        m_TargetLane = lane;
        // The time left is mirrored because the lanes have swapped roles: 0.1 left of 0.3 becomes
        // 0.2.
        m_LaneSwitchingProgress = switchTime - m_LaneSwitchingProgress;
        Head(direction < 0);
    }
    // From here Interpolate starts from the place he holds now instead of the current lane's,
    // until ClearChange drops the override.
    m_HasLanePositionOverride = true;
    m_LanePositionOverride = m_InterpolatedLanePosition;
    m_CurrentLaneChangeDirection = direction;
    return true;
}

}
