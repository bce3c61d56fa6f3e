#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// How a reference of length L fills a target stretch of length T (the script's DeformToSpline.Mode).

namespace Game
{

#define GRUM_ENUM_DeformFillMode(ENTRY) \
    ENTRY(RepeatAndScale, 0) \
    ENTRY(OnceNoScale, 1) \
    ENTRY(ScaleToFill, 2) \
    ENTRY(RepeatNoScale, 3)
enum class DeformFillMode : int32_t
{
    GRUM_ENUM_DeformFillMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DeformFillMode);

}
