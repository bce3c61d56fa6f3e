#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace System
{
class String;
}

namespace OrrinEngine
{
class Transform;
}

// A control point of a spline, on a direct child of the spline's object, and the segment that starts at it and
// ends at the next control point. A valid segment caches its samples (positions, distances, tangents and up
// vectors at localF = i / Granularity), built by the spline's refresh.

namespace Game
{

class BendyConnection;
class BendySpline;

class BendySplineSegment : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BendySplineSegment)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    using Vector3Array = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>;
    using SegmentList = System::Collections::Generic::List<BendySplineSegment*>;
    using ConnectionList = System::Collections::Generic::List<BendyConnection*>;
    using TagArray = ScriptRuntime::ArrayOf<System::String*>;

    BendySplineSegment();

    // The owning spline: the spline component of the transform's parent, cached.
    BendySpline* get_Spline();
    OrrinEngine::Transform* get_Transform();
    Vector3 get_Position();
    void set_Position(Vector3 value);
    int32_t get_ControlPointIndex() { return mControlPointIndex; }
    int32_t get_SegmentIndex() { return mSegmentIndex; }
    float get_Length() { return mSegmentLength; }
    float get_Distance() { return mSegmentDistance; }

    bool get_IsValidSegment();
    bool get_IsFirstSegment();
    bool get_IsLastSegment();
    bool get_IsFirstControlPoint() { return mControlPointIndex == 0; }
    bool get_IsLastControlPoint();
    BendySplineSegment* get_NextControlPoint();
    BendySplineSegment* get_PreviousControlPoint();
    BendySplineSegment* get_NextSegment();
    BendySplineSegment* get_PreviousSegment();
    OrrinEngine::Transform* get_NextTransform();
    OrrinEngine::Transform* get_PreviousTransform();
    float LocalFToTF(float localF);

    // World positions of the Bezier handles; setting one mirrors the other unless FreeHandles is set.
    Vector3 get_HandleInPosition();
    void set_HandleInPosition(Vector3 value);
    Vector3 get_HandleOutPosition();
    void set_HandleOutPosition(Vector3 value);
    Vector3 get_HandleInScaled();
    Vector3 get_HandleOutScaled();

    // Connections: the own one (validated on every read), or any one, own or aimed at this control point.
    BendyConnection* get_Connection();
    BendyConnection* get_ConnectionAny();
    void ConnectTo(BendySplineSegment* targetCP);
    void ConnectTo(BendySplineSegment* targetCP, HeadingMode heading, SyncMode sync, TagArray* tags);
    void ClearConnections();
    void SyncConnections();
    ConnectionList* GetAllConnections(int32_t minMatchesNeeded, TagArray* tags);
    // The neighbours that shape the end segments, taken across a connection where there is one.
    Vector3 GetPrevPosition();
    Vector3 GetNextPosition();
    Vector3 GetNextNextPosition();

    // Sampling; localF is clamped to [0, 1] unless said otherwise.
    Vector3 Interpolate(float localF);
    Vector3 Interpolate(float localF, BendyInterpolation interpolation);
    Vector3 InterpolateFast(float localF);
    Vector3 InterpolateUserValue(float localF, int32_t index);
    Vector3 InterpolateScale(float localF);
    Vector3 GetTangent(float localF);
    // localF is not clamped here; position is the point at localF.
    Vector3 GetTangent(float localF, Vector3 position);
    Vector3 GetTangentFast(float localF);
    float LocalFToDistance(float localF);
    float DistanceToLocalF(float localDistance);
    Vector3 GetOrientationUpFast(float localF);
    Quaternion GetOrientationFast(float localF);
    // The sample before localF and the fraction past it; localF 1 is the last pair's end.
    int32_t getApproximationIndex(float localF, float& frag);
    float _getApproximationLocalF(int32_t idx) { return mStepSize * float(idx); }

    void OnEnable();
    void OnDestroy();
    void OnDrawGizmos() { DrawGizmos(false); }
    void OnDrawGizmosSelected() { DrawGizmos(true); }

    // Deletes this control point from its spline, refreshing it.
    void Delete();
    // Moves the control point along its up axis by steps until the spline's length reaches newSplineLength;
    // false when a step moves the length the wrong way or 30000 steps did not reach it.
    bool SnapToFitSplineLength(float newSplineLength, float stepSize);

    // Refresh steps, run by the spline.
    void _InitializeControlPoint();
    void _ReSettle();
    bool _PositionHasChanged();
    bool _RotationHasChanged();
    void _UpdateApproximation();
    void _UpdateTangents();
    float _UpdateLength();
    Vector3 _UpdateOrientation(Vector3 lastUpVector);
    Vector3 _SmoothOrientation(Vector3 lastUpVector, float& angleaccu, float angle);
    Vector3 ParallelTransportFrame(Vector3 lastUp, Vector3 T1, Vector3 T2, float swirlangle);

    bool SynchronizeTCB = true;
    bool SmoothEdgeTangent = false;
    bool OverrideGlobalTension = false;
    bool OverrideGlobalContinuity = false;
    bool OverrideGlobalBias = false;
    float StartTension = 0.0f;
    float StartContinuity = 0.0f;
    float StartBias = 0.0f;
    float EndTension = 0.0f;
    float EndContinuity = 0.0f;
    float EndBias = 0.0f;
    Vector3Array* UserValues = nullptr;
    Vector3Array* Approximation = nullptr;
    ScriptRuntime::ArrayOf<float>* ApproximationDistances = nullptr;
    Vector3Array* ApproximationUp = nullptr;
    Vector3Array* ApproximationT = nullptr;
    Vector3 HandleIn = Vector3(-1.0f, 0.0f, 0.0f);
    Vector3 HandleOut = Vector3(1.0f, 0.0f, 0.0f);
    float HandleScale = 1.0f;
    bool FreeHandles = false;
    BendyConnection* mConnection = nullptr;
    SegmentList* ConnectedBy = nullptr;
    OrrinEngine::Transform* mTransform = nullptr;
    Vector3 mPosition;
    Quaternion mRotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    BendySpline* mSpline = nullptr;
    float mStepSize = 0.0f;
    int32_t mControlPointIndex = -1;
    int32_t mSegmentIndex = -1;
    float mSegmentLength = 0.0f;
    float mSegmentDistance = 0.0f;
    // Set by the spline's Delete: the object may live on until the engine's deferred destruction, but is no
    // control point any more.
    bool mDeleted = false;

private:
    // The counterpart's neighbour that continues the curve at this open end; false when none does.
    bool EndNeighbourAcrossConnection(bool forward, Vector3& position);
    void DrawGizmos(bool selected);
    // The spline's length after moving to position and measuring again at once.
    float LengthWithPointAt(Vector3 position);
};

}
