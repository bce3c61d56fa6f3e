#include <gtest/gtest.h>

#include "Runtime/Core/SetNodePool.h"
#include "Runtime/Utilities/FixedBlockPool.h"

// The key sets share one pool, made and registered once; a set's nodes come from its blocks and go back to them,
// so a set filled and emptied again, and a second set after it, take no further bubbles.
TEST(SetNodePool, KeySetsTakeTheirNodesFromOnePool)
{
    FixedBlockPool& pool = GetSetNodePool();
    EXPECT_EQ(&GetSetNodePool(), &pool);
    EXPECT_EQ(pool.GetBubbleSize(), 32768);
    KeySet set = MakeKeySet();
    for (int32_t key = 0; key < 500; ++key)
        set.insert(key * 7);
    const size_t bubbles = pool.GetBubbleCount();
    EXPECT_GE(bubbles, 1u);
    set.erase(7);
    EXPECT_EQ(set.count(7), 0u);
    set.clear();
    KeySet other = MakeKeySet();
    for (int32_t key = 0; key < 500; ++key)
        other.insert(-key);
    EXPECT_EQ(pool.GetBubbleCount(), bubbles);
    EXPECT_EQ(*other.begin(), -499);
}
