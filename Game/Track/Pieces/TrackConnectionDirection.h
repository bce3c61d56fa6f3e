#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

namespace Game
{

// Which list of a piece a connection point stands in; a pick by direction takes the outputs only for Output.
#define GRUM_ENUM_TrackConnectionDirection(ENTRY) \
    ENTRY(Input, 0) \
    ENTRY(Output, 1)
enum class TrackConnectionDirection : int32_t
{
    GRUM_ENUM_TrackConnectionDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TrackConnectionDirection);

}
