/*
 * Checks how PooledString shares its text: a common text is held without ownership, another is
 * counted and shared by its copies, and the count holds at its limit and across threads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/PooledString.h"

namespace
{
TEST(PooledString, CommonTextsAreSharedOthersCounted)
{
    PooledString common;
    common.Assign("TextMesh", kMemDefault);
    EXPECT_FALSE(common.IsOwned());
    EXPECT_STREQ(common.c_str(), "TextMesh");

    PooledString name;
    name.Assign("Mesh", kMemDefault);
    ASSERT_TRUE(name.IsOwned());
    EXPECT_EQ(name.GetReferenceCount(), 1);
    {
        PooledString copy(name);
        EXPECT_EQ(name.GetReferenceCount(), 2);
        // Equal addresses, not just equal text: the copy allocated nothing of its own.
        EXPECT_EQ(copy.c_str(), name.c_str());
    }
    EXPECT_EQ(name.GetReferenceCount(), 1);
    EXPECT_STREQ(PooledString().c_str(), "");
}

// The count has 16 bits: past 65,535 copies it used to wrap into the label and free the text under its users.
TEST(PooledString, ACountAtItsLimitStaysThere)
{
    PooledString name;
    name.Assign("Many Copies", kMemDefault);
    {
        std::vector<PooledString> copies(70000, name);
        EXPECT_EQ(name.GetReferenceCount(), 0xFFFF);
    }
    // 70,000 copies and the name itself exceed 65,535, so the true number is lost; releases no
    // longer lower the count, and the text stays alive.
    EXPECT_EQ(name.GetReferenceCount(), 0xFFFF);
    EXPECT_STREQ(name.c_str(), "Many Copies");
}

// Copies are released on any thread.
TEST(PooledString, CountsStayExactAcrossThreads)
{
    PooledString name;
    name.Assign("Shared Name", kMemDefault);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&name]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    PooledString copy(name);
                    PooledString another(copy);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // Each thread holds at most two copies at a time, so the count peaks at 9, far from the limit,
    // and one lost update would show here.
    EXPECT_EQ(name.GetReferenceCount(), 1);
}
} // namespace
