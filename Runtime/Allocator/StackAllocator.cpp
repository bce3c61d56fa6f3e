/*
 * Serves memory from one block by moving a pointer up it. Each allocation's header links to the
 * one below and holds its size and a freed bit, so frees in reverse order pop at once, while
 * others wait, marked, until everything above them is popped. Requests the block cannot take go to
 * the overflow allocator, and FrameMaintenance uses their peak to grow the block once nothing is
 * left allocated.
 */
#include "Runtime/Allocator/StackAllocator.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

#include <cstdint>
#include <cstring>

StackAllocator::StackAllocator(size_t blockSize, BaseAllocator* overflow, const char* name)
    : BaseAllocator(name), m_Overflow(overflow)
{
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    // Without a block, next and end are both null, so TryAllocateAligned refuses every request and
    // the overflow allocator has to serve them.
    SetBlock(block, block ? blockSize : 0);
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block); }

// Frees nothing and forgets the stack, so callers must have dealt with the old block and have no
// live allocation in it.
void StackAllocator::SetBlock(char* block, size_t size)
{
    m_Block = block;
    m_BlockSize = size;
    m_Stack.top = nullptr;
    m_Stack.next = block;
    m_Stack.blockStart = block;
    // Allocations are placed on 16-byte steps from the (16-aligned) block start, so a ragged tail is never used.
    m_Stack.blockEnd = block + (size & ~size_t(15));
    m_ReservedBytes.store(size, std::memory_order_relaxed);
}

void* StackAllocator::TryAllocateAligned(size_t size, size_t align)
{
    const size_t h = align > kHeaderOverhead ? align : kHeaderOverhead;
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Stack.blockEnd);
    const uintptr_t start = (reinterpret_cast<uintptr_t>(m_Stack.next) + align - 1) & ~(uintptr_t(align) - 1);
    // The size is first compared on its own, so that a huge one cannot wrap the sum. With next at
    // 0x1010, align and h 64 and size 100, start is 0x1040, 192 bytes must be left from there, the
    // data goes to 0x1080 and next becomes 0x10F0.
    if (start >= end || size > end - start || end - start < ((size + h + align - 1) & ~(align - 1)))
        return nullptr;
    char* ptr = reinterpret_cast<char*>(start) + h;
    PrevOf(ptr) = m_Stack.top;
    SizeWord(ptr) = size << 1;
    m_Stack.top = ptr;
    m_Stack.next = TempStackRecord::RoundUp16(ptr + size);
    m_Stack.AddUsed(size);
    return ptr;
}

bool StackAllocator::PopTopWithFreedBelow(void* ptr)
{
    if (ptr == nullptr || ptr != m_Stack.top)
        return false;
    const size_t size = HeaderSize(ptr);
    char* top = PrevOf(ptr);
    // Allocations freed out of order below the top are reclaimed together with it.
    while (top != nullptr && (SizeWord(top) & 1))
        top = PrevOf(top);
    m_Stack.top = top;
    m_Stack.next = top ? TempStackRecord::RoundUp16(top + HeaderSize(top)) : m_Stack.blockStart;
    // Those passed over left the used count when they were marked, so only the top's own size is
    // taken off.
    m_Stack.RemoveUsed(size);
    return true;
}

void* StackAllocator::Allocate(size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    if (void* p = TryAllocateInBlock(size, align))
        return p;
    return AllocateOverflow(size, align);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t align)
{
    BaseAllocator* overflow = GetOverflowAllocator();
    if (overflow == nullptr)
        return nullptr;
    void* p = overflow->Allocate(size, RoundAllocationAlignment(align));
    if (p == nullptr)
        return nullptr;
    m_OverflowBytes += overflow->SizeOfAllocation(p);
    if (m_OverflowBytes > m_OverflowPeak)
        m_OverflowPeak = m_OverflowBytes;
    return p;
}

void StackAllocator::ReleaseOverflow(void* ptr)
{
    // Only memory the overflow allocator owns may be handed to it.
    BaseAllocator* overflow = GetOverflowAllocator();
    if (overflow == nullptr || !overflow->Contains(ptr))
        return;
    const uint64_t size = overflow->SizeOfAllocation(ptr);
    // Label 0 memory freed as temp memory lands here too; the counter must not wrap.
    m_OverflowBytes = m_OverflowBytes > size ? m_OverflowBytes - size : 0;
    overflow->Deallocate(ptr);
}

void StackAllocator::Deallocate(void* ptr)
{
    if (ptr == nullptr || TryPopTop(ptr))
        return;
    if (!InBlock(ptr))
    {
        ReleaseOverflow(ptr);
        return;
    }
    // Above the top means already popped; a set bit means already freed. Either way the header is stale.
    if (m_Stack.top == nullptr || static_cast<char*>(ptr) > m_Stack.top || (SizeWord(ptr) & 1))
        return;
    // The space stays taken and the header stays in the chain until PopTopWithFreedBelow reaches
    // it from above.
    m_Stack.RemoveUsed(HeaderSize(ptr));
    SizeWord(ptr) |= 1;
}

void* StackAllocator::Reallocate(void* ptr, size_t size, size_t align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    align = RoundAllocationAlignment(align);
    if (InBlock(ptr))
    {
        const size_t oldSize = HeaderSize(ptr);
        char* p = static_cast<char*>(ptr);
        const bool aligned = (reinterpret_cast<uintptr_t>(p) & (align - 1)) == 0;
        // The top may grow to the block's end; a lower one has a neighbour above it, so it can
        // only shrink or keep its size.
        const bool fits = p == m_Stack.top ? size <= static_cast<size_t>(m_Stack.blockEnd - p) : oldSize >= size;
        if (aligned && fits)
        {
            SizeWord(p) = (size << 1) | (SizeWord(p) & 1);
            if (p == m_Stack.top)
                m_Stack.next = TempStackRecord::RoundUp16(p + size);
            m_Stack.RemoveUsed(oldSize);
            m_Stack.AddUsed(size);
            return p;
        }
        // The old allocation stays in place while its bytes are copied, so the new one cannot
        // overlap it. If the new one sits above it in the block, the free only marks it.
        void* moved = Allocate(size, align);
        if (moved == nullptr)
            return nullptr;
        memcpy(moved, p, oldSize < size ? oldSize : size);
        Deallocate(p);
        return moved;
    }
    BaseAllocator* overflow = GetOverflowAllocator();
    if (overflow == nullptr || !overflow->Contains(ptr))
        return nullptr;
    // Read beforehand, as the old allocation may be gone after the call.
    const uint64_t oldBytes = overflow->SizeOfAllocation(ptr);
    void* moved = overflow->Reallocate(ptr, size, align);
    if (moved == nullptr)
        return nullptr;
    m_OverflowBytes = (m_OverflowBytes > oldBytes ? m_OverflowBytes - oldBytes : 0) + overflow->SizeOfAllocation(moved);
    if (m_OverflowBytes > m_OverflowPeak)
        m_OverflowPeak = m_OverflowBytes;
    return moved;
}

bool StackAllocator::Owns(const void* ptr) const
{
    if (ptr == nullptr)
        return false;
    // The freed bit is not consulted here, so an allocation freed out of order still counts as
    // owned until it is popped.
    if (ptr == m_Stack.top || (m_Stack.top != nullptr && InBlock(ptr)))
        return true;
    BaseAllocator* overflow = GetOverflowAllocator();
    return overflow != nullptr && overflow->Contains(ptr);
}

bool StackAllocator::Contains(const void* ptr) const { return Owns(ptr); }

void StackAllocator::FrameMaintenance(bool)
{
    if (m_Stack.top != nullptr || m_OverflowBytes != 0 || m_OverflowPeak == 0)
        return;
    // The block may have been full while the overflow peaked, hence the sum. The size doubles up
    // to 2 MiB, then grows by 1 MiB: a 4 MiB block with a 1.5 MiB peak gives 6 MiB.
    const uint64_t target = m_BlockSize + m_OverflowPeak;
    constexpr uint64_t kMiB = 1024 * 1024;
    uint64_t size = 1;
    while (size < target)
        size = size <= kMiB ? size * 2 : size + kMiB;
    m_OverflowBytes = 0;
    // Reset before the attempt, so a failed one is not repeated every frame but waits for a new
    // overflow.
    m_OverflowPeak = 0;
    // The new block is had before the old one goes, so a failure keeps the old size.
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(size));
    if (block == nullptr)
        return;
    LowLevelAllocator::Free(m_Block);
    SetBlock(block, size);
}

bool StackAllocator::ResizeBlock(size_t blockSize)
{
    // The call below may move the block, which would leave pointers to live allocations dangling.
    if (m_Stack.top != nullptr)
        return false;
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, blockSize));
    if (block == nullptr)
        return false;
    SetBlock(block, blockSize);
    return true;
}
