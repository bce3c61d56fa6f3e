/*
 * Moves a walker along a lane's baked curve and over the join into the next lane. The position is
 * a spline parameter that reaches 1 at the lane's end, so metres are converted through the curve
 * or the lane's length. The curve belongs to the track piece; set_lane and Rebake fetch it into
 * _laneBaked, which the queries and moves then read. GetConnectedLane fills nextLane and its entry
 * parameter, and StepOntoNextLane uses them up.
 */
#include "Game/Track/TrackLane.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{

// The piece a lane belongs to: its reference's owner, or else the piece among the lane's parents (a built
// instance lies below its piece).
TrackBase* LaneTrack(TrackRefSpline* spline)
{
    if (!ObjectAlive(spline))
        return nullptr;
    if (ObjectAlive(spline->owner) && ObjectAlive(spline->owner->owner))
        return spline->owner->owner;
    // The search starts at the spline's own object, so a piece on that object counts too, and the
    // nearest one upwards wins.
    for (OrrinEngine::Transform* at = spline->get_transform().Get(); ObjectAlive(at); at = at->get_parent())
        if (TrackBase* track = at->get_gameObject()->GetComponent<TrackBase>().Get())
            return track;
    return nullptr;
}

// Null when the lane has no piece or the piece has no instance.
IBendyBaked* LaneBaked(TrackRefSpline* spline)
{
    TrackBase* track = LaneTrack(spline);
    return track && track->HasInstance() ? track->GetCachedSpline(spline) : nullptr;
}

void RefreshIfNeeded(TrackRefSpline* spline)
{
    if (ObjectAlive(spline) && !spline->get_IsInitialized())
        spline->RefreshImmediately();
}
}

void TrackLane::set_lane(TrackRefSpline* value)
{
    if (value == _lane)
        return;
    // lanePosition and nextLane stay as they were, so whoever changes the lane must set them as
    // well.
    _lane = value;
    _laneBaked = LaneBaked(value);
}

void TrackLane::Rebake()
{
    _laneBaked = LaneBaked(_lane);
}

OrrinEngine::Vector3 TrackLane::GetPosition(float offset)
{
    if (!ObjectAlive(_lane) || !_laneBaked)
        return Vector3();
    RefreshIfNeeded(_lane);
    const float length = _lane->get_Length();
    // A lane of no length counts as already at its end, which also avoids dividing by zero.
    float tf = length > 0.0f ? lanePosition + offset / length : 1.0f;
    if (tf > 1.0f)
    {
        if (!nextLane)
            GetConnectedLane();
        // A zero-length lane ahead has no point past its start to scale onto.
        IBendyBaked* nextBaked = ObjectAlive(nextLane) ? LaneBaked(nextLane) : nullptr;
        if (nextBaked)
        {
            RefreshIfNeeded(nextLane);
            const float nextLength = nextLane->get_Length();
            // The overshoot is a share of this lane and is rescaled to the next. With lengths 20
            // and 40, position 0.9 and offset 6, tf is 1.2; the extra 0.2 is 4 metres, so 0.1 is
            // added to the entry parameter.
            if (nextLength > 0.0f)
                return nextBaked->Interpolate(nextLaneStartingPosition + (tf - 1.0f) * (length / nextLength));
            return nextBaked->Interpolate(nextLaneStartingPosition);
        }
        tf = 1.0f;
    }
    return _laneBaked->Interpolate(tf);
}

OrrinEngine::Quaternion TrackLane::GetOrientation()
{
    return _laneBaked ? _laneBaked->GetOrientationFast(lanePosition) : Quaternion::get_identity();
}

OrrinEngine::Vector3 TrackLane::GetTangent()
{
    return _laneBaked ? _laneBaked->GetTangentFast(lanePosition) : Vector3();
}

void TrackLane::StepOntoNextLane()
{
    // set_lane comes first because it needs nextLane, which is cleared below so that the following
    // lane is looked up from the new one.
    set_lane(nextLane);
    lanePosition = nextLaneStartingPosition;
    nextLane = nullptr;
}

void TrackLane::AdvancePosition(float distance)
{
    // A loop rather than recursion, bounded, so a ring of connected lanes or lanes of no length end the walk.
    for (int32_t crossings = 0; _laneBaked && ObjectAlive(_lane); ++crossings)
    {
        const float start = _laneBaked->TFToDistance(lanePosition);
        const float length = _lane->get_Length();
        const float d = start + distance;
        // The length test makes a lane of no length get crossed even when d equals its length.
        if (d <= length && length > 0.0f)
        {
            lanePosition = _laneBaked->DistanceToTF(d);
            return;
        }
        if (!nextLane)
            GetConnectedLane();
        // The next lane's curve is checked before stepping, so the walker is not left on a lane
        // without one. Stopping here parks it at the end and drops the distance still to go.
        if (!nextLane || crossings >= kMaxLaneCrossings || !LaneBaked(nextLane))
        {
            lanePosition = 1.0f;
            return;
        }
        // Only the rest of this lane is used up: at 18 of 20 metres with 5 to go, 3 are carried
        // into the next lane.
        distance -= length - start;
        StepOntoNextLane();
    }
}

void TrackLane::GetConnectedLane()
{
    if (!ObjectAlive(_lane) || !_lane->mControlPoints || _lane->mControlPoints->get_Count() == 0)
        return;
    // The lane's way out is the connection of its last control point. Each early return leaves
    // nextLane as it was.
    BendySplineSegment* last = _lane->mControlPoints->get_Item(_lane->mControlPoints->get_Count() - 1);
    BendyConnection* connection = ObjectAlive(last) ? last->get_Connection() : nullptr;
    if (!connection || !ObjectAlive(connection->Other))
        return;
    auto* spline = ScriptRuntime::As<TrackRefSpline>(connection->Other->get_Spline());
    if (!spline)
        return;
    nextLane = spline;
    // The connected segment may lie partway along its spline, so the entry parameter need not be
    // 0.
    nextLaneStartingPosition = spline->SegmentToTF(connection->Other);
}

TrackBase* TrackLane::GetTrack()
{
    return LaneTrack(_lane);
}

TrackNode* TrackLane::GetTrackNode()
{
    TrackBase* track = GetTrack();
    return ObjectAlive(track) ? track->parentNode : nullptr;
}

// A result above 1 means the next lane: its own parameter plus 1, so 1.25 stands for 0.25 there.
// Needs _laneBaked set, which UpdateClosestPosition checks before calling.
float TrackLane::FindClosestLanePosition(Vector3 p)
{
    const float tf = _laneBaked->GetNearestPointTFCatmulRom(p);
    // A next lane entered partway is considered only once the nearest point here has reached the
    // end.
    if (!nextLane || (nextLaneStartingPosition > 0.0f && tf < 1.0f))
        return tf;
    RefreshIfNeeded(nextLane);
    IBendyBaked* nextBaked = LaneBaked(nextLane);
    if (!nextBaked)
        return tf;
    const float tf2 = nextBaked->GetNearestPointTFCatmulRom(p);
    const float toNext = (nextBaked->InterpolateFast(tf2) - p).get_sqrMagnitude();
    const float toThis = (_laneBaked->InterpolateFast(tf) - p).get_sqrMagnitude();
    // Squared distances are enough to compare, and a tie goes to the next lane.
    return toNext <= toThis ? tf2 + 1.0f : tf;
}

void TrackLane::UpdateClosestPosition(Vector3 position)
{
    if (!ObjectAlive(_lane) || !_lane->get_IsInitialized() || !_laneBaked)
        return;
    if (!nextLane || nextLane == _lane)
        GetConnectedLane();
    lanePosition = FindClosestLanePosition(position);
    // Exactly 1 is still the end of this lane, so no step is taken.
    if (lanePosition > 1.0f && nextLane)
    {
        const float over = lanePosition - 1.0f;
        nextLaneStartingPosition += over;
        StepOntoNextLane();
        GetConnectedLane();
    }
}

}

SCRIPT_DEFINE_CLASS(Game::TrackLane, System::Object, "", "TrackLane", Game::GetScriptImage)
{
    SCRIPT_FIELD(lanePosition);
    SCRIPT_FIELD(laneStartingPosition);
    SCRIPT_FIELD(nextLane);
    SCRIPT_FIELD(nextLaneStartingPosition);
    SCRIPT_FIELD(_lane, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_lane);
    SCRIPT_METHOD(set_lane);
    SCRIPT_METHOD(GetPosition);
    SCRIPT_METHOD(Rebake);
    SCRIPT_METHOD(GetOrientation);
    SCRIPT_METHOD(GetTangent);
    SCRIPT_METHOD(AdvancePosition);
    SCRIPT_METHOD(GetConnectedLane);
    SCRIPT_METHOD(GetTrack);
    SCRIPT_METHOD(GetTrackNode);
    SCRIPT_METHOD(UpdateClosestPosition);
    SCRIPT_METHOD(FindClosestLanePosition);
}
