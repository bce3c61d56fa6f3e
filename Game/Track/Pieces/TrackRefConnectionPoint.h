#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Game/Track/Pieces/TrackConnectionDirection.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One input or output of a track reference: the control points of its alignment spline and lanes that meet
// there, and the point of the next piece it is joined to.

namespace Game
{

class BendySplineSegment;
class TrackRefBase;
class TrackRefSpline;

class TrackRefConnectionPoint : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackRefConnectionPoint)
public:
    using SegmentList = System::Collections::Generic::List<BendySplineSegment*>;
    using SplineList = System::Collections::Generic::List<TrackRefSpline*>;

    TrackRefConnectionPoint();

    void Setup(TrackRefBase* pOwner, TrackConnectionDirection dir, int32_t pConnectionId);
    // "Input" or "Output", a blank and the connection id.
    void UpdateName();
    int32_t get_laneCount();
    bool HasConnection();
    // Null for a missing control point; a control point on another kind of spline is an invalid cast.
    TrackRefSpline* GetAlignment();
    TrackRefSpline* GetLane(int32_t index);
    // The owning reference when asked to restrict and it is a live instance; null (no limit) otherwise.
    TrackRefBase* RestrictToOwnerArgument(bool restrictToThisTrack);
    void FindConnectedAlignmentSplines(SplineList*& foundSplines, bool restrictToThisTrack);
    void FindConnectedLaneSplines(SplineList*& foundSplines, bool restrictToThisTrack);
    // Joins this output to the input, each freed from any earlier partner first; control points pairwise.
    void ConnectTo(TrackRefConnectionPoint* input, SyncMode syncMode, HeadingMode headingMode);
    // On either side separates both; the joins are removed from the output's control points.
    void Disconnect();
    // An output and an input with the same non-zero lane count and neighbouring-lane spacings within 0.005.
    static bool AreConnectionsSymetrical(TrackRefConnectionPoint* output, TrackRefConnectionPoint* input);
    // Each end control point takes its spline's orientation at the start (an input) or the end (an output).
    void OrientEndCPsToCurve();
    static bool Approximately(float a, float b, float margin);

    int32_t connectionId = 0;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;
    // The control points of the alignment spline and of the lanes that meet here.
    BendySplineSegment* alignmentSplineCP = nullptr;
    SegmentList* laneCPs = nullptr;
    TrackRefConnectionPoint* other = nullptr;
    TrackRefBase* owner = nullptr;
};

}
