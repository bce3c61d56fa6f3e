/*
 * Turns a travelled distance into a place on a chain of joined lanes. WalkSpline carries a spline
 * and a distance across each junction, while the local helpers find the lane on the other side and
 * initialize it before its length is read. Update feeds the result back in as the next frame's
 * starting point and poses the transform from it, so currentSpline and currentDist are all that a
 * walk remembers. GetCurvePosRot stands apart: it works from curves alone and touches no spline.
 */
#include "Game/Track/Objects/TrackSplineWalker.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

namespace
{
void TrackSplineWalkerReady(BendySpline* spline)
{
    if (!spline->get_IsInitialized())
        spline->RefreshImmediately();
}

// The spline across the junction of a control point, or null where the lanes end.
BendySplineSegment* TrackSplineWalkerAcross(BendySplineSegment* end)
{
    if (!OrrinEngine::Object::op_Implicit(end))
        return nullptr;
    BendyConnection* connection = end->get_ConnectionAny();
    if (connection == nullptr)
        return nullptr;
    BendySplineSegment* other = connection->GetCounterpart(end);
    return OrrinEngine::Object::op_Implicit(other) ? other : nullptr;
}

// The lane entered is initialized here, before the walk's next turn reads its length or its cached
// data.
TrackRefSpline* TrackSplineWalkerLane(BendySplineSegment* controlPoint)
{
    BendySpline* spline = controlPoint->get_Spline();
    TrackRefSpline* lane = ScriptRuntime::Cast<TrackRefSpline>(reinterpret_cast<System::Object*>(spline));
    TrackSplineWalkerReady(ScriptRuntime::Ref<TrackRefSpline>(lane).Get());
    return lane;
}

void TrackSplineWalkerBreakout(TrackRefSpline* start, const char* message)
{
    GameLogError(message, reinterpret_cast<System::Object*>(start->get_gameObject().Get()));
}

Vector2 TrackSplineWalkerSample(OrrinEngine::AnimationCurve* x, OrrinEngine::AnimationCurve* y, float at, bool keyed)
{
    if (!keyed)
        return Vector2();
    return Vector2(x != nullptr ? x->Evaluate(at) : 0.0f, y != nullptr ? y->Evaluate(at) : 0.0f);
}
}

// The outputs are written last, from locals, so a caller may pass the same variables in and out,
// as Update does. The leftover keeps the sign of the walk: at distance 8 of a last lane of length
// 10, a step of 5 ends at 10 and returns 3; at distance 2 of a first lane, a step of -5 ends at 0
// and returns -3.
float TrackSplineWalker::WalkSpline(TrackRefSpline* spline, float currentCurveDistance, float deltaDistance,
                                    TrackRefSpline*& currentSpline, float& newCurveDistance)
{
    ScriptRuntime::Ref<TrackRefSpline> start(spline);
    TrackRefSpline* at = start.Get();
    TrackSplineWalkerReady(at);
    float distance = currentCurveDistance + deltaDistance;
    float overshoot = 0.0f;
    if (deltaDistance > 0.0f)
    {
        for (int32_t count = 0;; ++count)
        {
            const float length = at->get_Length();
            // Landing exactly on the end stays on this lane; a crossing needs some distance left
            // over.
            if (distance <= length)
                break;
            // Bounds a walk through lanes that add no length or a very long step around a ring.
            // The distance then stays as it is, and no leftover is reported.
            if (count >= kMaxConnectionsPerWalk)
            {
                TrackSplineWalkerBreakout(start.Get(), "[TrackBuilder] While loop breakout walking spline");
                break;
            }
            BendySplineSegment* next = TrackSplineWalkerAcross(BendySpline_GetLastControlPoint::GetLastControlPoint(at));
            if (next == nullptr)
            {
                overshoot = distance - length;
                distance = length;
                break;
            }
            TrackRefSpline* lane = TrackSplineWalkerLane(next);
            distance -= length;
            at = lane;
        }
    }
    else if (distance < 0.0f)
    {
        for (int32_t count = 0; distance < 0.0f; ++count)
        {
            if (count >= kMaxConnectionsPerWalk)
            {
                TrackSplineWalkerBreakout(start.Get(), "[TrackBuilder] While look breakout walking spline");
                break;
            }
            BendySplineSegment* previous =
                TrackSplineWalkerAcross(BendySpline_GetLastControlPoint::GetFirstControlPoint(at));
            if (previous == nullptr)
            {
                overshoot = distance;
                distance = 0.0f;
                break;
            }
            TrackRefSpline* lane = TrackSplineWalkerLane(previous);
            // The joined control point need not be the lane's end, so its own distance is added:
            // -3 joined at 10 becomes 7. A sum still below zero crosses again.
            const float tf = previous->LocalFToTF(0.0f);
            at = lane;
            distance += ScriptRuntime::Ref<IBendyBaked>(lane->GetCachedFromTrack())->TFToDistance(tf);
        }
    }
    currentSpline = at;
    newCurveDistance = distance;
    return overshoot;
}

void TrackSplineWalker::GetCurvePosRot(OrrinEngine::AnimationCurve* xCurve, OrrinEngine::AnimationCurve* yCurve,
                                       float curveTime, float maxCurveTime, bool forwards, Vector2& pos,
                                       Quaternion& rot)
{
    // One curve with keys is enough for both to be sampled; a null one then counts as 0.
    const bool keyed = (xCurve != nullptr && xCurve->get_length() > 0) || (yCurve != nullptr && yCurve->get_length() > 0);
    pos = TrackSplineWalkerSample(xCurve, yCurve, curveTime, keyed);
    Vector2 slope;
    // With maxCurveTime 1, a time of 0.95 takes its slope from 0.85 to 0.95, so no sample lies
    // beyond the end.
    if (curveTime + 0.1f >= maxCurveTime)
        slope = pos - TrackSplineWalkerSample(xCurve, yCurve, curveTime - 0.1f, keyed);
    else
        slope = TrackSplineWalkerSample(xCurve, yCurve, curveTime + 0.1f, keyed) - pos;
    if (!forwards)
        slope = Vector2(-slope.x, -slope.y);
    // The 0.1 in z equals the time step of the slope, so an x change of 0.1 tilts by 45 degrees,
    // and flat curves look straight ahead instead of giving a zero vector.
    rot = Quaternion::LookRotation(Vector3(slope.x, slope.y, 0.1f).get_normalized(), Vector3::get_up());
}

void TrackSplineWalker::Update()
{
    // The flag acts once; it is also what starts a mover that has no current spline yet.
    if (reset)
    {
        reset = false;
        currentSpline = startSpline;
        currentDist = startDist;
    }
    if (!OrrinEngine::Object::op_Implicit(currentSpline))
        return;
    // A negative speed walks backwards. The leftover is dropped, so the mover halts where the
    // lanes end.
    WalkSpline(currentSpline, currentDist, OrrinEngine::Time::get_deltaTime() * speed, currentSpline, currentDist);
    TrackRefSpline* spline = currentSpline;
    const float tf = spline->DistanceToTF(currentDist);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(get_transform());
    transform->set_position(spline->InterpolateFast(tf));
    transform->set_rotation(spline->GetOrientationFast(tf));
}

}

SCRIPT_DEFINE_CLASS(Game::TrackSplineWalker, OrrinEngine::ScriptBehaviour, "", "TrackSplineWalker",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(startSpline);
    SCRIPT_FIELD(startDist);
    SCRIPT_FIELD(reset);
    SCRIPT_FIELD(currentSpline);
    SCRIPT_FIELD(currentDist);
    SCRIPT_METHOD(WalkSpline);
    SCRIPT_METHOD(GetCurvePosRot);
    SCRIPT_METHOD(Update);
}
