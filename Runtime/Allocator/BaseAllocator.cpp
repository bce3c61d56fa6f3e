/*
 * Supplies the fallbacks an allocator inherits: resizing refuses, histograms leave the counts
 * untouched, TryDeallocate pairs Contains with Deallocate.
 */
#include "Runtime/Allocator/BaseAllocator.h"

void* BaseAllocator::Reallocate(void*, size_t, size_t) { return nullptr; }

bool BaseAllocator::TryDeallocate(void* ptr)
{
    if (!Contains(ptr))
        return false;
    Deallocate(ptr);
    return true;
}

void BaseAllocator::GetFreeBlockHistogram(int*, int) {}

void BaseAllocator::GetUsedBlockHistogram(int*, int) {}

