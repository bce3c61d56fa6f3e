#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Maths/Vector3.h"

// A spline's samples kept in the local space of each control point, so that after the track moves a piece the
// samples follow its control points without a refresh. The cache holds no reference to the spline: the caller
// pairs them, and restores into the spline it captured while its granularity and segments are unchanged.

namespace Game
{

class BendySpline;
class BendySplineSegment;

class ControlPointCache : public System::Object
{
    SCRIPT_CLASS(ControlPointCache)
public:
    using Vector3Array = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>;

    ControlPointCache() {}
    void Capture(BendySplineSegment* cp);
    // Writes the positions, up vectors and tangents back in world space; nothing else changes.
    void Restore(BendySplineSegment* cp);

    Vector3Array* Approximation = nullptr;
    Vector3Array* ApproximationUp = nullptr;
    Vector3Array* ApproximationT = nullptr;
};

class BendySplineLocalCache : public System::Object
{
    SCRIPT_CLASS(BendySplineLocalCache)
public:
    BendySplineLocalCache() {}
    // One cache a segment, in segment order.
    void Capture(BendySpline* spline);
    void Restore(BendySpline* spline);

    ScriptRuntime::ArrayOf<ControlPointCache*>* segments = nullptr;
};

}
