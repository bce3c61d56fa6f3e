#pragma once

#include "Game/Splines/SplineTBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"

// A spline of a track reference, an alignment or a lane spline; which of the two it is, the connection points
// that name its control points say. Its owner is the reference it belongs to.

namespace Game
{

class TrackRefSpline;

template <>
struct SplineTBaseInstances<TrackRefBase>
{
    template <class B>
    static void Define(B& builder)
    {
        builder.template GenericInstance<&B::Self::template FindAllConnectedSplines<TrackRefSpline>, TrackRefSpline>(
            "FindAllConnectedSplines");
    }
};

class TrackRefSpline : public SplineTBase<TrackRefBase>
{
    SCRIPT_CLASS(TrackRefSpline)
public:
    TrackRefSpline() {}
};

}
