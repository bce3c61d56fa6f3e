#pragma once

#include "Game/Track/Pieces/TrackRefBase.h"

namespace Game
{

// The reference of a fixed-shape piece.
class StaticTrackRef : public TrackRefBase
{
    SCRIPT_CLASS(StaticTrackRef)
public:
    // Degrees: the step to which every connection's alignment heading must be aligned.
    static constexpr float AngleIncrement = 45.0f;

    StaticTrackRef() {}

    // A new reference named "StaticTrackRef" and its number.
    static void Create();
};

}
