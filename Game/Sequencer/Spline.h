#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// A curve through an object path's keyframes: picks the solver for the keyframe count and answers points by
// parameter and by fraction of length.

namespace RevuRizad
{

class AbstractSplineSolver;
class SplineKeyframe;

class Spline : public System::Object
{
    SCRIPT_CLASS(Spline)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Keyframes = System::Collections::Generic::List<SplineKeyframe*>;
    Spline() {}

    // Keeps a Catmull-Rom solver of the same count; otherwise makes the solver for the count. The solver holds
    // the list itself.
    void BuildFromKeyframes(Keyframes* keyframes);
    Vector3 GetPosition(float time);
    // Open splines clamp the fraction to [0, 1]; closed ones wrap it round the loop.
    Vector3 GetPositionOnPath(float time);
    void Close();
    void Reverse();
    void OnDrawGizmos();

    OrrinEngine::Color get_SplineColor() { return splineColor; }
    void set_SplineColor(OrrinEngine::Color value) { splineColor = value; }
    float get_DisplayResolution() { return displayResolution; }
    void set_DisplayResolution(float value) { displayResolution = value; }
    AbstractSplineSolver* get_SplineSolver() { return splineSolver; }
    Keyframes* get_Nodes();
    Vector3 get_LastNode();

    OrrinEngine::Color splineColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float displayResolution = 20.0f;
    AbstractSplineSolver* splineSolver = nullptr;
    int32_t CurrentSegment = 0;
    bool IsClosed = false;
    bool IsReversed = false;
};

}
