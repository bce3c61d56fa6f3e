#pragma once

#include "Game/Track/Pieces/TrackConnectionDirection.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

// One input or output of a live track piece. It carries no geometry of its own: position and splines come from
// the reference point of the same direction and number on the piece's built instance.

namespace Game
{

class TrackBase;
class TrackRefConnectionPoint;
class TrackRefSpline;

class TrackConnectionPoint : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackConnectionPoint)
public:
    TrackConnectionPoint() {}

    void Setup(TrackBase* pParentTrack, TrackConnectionDirection pDirection, int32_t pConnectionId);
    void SetConnectionId(int32_t id);
    // "Input" or "Output", a blank and the number.
    void UpdateName();
    int32_t get_connectionId() { return _connectionId; }

    // Both ends; Disconnect on either end frees both.
    void ConnectTo(TrackConnectionPoint* pOther);
    void Disconnect();
    bool HasConnection();

    // These need the piece's built instance.
    TrackRefConnectionPoint* GetRefConnectionPoint();
    int32_t get_laneCount();
    TrackRefSpline* GetLaneSpline(int32_t laneIndex);
    TrackRefSpline* GetAlignSplineSpline();
    void UpdatePosition();

    TrackBase* parentTrack = nullptr;
    int32_t _connectionId = 0;
    TrackConnectionPoint* other = nullptr;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;
};

}
