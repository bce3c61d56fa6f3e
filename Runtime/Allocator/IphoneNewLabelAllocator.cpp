#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include "Runtime/Allocator/AllocatorThreadCache.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

#include <malloc.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Class c keeps blocks of 16 * c + 8 bytes and serves requests of up to that: the system's blocks have room for a
// multiple of 16 bytes and 8 more, so asking for the whole class costs nothing over the request.
constexpr size_t kClassOffset = 8;

int ClassOfNewRequest(size_t size)
{
    return AllocatorThreadCache::ClassOfRequest(size > kClassOffset ? size - kClassOffset : 0);
}

void FreeSystemBlock(void* block)
{
    free(block);
}
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator()
    : BaseAllocator("IOS new_delete"), m_Slot(AllocatorThreadCache::AcquireSlot(&FreeSystemBlock))
{
}

IphoneNewLabelAllocator::~IphoneNewLabelAllocator()
{
    AllocatorThreadCache::ReleaseSlot(m_Slot);
    m_Owned.Release();
}

// The common path, a kept block handed out, makes no call; the rest is out of line.
void* IphoneNewLabelAllocator::Allocate(size_t size, size_t align)
{
    if (size <= AllocatorThreadCache::kMaxCachedSize + kClassOffset && align <= 16 && m_Slot >= 0)
        if (AllocatorThreadCache::Slot* slot = AllocatorThreadCache::Current(m_Slot))
        {
            const int cls = ClassOfNewRequest(size);
            // A kept block's map leaf exists, so recording it cannot fail.
            if (void* p = AllocatorThreadCache::Take(*slot, cls))
            {
                m_Owned.Set(p, cls);
                return p;
            }
        }
    return AllocateFromSystem(size, align);
}

void* IphoneNewLabelAllocator::AllocateFromSystem(size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    if (size > LowLevelAllocator::kMaxSize)
        return nullptr;
    // A zero-byte request still needs a distinct block to tell apart from others.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    // The map's tag names the class of a block the threads may keep, 0 for others.
    int tag = 0;
    // The system's blocks are 16-byte aligned already; only larger alignments need the aligned call.
    if (align <= alignof(std::max_align_t))
    {
        if (m_Slot >= 0 && size <= AllocatorThreadCache::kMaxCachedSize + kClassOffset)
        {
            // The whole class's room is asked for, so the block can serve any request of its class later.
            tag = ClassOfNewRequest(size);
            p = malloc(tag * AllocatorThreadCache::kClassStep + kClassOffset);
        }
        else
            p = malloc(size);
    }
    else if (posix_memalign(&p, align, size) != 0)
        p = nullptr;
    if (p == nullptr)
        return nullptr;
    if (!m_Owned.Set(p, tag))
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
    // old address and record it, which must then stay recorded.
    const int oldTag = m_Owned.TestAndClear(ptr);
    if (oldTag < 0)
        return nullptr;
    void* moved = realloc(ptr, size);
    if (moved == nullptr)
    {
        // The leaf of the old address exists, so recording it again cannot fail.
        m_Owned.Set(ptr, oldTag);
        return nullptr;
    }
    m_Owned.Set(moved);
    return moved;
}

bool IphoneNewLabelAllocator::TryDeallocate(void* ptr)
{
    const int cls = ptr != nullptr ? m_Owned.TestAndClear(ptr) : -1;
    if (cls < 0)
        return false;
    if (cls > 0)
        if (AllocatorThreadCache::Slot* slot = AllocatorThreadCache::Current(m_Slot))
            if (AllocatorThreadCache::Keep(*slot, cls, ptr))
                return true;
    free(ptr);
    return true;
}

void IphoneNewLabelAllocator::Deallocate(void* ptr) { TryDeallocate(ptr); }

bool IphoneNewLabelAllocator::Contains(const void* ptr) const { return ptr != nullptr && m_Owned.Test(ptr); }

size_t IphoneNewLabelAllocator::SizeOfAllocation(const void* ptr) const { return GetSystemAllocationSize(ptr); }

void IphoneNewLabelAllocator::ThreadCleanup() { AllocatorThreadCache::Flush(m_Slot); }

size_t IphoneNewLabelAllocator::GetSystemAllocationSize(const void* ptr) const
{
    return ptr ? malloc_usable_size(const_cast<void*>(ptr)) : 0;
}
