/*
 * Defines the two flag enums from entry lists, so that the C++ values and the script registration
 * share one source, and adds the operators that combine and test categories.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// What kind of piece a track is for selection, and the optional behaviours it has.

namespace Game
{

// Each value is a single bit, so that categories can be combined in one number; a new entry needs
// an unused bit.
#define GRUM_ENUM_TrackCategory(ENTRY) \
    ENTRY(Start, 1) \
    ENTRY(Random, 2) \
    ENTRY(RandomBridge, 4) \
    ENTRY(ManuallyAdded, 512)
enum class TrackCategory : int32_t
{
    GRUM_ENUM_TrackCategory(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TrackCategory);

#define GRUM_ENUM_TrackFeatures(ENTRY) ENTRY(EnableMeshDeform, 2)
enum class TrackFeatures : int32_t
{
    GRUM_ENUM_TrackFeatures(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TrackFeatures);

constexpr TrackCategory operator|(TrackCategory a, TrackCategory b)
{
    return static_cast<TrackCategory>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// True when at least one bit is common: Start | RandomBridge is 5, which shares a bit with 4 but
// not with 2. Zero shares nothing.
constexpr bool SharesAnyFlag(TrackCategory a, TrackCategory b)
{
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

}
