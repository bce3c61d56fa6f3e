#pragma once

#include "Game/Splines/SplineTBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"

// A spline of a track reference, an alignment or a lane spline; which of the two it is, the connection points
// that name its control points say. Its owner is the reference it belongs to.

namespace Game
{

class TrackBase;
class TrackRefSpline;
struct IBendyBaked;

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

    // A new open spline object "TrackRefSpline" with control-point orientation and granularity 3.
    static TrackRefSpline* Create();
    // The same with the settings of a live spline copied onto it.
    static TrackRefSpline* Create(BendySpline* takeOptionsFrom);
    static TrackRefSpline* Create(TrackRefSpline* takeOptionsFrom);
    // Control points at the origin and 10 m ahead.
    static TrackRefSpline* CreateDefault();
    TrackRefBase* GetTrackReference() { return owner; }
    // The live piece of the instance the spline belongs to, or null.
    TrackBase* GetTrackInstance();
    // The piece's baked copy of this spline while it is part of a live instance; null otherwise.
    IBendyBaked* GetCachedFromTrack();
};

}
