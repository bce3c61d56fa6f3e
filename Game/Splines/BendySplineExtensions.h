#pragma once

#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

// The game's operations on top of the spline kit, in groups named after what they extend; the first argument is
// the extended object.

namespace OrrinEngine
{
class Object;
}

namespace Game
{

class BendySpline;
class BendySplineBase;
class BendySplineSegment;

class BendySpline_GetLastControlPoint : public System::Object
{
    SCRIPT_CLASS(BendySpline_GetLastControlPoint)
public:
    // Null without control points.
    static BendySplineSegment* GetFirstControlPoint(BendySpline* spline);
    static BendySplineSegment* GetLastControlPoint(BendySpline* spline);
};

class BendySpline_IsStraightLine : public System::Object
{
    SCRIPT_CLASS(BendySpline_IsStraightLine)
public:
    using Vector3Array = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>;
    using QuaternionArray = ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>;

    // Every turn of the control points (and across a connected end) and every change of their local rotation
    // within maxAngle degrees; false for fewer than 2 control points.
    static bool IsStraightLine(BendySpline* spline, float maxAngle);
    // Two points are always straight; rotations may be null.
    static bool IsStraightLine(Vector3Array* points, QuaternionArray* rotations, float maxAngle);
};

class BendySpline_CopyControlPoints : public System::Object
{
    SCRIPT_CLASS(BendySpline_CopyControlPoints)
public:
    // As many control points as the source, with its local poses and no connections; refreshes on a change.
    static void CopyControlPointsFrom(BendySpline* target, BendySpline* source);
};

class BendySpline_CopyProperties : public System::Object
{
    SCRIPT_CLASS(BendySpline_CopyProperties)
public:
    // The curve settings (and the auto-refresh ones when asked) and the drawing switches; true, with a refresh,
    // when a curve or refresh setting changed.
    static bool CopyPropertiesFrom(BendySpline* target, BendySpline* source, bool copyAutoRefresh);
};

class BendySplineBase_GetNearestPointTFExt : public System::Object
{
    SCRIPT_CLASS(BendySplineBase_GetNearestPointTFExt)
public:
    using Vector3 = OrrinEngine::Vector3;

    // Halving steps from startTF towards p, iterations + 1 passes; a tie goes forward.
    static float GetNearestPointTFFastWalk(BendySplineBase* spline, Vector3 p, float startTF, float step,
                                           int32_t iterations);
    // Along the samples of the two segments that meet at the control point nearest p.
    static float GetNearestPointTFCatmulRom(BendySpline* spline, Vector3 p);
    static float GetNearestPointTFWithGranularity(BendySpline* spline, Vector3 p, int32_t steps);
    static float GetNearestPointTFWithGlobalSamples(BendySpline* spline, Vector3 p, int32_t samples);
    // The point of the segment a-b nearest p (of its line when clamp is off); a for a segment of no length.
    static Vector3 GetClosetPoint(Vector3 a, Vector3 b, Vector3 p, bool clamp);
};

class BendySplineExt : public System::Object
{
    SCRIPT_CLASS(BendySplineExt)
public:
    // Exactly 1 for the spline's own length.
    static float DistanceToTFSafe(BendySpline* spline, float distance);
    // Its spline is initialised and does not list it.
    static bool IsControlPointOrphaned(BendySplineSegment* cp);
};

class BendyUtilityExt : public System::Object
{
    SCRIPT_CLASS(BendyUtilityExt)
public:
    // The signed turn at the control point about up, in degrees, from its neighbours or their tangents.
    static float GetBank(BendySplineSegment* cp, bool useTangents, OrrinEngine::Vector3 up);
    // Rolls every control point by its bank (blended by blend); only a ControlPoints spline shows it.
    static void SetBank(BendySpline* spline, bool useTangents, OrrinEngine::Vector3 up, float blend);
};

class Vector3Utilities : public System::Object
{
    SCRIPT_CLASS(Vector3Utilities)
public:
    // The angle from one vector to the other, positive when it turns counter-clockwise about axis (and when
    // the turn is in neither direction).
    static float SignedAngle(OrrinEngine::Vector3 from, OrrinEngine::Vector3 to, OrrinEngine::Vector3 axis);
};

// Orders engine objects by name.
class CSSSorter : public System::Object, public System::Collections::Generic::IComparer<OrrinEngine::Object*>
{
    SCRIPT_CLASS(CSSSorter)
public:
    CSSSorter() {}
    int32_t Compare(OrrinEngine::Object* a, OrrinEngine::Object* b);
};

}
