#pragma once

#include <cstdint>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"

// A package of inputs "tint" (UID 1, four floats, green), "$outputsize" (UID 2, log2 of the size) and "cells"
// (UID 3); outputs 10 (the tint everywhere) and 11 (a checker of red and the tint, "cells" per side).
inline std::vector<uint8_t> SampleProcKitAssembly(uint32_t log2Size = 2)
{
    const ProcKitAssemblyInput inputs[] = {
        {1, 4, {0.0f, 1.0f, 0.0f, 1.0f}, "tint"},
        {2, 2, {float(log2Size), float(log2Size), 0, 0}, "$outputsize"},
        {3, 1, {2, 0, 0, 0}, "cells"},
    };
    const ProcKitAssemblyOutput outputs[] = {
        {10, 3, 3, 0, {{1, {}}, {0, {}}, {0, {}}}},
        {11, 3, 3, 1, {{0, {1, 0, 0, 1}}, {1, {}}, {3, {}}}},
    };
    std::vector<uint8_t> bytes(ProcKitWriteAssembly(inputs, 3, outputs, 2, nullptr, 0));
    ProcKitWriteAssembly(inputs, 3, outputs, 2, bytes.data(), uint32_t(bytes.size()));
    return bytes;
}
