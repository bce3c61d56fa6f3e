#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"

// A developer build's spline editing tool: as it starts it moves one control point along its up axis, step by
// step, until the point's spline is `length` long, and logs whether it got there.

namespace Game
{

class BendySplineSegment;

class SplineLengthSnapper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineLengthSnapper)
public:
    void Start();

    // Serialized.
    BendySplineSegment* controlPoint = nullptr;
    float length = 0.0f;
    float stepSize = 0.01f;
};

} // namespace Game
