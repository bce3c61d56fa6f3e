#pragma once

#include "Game/Track/Objects/TrackObjectModel.h"

// The model of a lane walker: a plain track object model, which the walker's view moves along the lane.

namespace Game
{

class LaneWalkerModel : public TrackObjectModel
{
    SCRIPT_CLASS(LaneWalkerModel)
public:
    LaneWalkerModel() {}

    void WalkerOnDrawGizmos() { DrawGizmos(false); }
    void WalkerOnDrawGizmosSelected() { DrawGizmos(true); }
};

}
