#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The hero's states, shared by his class and his face (GrumHero.h).

namespace Game
{

#define GRUM_ENUM_eGrumState(ENTRY) \
    ENTRY(Stopped, 0) \
    ENTRY(Running, 1) \
    ENTRY(SkateboardStart, 2) \
    ENTRY(Skateboard, 3) \
    ENTRY(SkateboardEnd, 4) \
    ENTRY(Tricks, 5) \
    ENTRY(Boss, 6) \
    ENTRY(Damaged, 7) \
    ENTRY(Animation, 8)
enum class eGrumState : int32_t
{
    GRUM_ENUM_eGrumState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eGrumState);

#define GRUM_ENUM_eDamageState(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Generic, 1) \
    ENTRY(Trample, 2) \
    ENTRY(Splat, 3)
enum class eDamageState : int32_t
{
    GRUM_ENUM_eDamageState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eDamageState);

#define GRUM_ENUM_eControlState(ENTRY) \
    ENTRY(Off, 0) \
    ENTRY(Normal, 1) \
    ENTRY(Invert, 2)
enum class eControlState : int32_t
{
    GRUM_ENUM_eControlState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eControlState);

#define GRUM_ENUM_eBoostState(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(StartBoost, 1) \
    ENTRY(RocketBoost, 2)
enum class eBoostState : int32_t
{
    GRUM_ENUM_eBoostState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eBoostState);

// The first part of every animation clip name of the hero.
#define GRUM_ENUM_eAnimationPrefix(ENTRY) \
    ENTRY(Board, 0) \
    ENTRY(Grind, 1) \
    ENTRY(OnFoot, 2) \
    ENTRY(RailOnFoot, 3) \
    ENTRY(Sliding, 4) \
    ENTRY(Wingsuit, 5) \
    ENTRY(Outfits, 6) \
    ENTRY(SpringBoots, 7) \
    ENTRY(Magazine, 8)
enum class eAnimationPrefix : int32_t
{
    GRUM_ENUM_eAnimationPrefix(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eAnimationPrefix);

}
