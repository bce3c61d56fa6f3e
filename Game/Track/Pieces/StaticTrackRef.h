#pragma once

#include "Game/Track/Pieces/TrackRefBase.h"

namespace Game
{

// The reference of a fixed-shape piece. It joins only dynamic references by type, but its outputs fit any
// symmetrical input; every end of its alignment must be turned in whole steps of AngleIncrement.
class StaticTrackRef : public TrackRefBase
{
    SCRIPT_CLASS(StaticTrackRef)
public:
    // Degrees: the step to which every connection's alignment heading must be aligned.
    static constexpr float AngleIncrement = 45.0f;
    // Degrees a heading may lie either side of a step.
    static constexpr double kHeadingTolerance = 0.0001;

    StaticTrackRef() {}

    // A new reference named "StaticTrackRef" and its number.
    static void Create();
    // Whether a heading in degrees lies within the tolerance of a whole step, on either side.
    static bool IsHeadingOnIncrement(float headingDegrees);

    void StaticStart() { BaseStart(); }
    bool StaticCanConnectOutputTo(int32_t outputId, TrackRefBase* target, int32_t targetInputId);
    bool StaticCanConnectTo(TrackRefBase* target);
    bool StaticCanConnectToType(TrackRefBase* target);
    TrackBase* StaticCreateTrackPiece();
    bool StaticValidateSetupForReference(bool logErrors);
};

}
