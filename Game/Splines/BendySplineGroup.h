#pragma once

#include "Game/Splines/BendySplineBase.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Enumerator.h"

// Several splines presented as one path. By TF every member takes an equal share 1 / Count of the range; by
// distance the members follow each other by their lengths, member i starting at Distances[i]. Queries go to the
// member that holds them; the group keeps its length and Distances current when a member refreshes.

namespace Game
{

class BendySpline;

class BendySplineGroup : public BendySplineBase
{
    SCRIPT_CLASS(BendySplineGroup)
public:
    using SplineList = System::Collections::Generic::List<BendySpline*>;
    using SplineArray = ScriptRuntime::ArrayOf<BendySpline*>;

    BendySplineGroup();

    // A new group on a new object named "Bendy Spline Group", holding the splines.
    static BendySplineGroup* Create(SplineArray* splines);

    int32_t get_Count() { return Splines->get_Count(); }
    // Null outside 0 to Count - 1.
    BendySpline* get_Item(int32_t idx);
    ScriptRuntime::ArrayOf<float>* get_Distances() { return mDistances; }

    // Each requests a deferred refresh.
    void Add(SplineArray* splines);
    void Delete(BendySpline* spline);

    // The member holding tf and the TF within it; at an inner boundary the later member at its start. Null (or
    // -1) for an empty group.
    BendySpline* TFToSpline(float tf, float& localTF);
    BendySpline* TFToSpline(float tf);
    int32_t TFToSplineIndex(float tf, float& localTF);
    float SplineToTF(BendySpline* spline, float splineTF);
    // The member holding a group distance and the distance within it; at a boundary the earlier member at its
    // end. Null for an empty group.
    BendySpline* DistanceToSpline(float distance, float& localDistance);
    BendySpline* DistanceToSpline(float distance);
    // Whether member idx ends exactly where the next one starts.
    bool NextSplineConnected(int32_t idx);
    void _RemoveEmptySplines();
    void doRefreshLength();
    void OnSplineRefresh(BendySplineBase* spl);

    ScriptRuntime::Enumerator Start();
    void Update();
    void OnDisable();

    // The overrides of the path's queries.
    Vector3 GroupInterpolate(float tf);
    Vector3 GroupInterpolateFast(float tf);
    Vector3 GroupInterpolateUserValue(float tf, int32_t index);
    Vector3 GroupInterpolateScale(float tf);
    Vector3 GroupGetOrientationUpFast(float tf);
    Quaternion GroupGetOrientationFast(float tf);
    Vector3 GroupGetTangent(float tf);
    Vector3 GroupGetTangentAt(float tf, Vector3 position);
    Vector3 GroupGetTangentFast(float tf);
    float GroupTFToDistance(float tf);
    float GroupDistanceToTF(float distance);
    float GroupGetNearestPointTF(Vector3 p);
    void GroupClear();
    Vector3Array* GroupGetApproximationLocal(bool local);
    Vector3Array* GroupGetApproximationT();
    Vector3Array* GroupGetApproximationUpVectors();
    // Exact distances: both move by the measured length, whatever the step size.
    Vector3 GroupMoveBy(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize);
    Vector3 GroupMoveByFast(float& tf, int32_t& direction, float distance, BendyClamping clamping, float stepSize);
    void GroupRefreshImmediatelyWith(bool refreshLength, bool refreshOrientation, bool skipIfInitialized);

    SplineList* Splines = nullptr;
    ScriptRuntime::ArrayOf<float>* mDistances = nullptr;

private:
    RefreshEvent* MemberHandler();
    void Resubscribe(BendySpline* spline, bool add);
    template <class R, class Ask>
    R AtTF(float tf, R none, Ask ask);
    Vector3Array* Concatenate(Vector3Array* (*samples)(BendySpline*, bool), bool local);
};

}
