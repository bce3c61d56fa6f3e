#pragma once

#include "Game/Splines/SplineTBase.h"

// The path of a dynamic piece. It is refreshed only where the piece asks: its start leaves out the toolkit's
// start-time refresh.

namespace Game
{

class DynamicTrack;
class DynamicTrackSpline;

template <>
struct SplineTBaseInstances<DynamicTrack>
{
    template <class B>
    static void Define(B& builder)
    {
        builder.template GenericInstance<&B::Self::template FindAllConnectedSplines<DynamicTrackSpline>,
                                         DynamicTrackSpline>("FindAllConnectedSplines");
    }
};

class DynamicTrackSpline : public SplineTBase<DynamicTrack>
{
    SCRIPT_CLASS(DynamicTrackSpline)
public:
    DynamicTrackSpline() {}

    // A new spline object "DynamicTrackSpline"; the forms with a live spline copy its options onto it.
    static DynamicTrackSpline* Create();
    static DynamicTrackSpline* Create(BendySpline* takeOptionsFrom);
    static DynamicTrackSpline* Create(DynamicTrackSpline* takeOptionsFrom);
    // Open, oriented by its control points, from the origin to 10 m ahead.
    static DynamicTrackSpline* CreateDefault();

    void Start() {}
};

}
