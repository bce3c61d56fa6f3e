#pragma once

#include <cstddef>

// The thin system layer the engine allocators take their memory from. Every block carries a 16-byte header
// whose first word is the size asked for, so the pointer handed out stays 16-byte aligned. Large blocks given
// back are kept for a while and handed out again for a request of the same size.
struct LowLevelAllocator
{
    static constexpr size_t kHeaderSize = 16;
    // Larger than any user address space: such requests fail here without asking the system.
    static constexpr size_t kMaxSize = size_t(1) << 47;

    static void* Malloc(size_t size);
    // count * size bytes, zero-filled; null when the product overflows.
    static void* Calloc(size_t count, size_t size);
    // Null on failure; the old block then stays valid.
    static void* Realloc(void* ptr, size_t size);
    static void Free(void* ptr);

    // The size asked for when the block was made.
    static size_t GetSize(const void* ptr) { return *reinterpret_cast<const size_t*>(static_cast<const char*>(ptr) - kHeaderSize); }
};
