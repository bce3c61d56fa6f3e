#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <cstdint>

namespace OrrinEngine
{

// One entry of the download cache's index: the cache's name, the bytes it takes and when it expires (seconds
// since 1970). The engine keeps the class of the record for the index arrays it hands to scripts.
// Holds a script string: lives on the collector's heap (in arrays or script objects), never only in native memory.
struct CacheIndex
{
    ScriptRuntime::Ref<System::String> name = nullptr;
    int32_t bytesUsed = 0;
    int32_t expires = 0;
};

SCRIPT_STRUCT(CacheIndex);

}
