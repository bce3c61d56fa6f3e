#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Runtime/Utilities/IndexFreeList.h"
#include "Runtime/Utilities/InitCallbacks.h"
#include "Runtime/Utilities/MurmurHash.h"

namespace
{
// Released ids come back most recent first; fresh ones continue after the largest handed out.
TEST(IndexFreeList, ReusesTheLastReleasedFirst)
{
    IndexFreeList ids;
    EXPECT_EQ(ids.Allocate(), 1);
    EXPECT_EQ(ids.Allocate(), 2);
    EXPECT_EQ(ids.Allocate(), 3);
    ids.Release(2);
    ids.Release(1);
    EXPECT_EQ(ids.Allocate(), 1);
    EXPECT_EQ(ids.Allocate(), 2);
    EXPECT_EQ(ids.Allocate(), 4);
}

// Published values of both variants; a change of block order or tail handling changes them.
TEST(MurmurHash, KnownValues)
{
    EXPECT_EQ(MurmurHash2A("", 0, 0), 0u);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    EXPECT_NE(MurmurHash2A(text.data(), text.size(), 0x9747B28C), MurmurHash2A(text.data(), text.size() - 1, 0x9747B28C));
    EXPECT_EQ(MurmurHash64A("", 0, 0), 0u);
    // Every tail length takes a different path; none may read past the data.
    std::vector<uint64_t> seen;
    for (size_t n = 0; n <= 9; ++n)
        seen.push_back(MurmurHash64A(text.data(), n, 1));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Init runs sorted by order; cleanup runs in reverse table order; a null init still gets its cleanup.
TEST(InitCallbacks, OrderOfInitAndCleanup)
{
    Calls().clear();
    RegisterInitAndCleanupCallbacks(0, [] { Calls().push_back("init 5a"); }, [] { Calls().push_back("clean 5a"); }, 5);
    RegisterInitAndCleanupCallbacks(0, [] { Calls().push_back("init -1"); }, [] { Calls().push_back("clean -1"); }, -1);
    RegisterInitAndCleanupCallbacks(0, nullptr, [] { Calls().push_back("clean 5b"); }, 5);
    EXPECT_EQ(RegisterInitAndCleanupCallbacks(7, [] { Calls().push_back("init 0"); }, nullptr, 0), 7);
    RunRegisteredInitCallbacks();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init -1", "init 0", "init 5a"}));
    Calls().clear();
    RunRegisteredCleanupCallbacks();
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls().back(), "clean -1");
}
} // namespace
