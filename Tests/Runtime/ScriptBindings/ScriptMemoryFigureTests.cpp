#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/ScriptBindings/ScriptApiBindings.h"

// The profiler's 32-bit totals saturate instead of wrapping: 5 GiB used to read as 1 GiB.
TEST(ScriptMemoryFigureTest, TotalsSaturateAtTheTopOf32Bits)
{
    const struct
    {
        uint64_t bytes;
        uint32_t figure;
    } cases[] = {
        {0, 0},
        {123456789, 123456789},
        {UINT32_MAX, UINT32_MAX},
        {uint64_t(UINT32_MAX) + 1, UINT32_MAX},
        {uint64_t(5) << 30, UINT32_MAX},
        {UINT64_MAX, UINT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptMemoryFigure(c.bytes), c.figure) << c.bytes;
}
