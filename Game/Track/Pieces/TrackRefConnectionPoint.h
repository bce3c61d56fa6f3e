#pragma once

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

class TrackRefConnectionPoint : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackRefConnectionPoint)
public:
    TrackRefConnectionPoint();

    void Setup(TrackRefBase* pOwner, TrackConnectionDirection dir, int32_t pConnectionId);
    // "Input" or "Output", a blank and the connection id.
    void UpdateName();
    int32_t get_laneCount();
    bool HasConnection();

    int32_t connectionId = 0;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;
    // The control points of the alignment spline and of the lanes that meet here.
    BendySplineSegment* alignmentSplineCP = nullptr;
    System::Collections::Generic::List<BendySplineSegment*>* laneCPs = nullptr;
    TrackRefConnectionPoint* other = nullptr;
    TrackRefBase* owner = nullptr;
};

}
