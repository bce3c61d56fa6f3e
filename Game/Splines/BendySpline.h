#pragma once

#include "Game/Splines/BendySplineBase.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Color.h"

namespace System
{
class String;
}

// The spline component: its control points are BendySplineSegment components on the direct children of its
// object, ordered by object name. Every valid segment takes an equal share 1 / Count of the TF range, whatever
// its length; localF runs from 0 to 1 within a segment.

namespace Game
{

class BendyConnection;
class BendySplineSegment;

class BendySpline : public BendySplineBase
{
    SCRIPT_CLASS(BendySpline)
public:
    using SegmentList = System::Collections::Generic::List<BendySplineSegment*>;
    using ConnectionList = System::Collections::Generic::List<BendyConnection*>;
    using TagArray = ScriptRuntime::ArrayOf<System::String*>;
    using BendySplineBase::GetExtrusionPoint;

    BendySpline();

    // A new spline on a new object named "Bendy Spline"; the form with a spline copies its curve and refresh
    // settings (not its TCB values, control-point rotation or drawing of points and connections).
    static BendySpline* Create();
    static BendySpline* Create(BendySpline* takeOptionsFrom);

    // Editing: a new control point after insertAfter (appended when it is none), placed halfway along its
    // segment; renamed and refreshed in hierarchy, and refreshed in full when refresh is set.
    BendySplineSegment* Add();
    BendySplineSegment* Add(BendySplineSegment* insertAfter);
    BendySplineSegment* Add(BendySplineSegment* insertAfter, bool refresh);
    // Before insertBefore (first when it is none).
    BendySplineSegment* Add(bool refresh, BendySplineSegment* insertBefore);
    // One control point a world position, with one refresh after the last.
    ScriptRuntime::ArrayOf<BendySplineSegment*>* Add(Vector3Array* controlPoints);
    // The control point leaves the lists and its connections at once; its object goes with the engine's
    // destruction. The others keep their names.
    void Delete(BendySplineSegment* controlPoint);
    void Delete(BendySplineSegment* controlPoint, bool refreshSpline);
    void SplineClear();

    int32_t get_Count();
    int32_t get_ControlPointCount();
    // Null outside 0 to Count - 1.
    BendySplineSegment* get_Item(int32_t idx);
    // The live lists, not copies.
    SegmentList* get_Segments() { return mSegments; }
    SegmentList* get_ControlPoints() { return mControlPoints; }
    int32_t get_ApproximationPointCount();

    // tf is clamped to [0, 1]; tf 1 is the end of the last segment (localF 1). Null without segments.
    BendySplineSegment* TFToSegment(float tf, float& localF);
    BendySplineSegment* TFToSegment(float tf);
    float SegmentToTF(BendySplineSegment* segment);
    // localF is not clamped; a control point without segment is 1 past the first point, else 0.
    float SegmentToTF(BendySplineSegment* segment, float localF);
    BendySplineSegment* NextControlPoint(BendySplineSegment* controlpoint);
    BendySplineSegment* PreviousControlPoint(BendySplineSegment* controlpoint);
    BendySplineSegment* NextSegment(BendySplineSegment* segment);
    BendySplineSegment* PreviousSegment(BendySplineSegment* segment);
    // An end point stands in for its missing neighbour with AutoEndTangents on CatmulRom and TCB splines.
    OrrinEngine::Transform* NextTransform(BendySplineSegment* controlpoint);
    OrrinEngine::Transform* PreviousTransform(BendySplineSegment* controlpoint);

    BendySplineSegment* DistanceToSegment(float distance, float& localDistance);
    BendySplineSegment* DistanceToSegment(float distance);
    // -1 without segments or with none to check.
    float GetNearestPointTFExt(Vector3 p, ScriptRuntime::ArrayOf<BendySplineSegment*>* segmentsToCheck);
    bool iterateApproximationPoints(BendySplineSegment*& seg, int32_t& idx);

    // The curve formulas, evaluated per component in double precision.
    static float LinePointDistanceSqr(Vector3 l1, Vector3 l2, Vector3 p, float& frag);
    static Vector3 CatmulRom(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f);
    static Vector3 Bezier(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f);
    static Vector3 TCB(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f, float FT0, float FC0, float FB0,
                       float FT1, float FC1, float FB1);
    // The axis of the component of smallest magnitude.
    static Vector3 minAxis(Vector3 v);
    static float AngleSigned(Vector3 v1, Vector3 v2, Vector3 n);
    static Vector3 GetUpVector(Vector3 P, Vector3 P1, Vector3 LastUp);
    static Vector3 GetExtrusionPoint(Vector3 P, Vector3 Tangent, Vector3 Up, float radius, float angle);

    // The connections of the control points passed when moving fDistance (in TF) from tf.
    ConnectionList* GetConnectionsWithin(float tf, int32_t direction, float fDistance, int32_t minMatchesNeeded,
                                         bool skipCurrent, TagArray* tags);
    // Moves across connections met on the way, continuing on the connected spline.
    Vector3 MoveConnection(BendySpline*& spline, float& tf, int32_t& direction, float fDistance, BendyClamping clamping,
                           int32_t minMatchesNeeded, TagArray* tags);
    Vector3 MoveConnectionFast(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                               BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags);
    Vector3 MoveByConnection(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                             BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags);
    Vector3 MoveByConnection(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                             BendyClamping clamping, int32_t minMatchesNeeded, float stepSize, TagArray* tags);
    Vector3 MoveByConnectionFast(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                                 BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags);
    Vector3 MoveByConnectionFast(BendySpline*& spline, float& tf, int32_t& direction, float distance,
                                 BendyClamping clamping, int32_t minMatchesNeeded, float stepSize, TagArray* tags);

    void OnEnable();
    void OnDisable();
    void Start();
    void Update();
    void OnDestroy();

    void _RefreshHierarchy();
    // Names each control point "CP" and its index, three digits at least (CP000, CP1234).
    void _RenameControlPointsByIndex();
    void doRefreshTangents();
    void doRefreshLength();
    void doRefreshOrientation();

    // The overrides of the path's queries.
    Vector3 SplineInterpolate(float tf);
    Vector3 SplineInterpolateWith(float tf, BendyInterpolation interpolation);
    Vector3 SplineInterpolateFast(float tf);
    Vector3 SplineInterpolateUserValue(float tf, int32_t index);
    Vector3 SplineInterpolateScale(float tf);
    Vector3 SplineGetOrientationUpFast(float tf);
    Quaternion SplineGetOrientationFast(float tf);
    Vector3 SplineGetTangent(float tf);
    Vector3 SplineGetTangentAt(float tf, Vector3 position);
    Vector3 SplineGetTangentFast(float tf);
    float SplineTFToDistance(float tf);
    float SplineDistanceToTF(float distance);
    float SplineGetNearestPointTF(Vector3 p);
    Vector3Array* SplineGetApproximation();
    Vector3Array* SplineGetApproximationLocal(bool local);
    Vector3Array* SplineGetApproximationT();
    Vector3Array* SplineGetApproximationUpVectors();
    void SplineRefresh();
    void SplineRefreshImmediately();
    void SplineRefreshImmediatelyWith(bool refreshLength, bool refreshOrientation, bool skipIfInitialized);

    BendyInterpolation Interpolation = BendyInterpolation::CatmulRom;
    bool Closed = false;
    bool AutoEndTangents = true;
    BendyInitialUpDefinition InitialUpVector = BendyInitialUpDefinition::MinAxis;
    BendyOrientation Orientation = BendyOrientation::Tangent;
    bool SetControlPointRotation = false;
    BendyOrientationSwirl Swirl = BendyOrientationSwirl::None;
    float SwirlTurns = 0.0f;
    int32_t Granularity = 20;
    bool ShowApproximation = false;
    bool ShowOrientation = true;
    bool ShowTangents = false;
    bool AutoRefresh = true;
    bool AutoRefreshLength = true;
    bool AutoRefreshOrientation = true;
    int32_t UserValueSize = 0;
    bool ShowUserValues = false;
    bool ShowLabels = false;
    float Tension = 0.0f;
    float Continuity = 0.0f;
    float Bias = 0.0f;
    GizmoVisibility ShowGizmos = GizmoVisibility::Always;
    bool ShowControlPoints = true;
    bool ShowConnections = true;

    SegmentList* mControlPoints = nullptr;
    SegmentList* mSegments = nullptr;
    float mStepSize = 0.0f;
    bool skipDeinitialiseOnDisable = false;
    bool isRefreshing = false;

    static inline bool ShowGizmosGlobal = true;
    static inline OrrinEngine::Color GizmoColor = OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    static inline OrrinEngine::Color GizmoSelectionColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    static inline float GizmoControlPointSize = 0.15f;
    static inline float GizmoOrientationLength = 1.0f;
    // Orders control points by object name; made on first use and kept.
    static inline System::Comparison<BendySplineSegment*>* s_NameComparison = nullptr;

private:
    // The segment's answer at tf's localF, or `none` on a spline without segments.
    template <class R, class Ask>
    R AtTF(float tf, R none, Ask ask);
    template <bool Fast>
    Vector3 MoveConnectionWith(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                               BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags);
    template <bool Fast>
    Vector3 MoveAcrossConnections(BendySpline*& spline, float& tf, int32_t& direction, float fDistance,
                                  BendyClamping clamping, int32_t minMatchesNeeded, TagArray* tags,
                                  BendyConnection* taken);
    Vector3Array* ExportSamples(Vector3Array* (*samples)(BendySplineSegment*));
};

}
