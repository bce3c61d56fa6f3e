#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Transform;
}

// The path that builders, walkers and track code hold: a single spline or a group of splines. TF runs from 0 to
// 1 over the whole path; the queries are virtual and answer neutral values here, and the movement operations are
// built once on top of them. Refreshes are deferred: Refresh records what to recompute and the path's own update
// carries it out, so many edits in one frame cost one refresh.

namespace Game
{

class BendySplineBase;

class RefreshEvent : public ScriptRuntime::DelegateOf<void(BendySplineBase*)>
{
    SCRIPT_CLASS(RefreshEvent)
};

class BendySplineBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BendySplineBase)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    using Vector3Array = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>;

    BendySplineBase() {}

    bool get_IsInitialized() { return mIsInitialized; }
    float get_Length() { return mLength; }
    // The cached transform, fetched again once it is gone.
    OrrinEngine::Transform* get_Transform();

    void add_OnRefresh(RefreshEvent* handler) { OnRefresh.add(handler); }
    void remove_OnRefresh(RefreshEvent* handler) { OnRefresh.remove(handler); }
    void add_OnControlPointChange(RefreshEvent* handler) { OnControlPointChange.add(handler); }
    void remove_OnControlPointChange(RefreshEvent* handler) { OnControlPointChange.remove(handler); }
    void OnRefreshEvent(BendySplineBase* sender) { OnRefresh.Invoke(sender); }
    void OnControlPointChangeEvent(BendySplineBase* sender) { OnControlPointChange.Invoke(sender); }

    // The TF amount that covers distance near tf, assuming the speed over one small step holds throughout.
    float ExtrapolateDistanceToTF(float tf, float distance, float stepSize);
    float ExtrapolateDistanceToTFFast(float tf, float distance, float stepSize);

    // The queries, dispatched to the derived path.
    Vector3 Interpolate(float tf);
    Vector3 Interpolate(float tf, BendyInterpolation interpolation);
    Vector3 InterpolateFast(float tf);
    Vector3 InterpolateUserValue(float tf, int32_t index);
    Vector3 InterpolateScale(float tf);
    Vector3 GetOrientationUpFast(float tf);
    Quaternion GetOrientationFast(float tf);
    Vector3 GetTangent(float tf);
    // position: the already known point at tf.
    Vector3 GetTangent(float tf, Vector3 position);
    Vector3 GetTangentFast(float tf);
    float TFToDistance(float tf);
    float DistanceToTF(float distance);
    float GetNearestPointTF(Vector3 p);
    void Clear();
    Vector3Array* GetApproximation();
    Vector3Array* GetApproximation(bool local);
    Vector3Array* GetApproximationT();
    Vector3Array* GetApproximationUpVectors();
    void Refresh();
    void RefreshImmediately();
    void RefreshImmediately(bool refreshLength, bool refreshOrientation, bool skipIfInitialized);

    // Movement: tf and direction are updated; the result is the world position at the new tf.
    Vector3 Move(float& tf, int32_t& direction, float fDistance, BendyClamping clamping);
    Vector3 MoveFast(float& tf, int32_t& direction, float fDistance, BendyClamping clamping);
    Vector3 MoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping);
    Vector3 MoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize);
    Vector3 MoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping);
    Vector3 MoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize);
    // Exact distances along the measured path.
    Vector3 MoveByLengthFast(float& tf, int32_t& direction, float distance, BendyClamping clamping);
    // Until the chord from the start has turned by angle degrees from the start tangent.
    Vector3 MoveByAngle(float& tf, int32_t& direction, float angle, BendyClamping clamping, float stepSize);
    Vector3 MoveByAngleFast(float& tf, int32_t& direction, float angle, BendyClamping clamping, float stepSize);
    Vector3 GetExtrusionPoint(float tf, float radius, float angle);
    Vector3 GetExtrusionPointFast(float tf, float radius, float angle);
    Vector3 GetTangentByDistance(float distance) { return GetTangent(DistanceToTF(distance)); }
    Vector3 GetTangentByDistanceFast(float distance) { return GetTangentFast(DistanceToTF(distance)); }
    Vector3 InterpolateByDistance(float distance) { return Interpolate(DistanceToTF(distance)); }
    Vector3 InterpolateByDistanceFast(float distance) { return InterpolateFast(DistanceToTF(distance)); }
    // Deferred while the game runs, immediate while editing.
    void Destroy();
    OrrinEngine::Bounds GetBounds(bool local);
    // Records a deferred refresh; the skip flag can be lowered by a request, never raised.
    void Refresh(bool refreshLength, bool refreshOrientation, bool skipIfInitialized);
    // Loop and PingPong wrap by the fractional overshoot and answer true when they did; Clamp answers false.
    bool ClampTF(float& tf, int32_t& dir, BendyClamping clamping);

    // The neutral answers of a path with no derived behaviour; the derived paths override them.
    Vector3 BaseInterpolate(float) { return Vector3(); }
    Vector3 BaseInterpolateWith(float, BendyInterpolation) { return Vector3(); }
    Vector3 BaseInterpolateFast(float) { return Vector3(); }
    Vector3 BaseInterpolateUserValue(float, int32_t) { return Vector3(); }
    Vector3 BaseInterpolateScale(float) { return Vector3(); }
    Vector3 BaseGetOrientationUpFast(float) { return Vector3(); }
    Quaternion BaseGetOrientationFast(float) { return Quaternion::get_identity(); }
    Vector3 BaseGetTangent(float) { return Vector3(); }
    Vector3 BaseGetTangentAt(float, Vector3) { return Vector3(); }
    Vector3 BaseGetTangentFast(float) { return Vector3(); }
    float BaseTFToDistance(float) { return 0.0f; }
    float BaseDistanceToTF(float) { return 0.0f; }
    float BaseGetNearestPointTF(Vector3) { return 0.0f; }
    void BaseClear() {}
    Vector3Array* BaseGetApproximation() { return GetApproximation(false); }
    Vector3Array* BaseGetApproximationLocal(bool) { return Vector3Array::New(0); }
    Vector3Array* BaseGetApproximationT() { return Vector3Array::New(0); }
    Vector3Array* BaseGetApproximationUpVectors() { return Vector3Array::New(0); }
    void BaseRefresh() { Refresh(true, true, false); }
    void BaseRefreshImmediately() { RefreshImmediately(true, true, false); }
    // Only settles the request; computes nothing.
    void BaseRefreshImmediatelyWith(bool refreshLength, bool refreshOrientation, bool skipIfInitialized);
    Vector3 BaseMoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize);
    Vector3 BaseMoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize);

    bool mNeedLengthRefresh = false;
    bool mNeedOrientationRefresh = false;
    bool mSkipRefreshIfInitialized = false;
    float mLength = 0.0f;
    OrrinEngine::Transform* mTransform = nullptr;
    bool mIsInitialized = false;
    ScriptRuntime::Event<RefreshEvent> OnRefresh;
    ScriptRuntime::Event<RefreshEvent> OnControlPointChange;

private:
    template <bool Fast>
    Vector3 MoveByAngleWith(float& tf, int32_t& direction, float angle, BendyClamping clamping, float stepSize);
};

}
