/*
 * Registers the two coin jump data classes with the script runtime as public, serializable types,
 * so that their fields can be filled from authored data.
 */
#include "Game/Track/Objects/CoinJumpUpgrade.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

SCRIPT_DEFINE_CLASS_FLAGS(Game::CoinJumpPickup, System::Object, "", "CoinJumpPickup", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_PickupPath);
    SCRIPT_FIELD(m_PickupWeight);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::CoinJumpUpgrade, System::Object, "", "CoinJumpUpgrade", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    // Each element is a CoinJumpPickup, which pairs one path with its weight.
    SCRIPT_FIELD(m_Pickups);
}
