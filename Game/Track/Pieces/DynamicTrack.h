#pragma once

#include "Game/Track/Pieces/TrackBase.h"

// A piece whose shape is its path: building it bends the reference's alignment and lane splines along the path,
// so whatever runs on them follows the bend. Two flexible paths that meet share one join point; a path snaps its
// ends onto neighbouring fixed pieces. In static mode its splines count as fixed.

namespace Game
{

class DynamicTrackRef;
class DynamicTrackSpline;
class StaticTrack;

class DynamicTrack : public TrackBase
{
    SCRIPT_CLASS(DynamicTrack)
public:
    using DynamicTrackList = System::Collections::Generic::List<DynamicTrack*>;

    DynamicTrack() {}

    // A new "Dynamic Track" object carrying an initialised piece.
    static DynamicTrack* Create();

    bool get_staticMode() { return _staticMode; }
    // Going static drops the instance; either way the piece is unjoined.
    void set_staticMode(bool value);
    DynamicTrackRef* get_dynReference();
    DynamicTrackRef* get_dynInstance();
    using TrackBase::DisconnectInput;
    using TrackBase::DisconnectOutput;
    void DisconnectInput() { TrackBase::DisconnectInput(0); }
    void DisconnectOutput() { TrackBase::DisconnectOutput(0); }
    TrackBase* GetNextTrack();
    TrackBase* GetPrevTrack();
    DynamicTrack* GetNextAsDynamicTrack();
    DynamicTrack* GetPrevAsDynamicTrack();
    StaticTrack* GetNextAsStaticTrack();
    StaticTrack* GetPrevAsStaticTrack();
    // Eases the path's ends into the poses of fixed neighbours.
    void AlignDynamicPaths();
    DynamicTrack* FindRootDynamicTrack() { return FindRootDynamicTrack(this); }
    // The first dynamic piece of the run of them before this one; caller itself on a closed loop.
    DynamicTrack* FindRootDynamicTrack(DynamicTrack* caller);
    DynamicTrackList* FindDynamicTrackChain();

    // The replaced parts of the piece protocol.
    void DynamicCaptureSplineLocalCache();
    BendySpline* DynamicFindSpline(System::String* name);
    void DynamicInitialize();
    void DynamicGetConnectionPosRot(TrackConnectionDirection dir, int32_t connId, Vector3& pos, Quaternion& rot);
    TrackRefBase* DynamicBuildPassInstance();
    void DynamicSetInstance(TrackRefBase* newInstance);
    bool DynamicAreSplinesFlexible() { return !_staticMode; }
    void DynamicDisconnectOutput(int32_t outputId);
    void DynamicConnectOutput(int32_t outputId, TrackBase* target, int32_t targetInputId);
    void DynamicSetSplineAutoRefresh(bool autoRefresh);
    void DynamicDrawGizmos(bool selected);

    DynamicTrackSpline* dynamicPath = nullptr;
    float staticAlignDistanceIn = 30.0f;
    float staticAlignDistanceOut = 30.0f;
    bool _staticMode = false;
    bool alwaysShowMaxWidthSplines = false;

private:
    TrackBase* NeighbourThrough(TrackConnectionDirection direction);
    // The pose of a fixed neighbour's point joined to this piece's point of that direction; false when there is
    // no fixed neighbour there.
    bool FixedNeighbourPose(TrackConnectionDirection direction, Vector3& pos, Quaternion& rot);
};

}
