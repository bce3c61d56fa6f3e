#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Maths/Vector3.h"

// Editing of whole splines: planarity, re-centring, scaling, reordering, splitting and joining, Bezier handles
// from another curve type; and the size of editor handles. Operations that reorder control points rename them
// by their new index before they refresh, since a spline orders its points by name.

namespace Game
{
class BendySpline;
class BendySplineBase;
class BendySplineSegment;
}

namespace Bendy::Utils
{

class BendyUtility : public System::Object
{
    SCRIPT_CLASS(BendyUtility)
public:
    using Vector3 = OrrinEngine::Vector3;

    // The size debug drawing scales its markers by, from the current camera; 1 without one.
    static float GetHandleSize(Vector3 position);

    // True when at least one axis is constant over the control points; false without control points.
    static bool isPlanar(Game::BendySpline* spline, bool& xplanar, bool& yplanar, bool& zplanar);
    // ignoreAxis: the first constant axis (0 x, 1 y, 2 z), 2 when none is.
    static bool isPlanar(Game::BendySpline* spline, int32_t& ignoreAxis);
    // Gives every control point the first one's coordinate on the axis.
    static void makePlanar(Game::BendySpline* spline, int32_t axis);
    // Moves the spline's origin to the centre of its bounds, its control points staying where they are.
    static void centerPivot(Game::BendySpline* spline);
    // Scales the control points' offsets from center by growByPercent (a group scales every member).
    static void Grow(Game::BendySplineBase* spline, Vector3 center, float growByPercent);
    // Rotates the list so that the point comes first.
    static void setFirstCP(Game::BendySplineSegment* newStartCP);
    static void FlipSpline(Game::BendySpline* spline);
    // Moves firstCP and the points after it into a new spline named after the old one with "_parted".
    static Game::BendySpline* SplitSpline(Game::BendySplineSegment* firstCP);
    // Moves every point of sourceCP's spline behind destCP and destroys the emptied spline.
    static void JoinSpline(Game::BendySplineSegment* sourceCP, Game::BendySplineSegment* destCP);
    // Places Bezier handles on the curve the points would have with the interpolation, offset along each side.
    static void InterpolateBezierHandles(Game::BendyInterpolation interpolation, float offset, bool freeMoveHandles,
                                         ScriptRuntime::ArrayOf<Game::BendySplineSegment*>* controlPoints);
    static Vector3 FixNaN(Vector3 v);
};

}
