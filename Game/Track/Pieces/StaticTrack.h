#pragma once

#include "Game/Track/Pieces/TrackBase.h"

// A piece of fixed shape: its instance is an unchanged copy of its static reference at the piece's origin, and its
// connection poses are read from the reference through a matrix, built or not.

namespace Game
{

class StaticTrackRef;

class StaticTrack : public TrackBase
{
    SCRIPT_CLASS(StaticTrack)
public:
    StaticTrack() {}

    // A new "Static Track" object carrying an initialised piece.
    static StaticTrack* Create();
    StaticTrackRef* get_staticReference();
    StaticTrackRef* get_staticInstance();
    void AlignConnectedDynamicTracks();
    // Places a relative to aReference as b stands relative to bReference; the offset is applied unrotated.
    static void PositionARelativeToB(OrrinEngine::Transform* a, OrrinEngine::Transform* aReference,
                                     OrrinEngine::Transform* b, OrrinEngine::Transform* bReference);

    TrackRefBase* StaticBuildPassInstance();
    void StaticGetConnectionPosRot(TrackConnectionDirection dir, int32_t connId, Vector3& pos, Quaternion& rot);
    void StaticDrawGizmos(bool selected);
};

}
