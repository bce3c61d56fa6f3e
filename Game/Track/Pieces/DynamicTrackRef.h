#pragma once

#include "Game/Track/Pieces/TrackRefBase.h"

namespace Game
{

// The reference of a piece whose splines are bent along a path when it is built.
class DynamicTrackRef : public TrackRefBase
{
    SCRIPT_CLASS(DynamicTrackRef)
public:
    DynamicTrackRef() {}

    // A new reference named "DynamicTrackRef" and its number.
    static void Create();

    // A static reference may be joined to this one only when it is set.
    bool canRepeat = false;
};

}
