#include "Runtime/Allocator/LowLevelAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

// A heap's pool freed on one thread and made again on another must get the same warm memory back: the system
// allocator would hand the second thread fresh pages from an arena of its own.
TEST(LowLevelAllocator, LargeBlockFreedOnOneThreadIsReusedOnAnother)
{
    const size_t size = 1024 * 1024 + 48;
    void* first = LowLevelAllocator::Malloc(size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0x5a, size);
    LowLevelAllocator::Free(first);

    void* second = nullptr;
    std::thread([&] { second = LowLevelAllocator::Malloc(size); }).join();
    EXPECT_EQ(second, first);
    EXPECT_EQ(LowLevelAllocator::GetSize(second), size);

    // Another size is not served from the kept block.
    void* other = LowLevelAllocator::Malloc(size + 16);
    EXPECT_NE(other, second);
    EXPECT_EQ(LowLevelAllocator::GetSize(other), size + 16);
    LowLevelAllocator::Free(other);
    LowLevelAllocator::Free(second);
}
