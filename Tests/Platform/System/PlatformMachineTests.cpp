#include "Platform/System/PlatformMachine.h"

#include <gtest/gtest.h>

#include <string>

// Guards the memory fallback: only the free, active, inactive and unevictable counts are summed (the
// "Active(anon)" breakdowns and totals would count pages twice), and a text without them gives nothing.
TEST(PlatformMachineTest, MemoryFromPageCountsSumsTheFourKinds)
{
    const std::string meminfo = "MemTotal:       16000 kB\n"
                                "MemFree:         1000 kB\n"
                                "Buffers:          200 kB\n"
                                "Active:          3000 kB\n"
                                "Inactive:        2000 kB\n"
                                "Active(anon):    1500 kB\n"
                                "Unevictable:       24 kB\n"
                                "Mlocked:           24 kB\n";
    EXPECT_EQ(PlatformMemoryFromPageCounts(meminfo), uint64_t(1000 + 3000 + 2000 + 24) * 1024);
    EXPECT_EQ(PlatformMemoryFromPageCounts("garbage\n: 12\n"), 0u);
    EXPECT_GT(PlatformPhysicalMemoryBytes(), 0u);
}
