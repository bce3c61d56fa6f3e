#include "Runtime/Allocator/OrrinDefaultAllocator.h"

#include "Runtime/Allocator/AllocationHeader.h"
#include "Runtime/Allocator/AllocatorThreadCache.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

#include <cstdint>
#include <cstring>

namespace
{
// Bytes asked from the system: the data, the size word and the worst-case padding.
inline bool BlockBytes(size_t size, size_t align, size_t& out)
{
    if (size > SIZE_MAX - align - AllocationHeader::kSizeWordBytes)
        return false;
    out = size + align;
    return true;
}

// A 16-aligned low-level block puts 16-aligned data after the size word and a padding of 8, so a block of
// capacity + 16 bytes serves any 16-aligned request of up to capacity bytes; the threads keep such blocks.
constexpr size_t kCachedPadding = AllocationHeader::kSizeWordBytes;
constexpr size_t kCachedBlockExtra = kCachedPadding + AllocationHeader::kSizeWordBytes;

// The threads keep a block by its data address: its padding count stays in place, and handing it out again
// writes only the size word.
template <class LLAlloc>
void FreeKeptBlock(void* data)
{
    LLAlloc::Free(static_cast<char*>(data) - kCachedBlockExtra);
}
} // namespace

template <class LLAlloc>
OrrinDefaultAllocator<LLAlloc>::OrrinDefaultAllocator(const char* name)
    : BaseAllocator(name), m_Slot(AllocatorThreadCache::AcquireSlot(&FreeKeptBlock<LLAlloc>))
{
}

template <class LLAlloc>
OrrinDefaultAllocator<LLAlloc>::~OrrinDefaultAllocator()
{
    AllocatorThreadCache::ReleaseSlot(m_Slot);
    m_Owned.Release();
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::PaddingOf(const void* ptr)
{
    return AllocationHeader::PaddingOf(ptr);
}

template <class LLAlloc>
void OrrinDefaultAllocator<LLAlloc>::Count(int64_t bytes, int64_t blocks)
{
    if (m_Slot < 0)
    {
        m_UsedBytes.fetch_add(size_t(bytes), std::memory_order_relaxed);
        m_NumAllocations.fetch_add(int32_t(blocks), std::memory_order_relaxed);
    }
    else if (AllocatorThreadCache::Slot* slot = AllocatorThreadCache::Current(m_Slot))
        AllocatorThreadCache::Count(*slot, bytes, blocks);
    else
        AllocatorThreadCache::CountShared(m_Slot, bytes, blocks);
}

template <class LLAlloc>
typename OrrinDefaultAllocator<LLAlloc>::Counts OrrinDefaultAllocator<LLAlloc>::Read() const
{
    if (m_Slot < 0)
        return {int64_t(m_UsedBytes.load(std::memory_order_relaxed)), m_NumAllocations.load(std::memory_order_relaxed),
                0};
    const AllocatorThreadCache::Totals totals = AllocatorThreadCache::Sum(m_Slot);
    return {totals.usedBytes, totals.blocks, totals.cachedBytes};
}

// The common paths, a kept block handed out or taken back, make no call, so they save few registers; the
// rest is out of line.
template <class LLAlloc>
void* OrrinDefaultAllocator<LLAlloc>::Allocate(size_t size, size_t align)
{
    if (size <= AllocatorThreadCache::kMaxCachedSize && align <= 16 && m_Slot >= 0)
        if (AllocatorThreadCache::Slot* slot = AllocatorThreadCache::Current(m_Slot))
        {
            const int cls = AllocatorThreadCache::ClassOfRequest(size);
            // A kept block's map leaf exists, so recording it cannot fail.
            if (void* data = AllocatorThreadCache::Take(*slot, cls))
            {
                SizeWord(data) = (size << 1) | 1;
                m_Owned.Set(data, cls);
                AllocatorThreadCache::Count(*slot, int64_t(size), 1);
                return data;
            }
        }
    return AllocateFromSystem(size, align);
}

template <class LLAlloc>
void* OrrinDefaultAllocator<LLAlloc>::AllocateFromSystem(size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    void* block;
    void* data;
    // The map's tag names the class of a block the threads may keep, 0 for others.
    int tag = 0;
    if (align == 16 && size <= AllocatorThreadCache::kMaxCachedSize)
    {
        const int cls = AllocatorThreadCache::ClassOfRequest(size);
        if ((block = LLAlloc::Malloc(cls * AllocatorThreadCache::kClassStep + kCachedBlockExtra)) == nullptr)
            return nullptr;
        data = AllocationHeader::Place(block, size, kCachedPadding);
        tag = m_Slot >= 0 ? cls : 0;
    }
    else
    {
        size_t bytes;
        if (!BlockBytes(size, align, bytes) || (block = LLAlloc::Malloc(bytes)) == nullptr)
            return nullptr;
        data = AllocationHeader::Place(block, size, AllocationHeader::PaddingBefore(block, align));
    }
    if (!m_Owned.Set(data, tag))
    {
        LLAlloc::Free(block);
        return nullptr;
    }
    Count(int64_t(size), 1);
    return data;
}

template <class LLAlloc>
bool OrrinDefaultAllocator<LLAlloc>::TryDeallocate(void* ptr)
{
    // The header is read only once the map says the block is ours.
    const int cls = ptr != nullptr ? m_Owned.TestAndClear(ptr) : -1;
    if (cls > 0)
        if (AllocatorThreadCache::Slot* slot = AllocatorThreadCache::Current(m_Slot))
        {
            AllocatorThreadCache::Count(*slot, -int64_t(HeaderSize(ptr)), -1);
            if (!AllocatorThreadCache::Keep(*slot, cls, ptr))
                LLAlloc::Free(static_cast<char*>(ptr) - kCachedBlockExtra);
            return true;
        }
    if (cls < 0)
        return false;
    FreeToSystem(ptr);
    return true;
}

template <class LLAlloc>
void OrrinDefaultAllocator<LLAlloc>::FreeToSystem(void* ptr)
{
    Count(-int64_t(HeaderSize(ptr)), -1);
    LLAlloc::Free(static_cast<char*>(ptr) - AllocationHeader::kSizeWordBytes - PaddingOf(ptr));
}

template <class LLAlloc>
void OrrinDefaultAllocator<LLAlloc>::Deallocate(void* ptr)
{
    TryDeallocate(ptr);
}

template <class LLAlloc>
void* OrrinDefaultAllocator<LLAlloc>::Reallocate(void* ptr, size_t size, size_t align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    align = RoundAllocationAlignment(align);
    const size_t oldSize = HeaderSize(ptr);
    const size_t oldPadding = PaddingOf(ptr);
    const size_t keep = oldSize < size ? oldSize : size;
    size_t bytes;
    if (!BlockBytes(size, align, bytes))
        return nullptr;
    // The kept bytes sit at the old offset until they are moved, so the new block must reach past them.
    if (bytes < oldPadding + AllocationHeader::kSizeWordBytes + keep)
        bytes = oldPadding + AllocationHeader::kSizeWordBytes + keep;
    // Cleared before the system call: once realloc has moved the block, another thread may be handed the old
    // address and record it, which must then stay recorded.
    const int oldTag = m_Owned.TestAndClear(ptr);
    if (oldTag < 0)
        return nullptr;
    char* block = static_cast<char*>(LLAlloc::Realloc(static_cast<char*>(ptr) - AllocationHeader::kSizeWordBytes - oldPadding, bytes));
    if (block == nullptr)
    {
        // The leaf of the old address exists, so recording it again cannot fail.
        m_Owned.Set(ptr, oldTag);
        return nullptr;
    }
    const size_t padding = AllocationHeader::PaddingBefore(block, align);
    if (padding != oldPadding)
        memmove(block + padding + AllocationHeader::kSizeWordBytes, block + oldPadding + AllocationHeader::kSizeWordBytes, keep);
    void* data = AllocationHeader::Place(block, size, padding);
    // A failed record leaves the block unowned, which costs a logged leak at its free instead of the caller's data.
    m_Owned.Set(data);
    Count(int64_t(size) - int64_t(oldSize), 0);
    return data;
}

template <class LLAlloc>
bool OrrinDefaultAllocator<LLAlloc>::Contains(const void* ptr) const
{
    return ptr != nullptr && m_Owned.Test(ptr);
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::GetUsedBytes() const
{
    const int64_t used = Read().usedBytes;
    return used > 0 ? size_t(used) : 0;
}

template <class LLAlloc>
int32_t OrrinDefaultAllocator<LLAlloc>::GetNumberOfAllocations() const
{
    return int32_t(Read().blocks);
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::GetOverheadBytes() const
{
    const int64_t blocks = Read().blocks;
    return (blocks > 0 ? size_t(blocks) * kAllocationOverhead : 0) + m_Owned.GetOverheadBytes();
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::GetUsedBytesWithOverhead() const
{
    return GetUsedBytes() + GetOverheadBytes();
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::GetReservedBytes() const
{
    const Counts counts = Read();
    const int64_t reserved =
        counts.usedBytes + counts.blocks * int64_t(kAllocationOverhead) + counts.cachedBytes;
    return reserved > 0 ? size_t(reserved) : 0;
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::GetPeakUsedBytes() const
{
    const size_t used = GetUsedBytes();
    size_t peak = m_SampledPeak.load(std::memory_order_relaxed);
    while (used > peak && !m_SampledPeak.compare_exchange_weak(peak, used, std::memory_order_relaxed))
    {
    }
    return used > peak ? used : peak;
}

template <class LLAlloc>
void OrrinDefaultAllocator<LLAlloc>::ThreadCleanup()
{
    AllocatorThreadCache::Flush(m_Slot);
}

template <class LLAlloc>
void OrrinDefaultAllocator<LLAlloc>::FrameMaintenance(bool)
{
    GetPeakUsedBytes();
}

template class OrrinDefaultAllocator<LowLevelAllocator>;
