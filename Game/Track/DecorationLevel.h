#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The quality level at which the track's layer matrices, requirements and track-object records are chosen.

namespace Game
{

#define GRUM_ENUM_DecorationLevel(ENTRY) \
    ENTRY(Fastest, 0) \
    ENTRY(Fast, 1) \
    ENTRY(Simple, 2) \
    ENTRY(Good, 3) \
    ENTRY(Beautiful, 4) \
    ENTRY(Fantastic, 5)
enum class DecorationLevel : int32_t
{
    GRUM_ENUM_DecorationLevel(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DecorationLevel);

}
