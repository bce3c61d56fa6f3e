#include "Runtime/Allocator/PageBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
const void* At(uintptr_t a) { return reinterpret_cast<const void*>(a); }
} // namespace

// Bits are per 16-byte granule anywhere in the 64-bit address space, including the top half.
TEST(PageBitmap, CoversTheWholeAddressSpace)
{
    PageBitmap bitmap;
    const uintptr_t addresses[] = {0x10, 0x7fffffffeff0, 0x55550000a000, 0xffff800000001230, 0xfffffffffffffff0,
                                   0x0000100000000000};
    for (uintptr_t a : addresses)
        EXPECT_TRUE(bitmap.Set(At(a)));
    for (uintptr_t a : addresses)
    {
        EXPECT_TRUE(bitmap.Test(At(a))) << std::hex << a;
        EXPECT_FALSE(bitmap.Test(At(a ^ 0x10))) << std::hex << a;
        // Same bits below 32, other high bits: must not alias.
        EXPECT_FALSE(bitmap.Test(At(a ^ (uintptr_t(1) << 40)))) << std::hex << a;
    }
    for (uintptr_t a : addresses)
        bitmap.Clear(At(a));
    for (uintptr_t a : addresses)
        EXPECT_FALSE(bitmap.Test(At(a)));
}

// Leaves are freed when their last bit clears, so the overhead returns to the tables above them.
TEST(PageBitmap, EmptyLeavesAreFreed)
{
    PageBitmap bitmap;
    bitmap.Set(At(0x10000));
    const size_t oneLeaf = bitmap.GetOverheadBytes();
    for (uintptr_t a = 0x10000; a < 0x10000 + 64 * 1024; a += 16)
        bitmap.Set(At(a));
    EXPECT_EQ(bitmap.GetOverheadBytes(), oneLeaf);
    bitmap.Set(At(0x10000 + 64 * 1024));
    const size_t twoLeaves = bitmap.GetOverheadBytes();
    EXPECT_GT(twoLeaves, oneLeaf);
    bitmap.Clear(At(0x10000 + 64 * 1024));
    EXPECT_EQ(bitmap.GetOverheadBytes(), oneLeaf);
    // Clearing twice or clearing what was never set changes nothing.
    bitmap.Clear(At(0x10000 + 64 * 1024));
    bitmap.Clear(At(0x123456789ab0));
    EXPECT_EQ(bitmap.GetOverheadBytes(), oneLeaf);
    bitmap.Release();
    EXPECT_EQ(bitmap.GetOverheadBytes(), 0u);
    EXPECT_FALSE(bitmap.Test(At(0x10000)));
}

// A record names one granule of its 32-byte cell and carries its tag; the cell's other granule, other cells and
// addresses beyond the map are not owned.
TEST(ConcurrentOwnershipMap, RecordsBlockStartsWithTheirTags)
{
    ConcurrentOwnershipMap map;
    const uintptr_t addresses[] = {0x10, 0x7fffffffeff0, 0x55550000a000, 0x0000100000000020};
    for (int tag : {0, 1, ConcurrentOwnershipMap::kMaxTag})
        for (uintptr_t a : addresses)
        {
            ASSERT_TRUE(map.Set(At(a), tag));
            EXPECT_TRUE(map.Test(At(a))) << std::hex << a;
            EXPECT_FALSE(map.Test(At(a ^ 0x10))) << std::hex << a;
            EXPECT_FALSE(map.Test(At(a + 32))) << std::hex << a;
            EXPECT_EQ(map.TestAndClear(At(a ^ 0x10)), -1);
            EXPECT_EQ(map.TestAndClear(At(a)), tag) << std::hex << a;
            EXPECT_EQ(map.TestAndClear(At(a)), -1);
            EXPECT_FALSE(map.Test(At(a)));
        }
    EXPECT_FALSE(map.Set(At(0xffff800000001230)));
    EXPECT_FALSE(map.Test(At(0xffff800000001230)));
    EXPECT_EQ(map.TestAndClear(At(uintptr_t(1) << 48)), -1);
}

TEST(ConcurrentOwnershipMap, ReleaseForgetsEveryRecord)
{
    ConcurrentOwnershipMap map;
    EXPECT_EQ(map.GetOverheadBytes(), 0u);
    map.Set(At(0x10000));
    map.Set(At(0x7f0000000000));
    EXPECT_GT(map.GetOverheadBytes(), 0u);
    map.Release();
    EXPECT_EQ(map.GetOverheadBytes(), 0u);
    EXPECT_FALSE(map.Test(At(0x10000)));
    EXPECT_TRUE(map.Set(At(0x10000), 5));
    EXPECT_EQ(map.TestAndClear(At(0x10000)), 5);
}
