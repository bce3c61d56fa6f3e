#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

#include <malloc.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>

IphoneNewLabelAllocator::~IphoneNewLabelAllocator() { m_Owned.Release(); }

void* IphoneNewLabelAllocator::Allocate(size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    if (size > LowLevelAllocator::kMaxSize)
        return nullptr;
    // A zero-byte request still needs a distinct block to tell apart from others.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    // The system's blocks are 16-byte aligned already; only larger alignments need the aligned call.
    if (align <= alignof(std::max_align_t))
        p = malloc(size);
    else if (posix_memalign(&p, align, size) != 0)
        p = nullptr;
    if (p == nullptr)
        return nullptr;
    if (!m_Owned.Set(p))
    {
        free(p);
        return nullptr;
    }
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* ptr, size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    if (ptr == nullptr)
        return Allocate(size, align);
    if (size > LowLevelAllocator::kMaxSize)
        return nullptr;
    if (size == 0)
        size = 1;
    if (align > alignof(std::max_align_t))
    {
        void* fresh = Allocate(size, align);
        if (fresh == nullptr)
            return nullptr;
        const size_t old = GetSystemAllocationSize(ptr);
        memcpy(fresh, ptr, old < size ? old : size);
        Deallocate(ptr);
        return fresh;
    }
    // Cleared before the system call: once realloc has moved the block, another thread may be handed the
    // old address and set its bit, which must then stay set.
    const uintptr_t oldAddress = reinterpret_cast<uintptr_t>(ptr);
    if (!m_Owned.TestAndClear(oldAddress))
        return nullptr;
    void* moved = realloc(ptr, size);
    if (moved == nullptr)
    {
        // The tables for this address exist, so setting the bit again cannot fail.
        m_Owned.Set(reinterpret_cast<void*>(oldAddress));
        return nullptr;
    }
    m_Owned.Set(moved);
    return moved;
}

bool IphoneNewLabelAllocator::TryDeallocate(void* ptr)
{
    if (ptr == nullptr || !m_Owned.TestAndClear(reinterpret_cast<uintptr_t>(ptr)))
        return false;
    free(ptr);
    return true;
}

void IphoneNewLabelAllocator::Deallocate(void* ptr) { TryDeallocate(ptr); }

bool IphoneNewLabelAllocator::Contains(const void* ptr) const { return ptr != nullptr && m_Owned.Test(ptr); }

size_t IphoneNewLabelAllocator::SizeOfAllocation(const void* ptr) const { return GetSystemAllocationSize(ptr); }

size_t IphoneNewLabelAllocator::GetSystemAllocationSize(const void* ptr) const
{
    return ptr ? malloc_usable_size(const_cast<void*>(ptr)) : 0;
}
