#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

// The player's stock of a pickup kind, which spaces that kind's appearances on the track.
struct IPickupInventory
{
    SCRIPT_INTERFACE(IPickupInventory)
    float GetInventoryValue(ePickups pType);
};

}
