/*
 * Declares a line that offers the same set of queries as the sampled curve, so code holding the
 * interface can use either. Many answers are constants or stored values: there is one segment, two
 * control points, and one tangent, up vector and rotation that hold along the whole length.
 * Positions and distances are worked out from the stored ends and Length when asked. Reset fills
 * all the stored values together and is what keeps them consistent.
 */
#pragma once

#include "Game/Splines/IBendyBaked.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

// The baked form of a straight source: an exact segment between two points with one rotation for the whole
// line, two points instead of a table.

namespace Game
{

class BendyBakedLine : public System::Object, public IBendyBaked
{
    SCRIPT_CLASS(BendyBakedLine)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

    BendyBakedLine(System::String* name, Vector3 pos0, Vector3 pos1, Quaternion rot);
    // Makes this the line the constructor would with these arguments, in its own memory.
    void Reset(System::String* name, Vector3 pos0, Vector3 pos1, Quaternion rot);

    BendyOrientation get_Orientation() { return BendyOrientation::ControlPoints; }
    int32_t get_Granularity() { return 1; }
    // Fixed at two even when the source had more points between its ends.
    int32_t get_ControlPointCount() { return 2; }
    int32_t get_Count() { return 1; }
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
    bool get_IsStraightLine() { return true; }
    float get_Length() { return Length; }
    // Rescales the conversions between distance and tf only; the end points, and so the
    // interpolated positions, do not move.
    void set_Length(float value) { Length = value; }

    // Valid indices are 0 and 1; others raise the runtime's index error, unlike
    // GetControlPointRot, which ignores its index.
    Vector3 GetControlPointPos(int32_t index) { return (*pos)[index]; }
    // The one rotation, for any index.
    Quaternion GetControlPointRot(int32_t) { return rot; }
    Vector3 GetFirstControlPointPos() { return (*pos)[0]; }
    Quaternion GetFirstControlPointRot() { return rot; }
    Vector3 GetLastControlPointPos() { return (*pos)[1]; }
    Quaternion GetLastControlPointRot() { return rot; }
    // Segment 0 blends the ends; any other segment is the end point.
    Vector3 InterpolateLocal(int32_t cpId, float localF);
    // Returns segment 0 and writes tf, held to 0..1, into localF.
    int32_t TFToSegment(float tf, float& localF);
    Vector3 Interpolate(float tf);
    // With no table to look up, the exact blend is already the fast path.
    Vector3 InterpolateFast(float tf) { return Interpolate(tf); }
    float DistanceToTF(float distance);
    float TFToDistance(float tf);
    // The argument is ignored because the direction is the same at each tf.
    Vector3 GetTangentFast(float) { return tangent; }
    Quaternion GetOrientationFast(float) { return rot; }
    Vector3 GetOrientationUpFast(float) { return up; }
    float GetNearestPointTFCatmulRom(Vector3 p);
    // Returns the nearest point between the ends, inclusive, and writes its fraction to approxTf.
    Vector3 GetNearestPointOnApproximation(Vector3 p, float& approxTf);
    float GetNearestPointTFCatmulRom(Vector3 p, Vector3& approximationPosition);
    OrrinEngine::Bounds GetBounds(OrrinEngine::Matrix4x4 transform);
    void DrawGizmos(bool selected, OrrinEngine::Color colSpline, int32_t samples);

    // Start at index 0, end at index 1; null only until the first Reset.
    ScriptRuntime::ArrayOf<Vector3>* pos = nullptr;
    Quaternion rot;
    // Direction from start to end, normalized, so it carries no length.
    Vector3 tangent;
    // The rotation applied to (0,1,0), kept so queries need not repeat the product.
    Vector3 up;
    // Reset clears all four flags, so drawing choices must be set again after a line is reused.
    bool ShowControlPoints = false;
    bool ShowApproximation = false;
    bool ShowOrientation = false;
    bool ShowTangents = false;
    System::String* name = nullptr;
    // Distance between the ends as of the last Reset, unless set_Length has replaced it.
    float Length = 0.0f;
};

}
