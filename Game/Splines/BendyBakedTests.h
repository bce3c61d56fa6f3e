#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

// An authoring aid on a spline's object: draws the spline's baked form beside it and shows the conversions and
// nearest points that run-time code would get from it.

namespace Game
{

class BendySpline;

class BendyBakedTests : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BendyBakedTests)
public:
    BendyBakedTests() {}

    void Update();
    void OnDrawGizmos();
    void OnDrawGizmosSelected();
    void DrawBaked(bool selected);

    bool ShowGizmos = true;
    bool UseStraightLineOptimisations = true;
    OrrinEngine::Transform* nearestTest = nullptr;
    float t = 0.0f;
    float distanceToT = 0.0f;
    float distanceFromT = 0.0f;
    bool isStraight = false;

private:
    // The spline on this object with at least minimumPoints control points, or null.
    BendySpline* SplineWith(int32_t minimumPoints, bool initialised);
};

}
