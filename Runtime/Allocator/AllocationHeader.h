#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Allocator/BaseAllocator.h"

// The header the default and the dynamic heap allocators put before their data: [padding][padding count when
// padding != 0][size word][data], the size word's bit 0 saying whether there is padding.
namespace AllocationHeader
{
constexpr size_t kSizeWordBytes = sizeof(size_t);

// The padding that puts the data after the size word on the alignment.
inline size_t PaddingBefore(const void* block, size_t align)
{
    return (0 - (reinterpret_cast<uintptr_t>(block) + kSizeWordBytes)) & (align - 1);
}

// Writes the header at the block with that padding; the data pointer.
inline void* Place(void* block, size_t size, size_t padding)
{
    char* data = static_cast<char*>(block) + padding + kSizeWordBytes;
    // The padding is at least 8 whenever it is non-zero (blocks are 16-aligned), so its count fits before the
    // size word.
    if (padding != 0)
        reinterpret_cast<size_t*>(data)[-2] = padding;
    BaseAllocator::SizeWord(data) = (size << 1) | (padding != 0 ? 1 : 0);
    return data;
}

inline size_t PaddingOf(const void* data)
{
    return (BaseAllocator::SizeWord(data) & 1) ? static_cast<const size_t*>(data)[-2] : 0;
}

// Where the block of the data begins.
inline char* BlockStart(void* data)
{
    return static_cast<char*>(data) - kSizeWordBytes - PaddingOf(data);
}
} // namespace AllocationHeader
