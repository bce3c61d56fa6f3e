#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

// A spline through one edge of a triangle strip: the chosen corners of every triangle, repeats removed, one
// control point each, facing the next.

namespace OrrinEngine
{
class Mesh;
class Transform;
}

namespace Game
{

class BendySpline;

class CreateSplineFromTriStrip : public System::Object
{
    SCRIPT_CLASS(CreateSplineFromTriStrip)
public:
    // Corners are visited from startVert, on clockwise or back, skipping skipVert; localTransform, when live,
    // carries the vertices into world space.
    static void Create(BendySpline* spl, OrrinEngine::Mesh* mesh, OrrinEngine::Transform* localTransform,
                       int32_t startVert, int32_t skipVert, bool clockwise, bool flippedDirection);
    static void OrientSplineCPsInDirection(BendySpline* spl);
};

}
