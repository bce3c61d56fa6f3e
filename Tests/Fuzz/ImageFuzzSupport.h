#pragma once

// What the image fuzz targets share: quiet logging and the input copied into a block of exactly its size, so a
// read past the data lands outside any allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/Utilities/Logging.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace ImageFuzzSupport
{
// Bad input logs on every run; the image readers need no engine classes.
inline void Quiet()
{
    static const bool done = (SetLogPrintHook(&FuzzSupport::SilentPrint), true);
    (void)done;
}

inline std::vector<uint8_t> Exact(const uint8_t* data, size_t size)
{
    return std::vector<uint8_t>(data, data + size);
}

// A broken invariant is a finding: stop so the fuzzer keeps the input.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}
}
