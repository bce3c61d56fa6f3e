#pragma once

#include "Game/Splines/IBendyBaked.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

// A baked curve: the uniform Catmull-Rom curve through its control points (whatever curve type the source
// spline had), with a table of evenly spaced samples of position, distance, tangent, up vector and rotation, so
// that most queries are one lookup and one blend. A connected end of the source continues the curve through
// ghost points beyond it; a closed source wraps, its closing segment included.

namespace Game
{

class BendySpline;

class BendyBaked : public System::Object, public IBendyBaked
{
    SCRIPT_CLASS(BendyBaked)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    using Vector3Array = ScriptRuntime::ArrayOf<Vector3>;
    using QuaternionArray = ScriptRuntime::ArrayOf<Quaternion>;

    // Null rotations are identities.
    BendyBaked(Vector3Array* controlPointPositions, QuaternionArray* controlPointRotations, int32_t granularity);
    // granularity -1: the spline's own.
    BendyBaked(BendySpline* source, int32_t granularity);
    // Always with the spline's own granularity, every point transformed by the matrix.
    BendyBaked(BendySpline* source, OrrinEngine::Matrix4x4 transform, int32_t granularity);

    void InitialiseWithBendy(BendySpline* source, OrrinEngine::Matrix4x4 transform, int32_t granularity);
    void InitialiseWithControlPoints(Vector3Array* controlPointPositions, QuaternionArray* controlPointRotations,
                                     int32_t granularity);
    // Two control points, transformed by the matrix and turned by transformRot, granularity 1.
    void InitialiseStraightLine(Vector3 posA, Quaternion rotA, Vector3 posB, Quaternion rotB,
                                OrrinEngine::Matrix4x4 transform, Quaternion transformRot);
    void CreateApproximations(int32_t granularity);

    BendyOrientation get_Orientation() { return BendyOrientation::ControlPoints; }
    int32_t get_Granularity() { return _granularity; }
    // Stored only; the tables stay as they are.
    void set_Granularity(int32_t value) { _granularity = value; }
    int32_t get_ControlPointCount() { return realControlPointCount; }
    int32_t get_Count() { return realSegmentCount; }
    bool get_ShowControlPoints() { return ShowControlPoints; }
    void set_ShowControlPoints(bool value) { ShowControlPoints = value; }
    bool get_ShowApproximation() { return ShowApproximation; }
    void set_ShowApproximation(bool value) { ShowApproximation = value; }
    bool get_ShowOrientation() { return ShowOrientation; }
    void set_ShowOrientation(bool value) { ShowOrientation = value; }
    bool get_ShowTangents() { return ShowTangents; }
    void set_ShowTangents(bool value) { ShowTangents = value; }
    System::String* get_name() { return name; }
    void set_name(System::String* value) { name = value; }
    bool get_IsStraightLine() { return IsStraightLine; }
    void set_IsStraightLine(bool value) { IsStraightLine = value; }
    float get_Length() { return _Length; }

    // An index outside the control points raises the runtime's index error.
    Vector3 GetControlPointPos(int32_t index) { return (*ControlPointPos)[index]; }
    Quaternion GetControlPointRot(int32_t index) { return (*ControlPointRot)[index]; }
    Vector3 GetFirstControlPointPos() { return GetControlPointPos(0); }
    Quaternion GetFirstControlPointRot() { return GetControlPointRot(0); }
    Vector3 GetLastControlPointPos() { return GetControlPointPos(realControlPointCount - 1); }
    Quaternion GetLastControlPointRot() { return GetControlPointRot(realControlPointCount - 1); }
    Vector3 InterpolateLocal(int32_t cpId, float localF);
    int32_t TFToSegment(float tf, float& localF);
    Vector3 Interpolate(float tf);
    Vector3 InterpolateFast(float tf);
    float DistanceToTF(float distance);
    float TFToDistance(float tf);
    Vector3 GetTangentFast(float tf);
    Quaternion GetOrientationFast(float tf);
    Vector3 GetOrientationUpFast(float tf);
    float GetNearestPointTFCatmulRom(Vector3 p);
    Vector3 GetNearestPointOnApproximation(Vector3 p, float& approxTf);
    float GetNearestPointTFCatmulRom(Vector3 p, Vector3& approximationPosition);
    OrrinEngine::Bounds GetBounds(OrrinEngine::Matrix4x4 transform);
    void DrawGizmos(bool selected, OrrinEngine::Color colSpline, int32_t samples);
    // In green, with the default sample count.
    void DrawGizmos(bool selected);
    // A polyline of samples + 1 points from tfStart to tfEnd, moved across the curve by the 2D offset.
    void DrawSegmentGizmos(OrrinEngine::Color colSpline, float tfStart, float tfEnd, OrrinEngine::Vector2 offset,
                           int32_t samples);

    // The sample at or before tf and the fraction to the next one.
    int32_t GetApproximationIndex(float tf, float& frag);
    // The build-time tangent: a finite difference over 0.01 of a segment.
    Vector3 GetTangent(float tf, Vector3 position);
    static Vector3 CatmulRom(Vector3 T0, Vector3 P0, Vector3 P1, Vector3 T1, float f);

    int32_t prevGhostCPCount = 0;
    int32_t nextGhostCPCount = 0;
    int32_t realSegmentCount = 0;
    int32_t totalControlPointCount = 0;
    int32_t realControlPointCount = 0;
    Vector3Array* pos = nullptr;
    int32_t _granularity = 0;
    ScriptRuntime::ArrayOf<float>* ApproximationDistances = nullptr;
    Vector3Array* Approximation = nullptr;
    Vector3Array* ApproximationT = nullptr;
    Vector3Array* ApproximationUp = nullptr;
    QuaternionArray* ApproximationRot = nullptr;
    Vector3Array* ControlPointPos = nullptr;
    QuaternionArray* ControlPointRot = nullptr;
    float StepSize = 0.0f;
    float _Length = 0.0f;
    bool ShowControlPoints = false;
    bool ShowApproximation = false;
    bool ShowOrientation = false;
    bool ShowTangents = false;
    System::String* name = nullptr;
    bool IsStraightLine = false;
    // The closing segment runs from the last control point back to the first.
    bool closed = false;

private:
    // One blend of two neighbouring entries of a table; a table of one sample answers that sample.
    template <class T, class Blend>
    T Lookup(ScriptRuntime::ArrayOf<T>* table, float tf, Blend blend);
};

}
