#pragma once

#include "Game/Track/Pieces/TrackRefBase.h"
#include "ScriptApi/Maths/Bounds.h"

namespace Game
{

// The reference of a piece whose splines are bent along a path when it is built. Its measurements read input 0
// (and output 0): a reference without them is a programming error.
class DynamicTrackRef : public TrackRefBase
{
    SCRIPT_CLASS(DynamicTrackRef)
public:
    DynamicTrackRef() {}

    // A new reference named "DynamicTrackRef" and its number.
    static void Create();

    float get_boundsMinZ();
    float get_boundsMaxZ();
    float get_boundsLengthZ() { return get_boundsMaxZ() - get_boundsMinZ(); }
    TrackRefSpline* get_alignmentSpline();
    int32_t get_laneCount();
    TrackRefSpline* GetLane(int32_t index);
    // -1 when the spline is none of input 0's lanes.
    int32_t FindLaneId(TrackRefSpline* spline);
    static void DrawBoundsLocal(OrrinEngine::Transform* t, OrrinEngine::Bounds b);
    static void DrawBoundsWorld(OrrinEngine::Bounds b);
    void OnDrawGizmosSelected() {}

    void DynamicStart() { BaseStart(); }
    bool DynamicCanConnectToType(TrackRefBase* target);
    void DynamicFinaliseForInstance(TrackBase* newOwner) { BaseFinaliseForInstance(newOwner); }
    bool DynamicValidateSetupForReference(bool logErrors);
    TrackBase* DynamicCreateTrackPiece();

    // A static reference may be joined to this one only when it is set.
    bool canRepeat = false;
};

}
