/*
 * Drives the registry's free functions through one sequence of adding, colliding and removing
 * records, reading each result back by lookup and by a count taken relative to the start, since
 * the records are shared beyond this test.
 */
#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A key recorded twice is an error that keeps the first record; untracking removes it, key 0 is ignored.
TEST(OutsideAllocationRegistry, TrackDuplicateAndUntrack)
{
    const uintptr_t key = 0x7e570001;
    const size_t before = GetOutsideAllocationCount();
    TrackOutsideAllocation(key, 256, 0, "Tex.cpp", 10);
    OutsideAllocation r{};
    ASSERT_TRUE(FindOutsideAllocation(key, r));
    // Owner 0 was passed, so the record falls back to its own key; key + 1 below passes 5 and
    // keeps 5.
    EXPECT_EQ(r.owner, key);
    EXPECT_EQ(r.size, 256u);

    std::string console;
    {
        LogCapture log;
        TrackOutsideAllocation(key, 512, 99, "Mesh.cpp", 20);
        console = log.Console();
    }
    EXPECT_NE(console.find("already registered @ Tex.cpp:l10 size 256; now calling from Mesh.cpp:l20 size 512?"),
              std::string::npos);
    EXPECT_NE(console.find("Line: 1151"), std::string::npos);
    ASSERT_TRUE(FindOutsideAllocation(key, r));
    EXPECT_EQ(r.size, 256u);
    EXPECT_STREQ(r.file, "Tex.cpp");

    TrackOutsideAllocation(key + 1, 8, 5, "", 0);
    ASSERT_TRUE(FindOutsideAllocation(key + 1, r));
    EXPECT_EQ(r.owner, 5u);
    EXPECT_EQ(GetOutsideAllocationCount(), before + 2);
    UntrackOutsideAllocation(0);
    UntrackOutsideAllocation(key);
    UntrackOutsideAllocation(key + 1);
    // Never tracked, so removing it must leave the count alone: before + 2 less two real removals
    // gives before.
    UntrackOutsideAllocation(key + 2);
    EXPECT_FALSE(FindOutsideAllocation(key, r));
    EXPECT_EQ(GetOutsideAllocationCount(), before);
}
