/*
 * Lets C++ code ask any script object that implements the interface for a pickup's inventory
 * value.
 */
#include "Game/Track/Objects/IPickupInventory.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace Game
{

float IPickupInventory::GetInventoryValue(ePickups pType)
{
    // The name and the argument count must match the abstract method registered below.
    SCRIPT_INTERFACE_CALL(float, "GetInventoryValue", 1, pType);
}

}

SCRIPT_DEFINE_INTERFACE(Game::IPickupInventory, "", "IPickupInventory", Game::GetScriptImage)
{
    builder.AbstractMethod<float(Game::ePickups)>("GetInventoryValue");
}
