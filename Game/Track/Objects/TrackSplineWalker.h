#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector2.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
}

// Walking a distance along a lane of a track piece and on into the lanes it is joined to, for whatever travels
// the track on its own (walkers, trains); and a small mover that walks its own transform at a constant speed.

namespace Game
{

class TrackRefSpline;

class TrackSplineWalker : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackSplineWalker)
public:
    // A walk never crosses more connections than this in one call; a longer one stops with an error.
    static constexpr int32_t kMaxConnectionsPerWalk = 101;

    TrackSplineWalker() {}

    // Moves deltaDistance along spline from currentCurveDistance, across connected splines; forward crossings
    // enter the next spline at its start, backward ones at the connected control point. Gives the spline and
    // distance reached, and returns the part of the distance left over where the lanes end (0 when none).
    static float WalkSpline(TrackRefSpline* spline, float currentCurveDistance, float deltaDistance,
                            TrackRefSpline*& currentSpline, float& newCurveDistance);
    // The offset of two curves at curveTime (zero when both have no keys) and the tilt along their slope over
    // the next (or, near maxCurveTime, the last) 0.1 units.
    static void GetCurvePosRot(OrrinEngine::AnimationCurve* xCurve, OrrinEngine::AnimationCurve* yCurve,
                               float curveTime, float maxCurveTime, bool forwards, OrrinEngine::Vector2& pos,
                               OrrinEngine::Quaternion& rot);

    void Update();

    float speed = 0.0f;
    TrackRefSpline* startSpline = nullptr;
    float startDist = 0.0f;
    bool reset = false;
    TrackRefSpline* currentSpline = nullptr;
    float currentDist = 0.0f;
};

}
