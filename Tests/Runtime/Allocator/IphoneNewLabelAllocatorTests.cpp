#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Its blocks are plain system blocks, but only the ones it handed out count as its own.
TEST(IphoneNewLabelAllocator, OwnsOnlyWhatItHandedOut)
{
    IphoneNewLabelAllocator a;
    EXPECT_STREQ(a.GetName(), "IOS new_delete");
    void* mine = a.Allocate(40, 16);
    void* sys = malloc(40);
    EXPECT_TRUE(a.Contains(mine));
    EXPECT_FALSE(a.Contains(sys));
    EXPECT_GE(a.SizeOfAllocation(mine), 40u);
    a.Deallocate(mine);
    EXPECT_FALSE(a.Contains(mine));
    free(sys);
    EXPECT_EQ(a.GetUsedBytes(), 0u);
}

// Reallocation keeps the data and the ownership record follows the block.
TEST(IphoneNewLabelAllocator, ReallocateFollowsTheBlock)
{
    IphoneNewLabelAllocator a;
    for (size_t align : {size_t(16), size_t(64)})
    {
        char* p = static_cast<char*>(a.Allocate(16, align));
        strcpy(p, "abc");
        char* q = static_cast<char*>(a.Reallocate(p, 1 << 20, align));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % align, 0u);
        EXPECT_STREQ(q, "abc");
        EXPECT_TRUE(a.Contains(q));
        if (q != p)
        {
            EXPECT_FALSE(a.Contains(p));
        }
        a.Deallocate(q);
    }
}

// A freed block goes back to its thread for a later request of its class, so it must have room for any of them.
TEST(IphoneNewLabelAllocator, KeptBlocksFitTheirClass)
{
    IphoneNewLabelAllocator a;
    for (size_t size : {size_t(1), size_t(24), size_t(25), size_t(100), size_t(1031), size_t(1032), size_t(1033)})
    {
        void* p = a.Allocate(size, 16);
        ASSERT_NE(p, nullptr);
        a.Deallocate(p);
        for (size_t again = size; again < size + 16; ++again)
        {
            void* q = a.Allocate(again, 16);
            EXPECT_GE(a.SizeOfAllocation(q), again) << size;
            EXPECT_TRUE(a.Contains(q));
            a.Deallocate(q);
        }
    }
    a.ThreadCleanup();
}
