#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace System
{
class String;
}

// The read-only baked curve that run-time track code samples every frame: a copy made once from a spline or a
// list of control points, never looking at its source again. TF runs from 0 at the first to 1 at the last
// control point; a segment lies between two neighbouring control points.

namespace Game
{

struct IBendyBaked
{
    SCRIPT_INTERFACE(IBendyBaked)
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

    BendyOrientation get_Orientation();
    int32_t get_Granularity();
    int32_t get_ControlPointCount();
    // The number of segments.
    int32_t get_Count();
    bool get_ShowControlPoints();
    void set_ShowControlPoints(bool value);
    bool get_ShowApproximation();
    void set_ShowApproximation(bool value);
    bool get_ShowOrientation();
    void set_ShowOrientation(bool value);
    bool get_ShowTangents();
    void set_ShowTangents(bool value);
    System::String* get_name();
    bool get_IsStraightLine();
    float get_Length();
    Vector3 GetControlPointPos(int32_t index);
    Quaternion GetControlPointRot(int32_t index);
    Vector3 GetFirstControlPointPos();
    Quaternion GetFirstControlPointRot();
    Vector3 GetLastControlPointPos();
    Quaternion GetLastControlPointRot();
    // The exact curve point of a segment at a local parameter.
    Vector3 InterpolateLocal(int32_t cpId, float localF);
    // The segment holding tf (-1 without segments) and the local parameter within it.
    int32_t TFToSegment(float tf, float& localF);
    // The exact curve point.
    Vector3 Interpolate(float tf);
    // Read from the sample table.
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
};

}
