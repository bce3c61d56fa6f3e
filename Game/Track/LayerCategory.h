/*
 * Defines the track layer categories as bit flags. One entry list produces both the enum and its
 * script registration, so the two cannot drift apart.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The categories a track layer carries; queries require and exclude them by bits.

namespace Game
{

// Each entry except None needs a bit of its own, or combined values become ambiguous.
#define GRUM_ENUM_LayerCategory(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(DuckJump, 1) \
    ENTRY(Grind, 2) \
    ENTRY(Trains, 4) \
    ENTRY(SetPiece, 8) \
    ENTRY(Chicanes, 16) \
    ENTRY(TrackSpacer, 65536) \
    ENTRY(ManuallyAdded, 262144) \
    ENTRY(Tutorial, 524288) \
    ENTRY(StartingTrack, 1048576)
enum class LayerCategory : int32_t
{
    GRUM_ENUM_LayerCategory(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LayerCategory);

// DuckJump | Grind gives 3, a valid value without a named entry.
constexpr LayerCategory operator|(LayerCategory a, LayerCategory b)
{
    return static_cast<LayerCategory>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}
