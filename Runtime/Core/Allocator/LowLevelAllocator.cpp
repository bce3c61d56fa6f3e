/*
 * Wraps the C allocator, storing each block's requested size in a header before the address
 * callers see. Realloc and Free step back over that header, so they accept only pointers from
 * here.
 */
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

static_assert(alignof(std::max_align_t) >= 16, "the system allocator must hand out 16-byte aligned blocks");

namespace
{
void* Finish(void* block, size_t size)
{
    if (block == nullptr)
        return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + LowLevelAllocator::kHeaderSize;
}
} // namespace

void* LowLevelAllocator::Malloc(size_t size)
{
    if (size > kMaxSize)
        return nullptr;
    return Finish(malloc(size + kHeaderSize), size);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    // Dividing first catches a product above kMaxSize before it can wrap; the zero test protects
    // the division.
    if (size != 0 && count > kMaxSize / size)
        return nullptr;
    return Finish(calloc(1, count * size + kHeaderSize), count * size);
}

void* LowLevelAllocator::Realloc(void* ptr, size_t size)
{
    if (ptr == nullptr)
        return Malloc(size);
    if (size > kMaxSize)
        return nullptr;
    // On failure the result is null and the old block remains valid.
    return Finish(realloc(static_cast<char*>(ptr) - kHeaderSize, size + kHeaderSize), size);
}

void LowLevelAllocator::Free(void* ptr)
{
    if (ptr == nullptr)
        return;
    free(static_cast<char*>(ptr) - kHeaderSize);
}
