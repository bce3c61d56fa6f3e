#pragma once

#include <cstdint>

#include "Runtime/GfxThreaded/GfxCommandTable.h"

// The commands of the threaded graphics device's stream, each a 32-bit number followed by its payload, named
// after the rows of GfxCommandTable.h. A number no row names has no reader: the worker reports it as unhandled.
enum class GfxCommand : int32_t
{
#define GFX_COMMAND_ENUM_ROW(number, name, payload, write, run) name = number,
    GFX_COMMAND_TABLE(GFX_COMMAND_ENUM_ROW)
#undef GFX_COMMAND_ENUM_ROW
};

// What a command's payload holds, the table's third column.
enum class GfxPayload
{
    Values,
    Pointers,
};

// Whether a command's payload holds a pointer the reader follows: such a command means nothing to a reader in
// another process.
constexpr bool GfxCommandCarriesPointers(int32_t id)
{
    switch (id)
    {
#define GFX_COMMAND_PAYLOAD_ROW(number, name, payload, write, run)                                                     \
    case number:                                                                                                       \
        return GfxPayload::payload == GfxPayload::Pointers;
        GFX_COMMAND_TABLE(GFX_COMMAND_PAYLOAD_ROW)
#undef GFX_COMMAND_PAYLOAD_ROW
    default: return false;
    }
}

// The first and the last number of the table: the worker counts the commands it executes by number between them.
constexpr int32_t GfxCommandNumberBound(bool first)
{
    constexpr int32_t numbers[] = {
#define GFX_COMMAND_NUMBER_ROW(number, name, payload, write, run) number,
        GFX_COMMAND_TABLE(GFX_COMMAND_NUMBER_ROW)
#undef GFX_COMMAND_NUMBER_ROW
    };
    int32_t bound = numbers[0];
    for (int32_t number : numbers)
        bound = first ? (number < bound ? number : bound) : (number > bound ? number : bound);
    return bound;
}
constexpr int32_t kGfxCommandFirst = GfxCommandNumberBound(true);
constexpr int32_t kGfxCommandLast = GfxCommandNumberBound(false);
