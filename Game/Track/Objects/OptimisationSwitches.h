#pragma once

#include "Game/Shared/FaceSlot.h"

// The switches of the developer's optimisation tool that the track's objects follow. The face is there while the
// tool is (Game/Shared/FaceSlot.h); without it the objects keep the state they were authored with.

namespace Game
{

class IOptimisationSwitches
{
public:
    // The particle effects of the level are shown.
    virtual bool GlobalParticles() = 0;

protected:
    ~IOptimisationSwitches() = default;
};

inline IOptimisationSwitches* GetOptimisationSwitches()
{
    return FaceSlot<IOptimisationSwitches>::Get();
}

}
