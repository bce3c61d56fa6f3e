/*
 * Registers the ePickups enum for scripts and turns a kind into its name, both from the header's
 * one entry list.
 */
#include "Game/Shared/PickupTypes.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, ePickups, "", "ePickups", Game::GetScriptImage, GRUM_ENUM_ePickups)

namespace Game
{

const char* PickupKindName(ePickups kind)
{
#define GRUM_PICKUP_KIND_NAME(name, value) #name,
    static const char* const kNames[] = {GRUM_ENUM_ePickups(GRUM_PICKUP_KIND_NAME)};
#undef GRUM_PICKUP_KIND_NAME
    const int32_t index = int32_t(kind);
    // The upper bound is inclusive because _END, value 20, has a name too. Indexing by value works
    // only while the values run from 0 without gaps.
    return index >= 0 && index <= kPickupKindCount ? kNames[index] : "";
}

}
