#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/TempStackRecord.h"

#include <cstdint>

// A thread's private block for short-lived memory, used like a stack: allocation bumps the top, freeing the
// top pops it together with every freed allocation below it, and an out-of-order free only marks the header.
// Requests that do not fit go to the overflow allocator. No lock: only the owning thread may touch it.
//
// Each allocation is preceded by a header of two words rounded up to the alignment; its last two words are
// the previous allocation on the stack and the size word (size << 1, bit 0 = freed).
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, BaseAllocator* overflow, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    size_t SizeOfAllocation(const void* ptr) const override { return HeaderSize(ptr); }
    // The statistics live in the record the inline paths update.
    size_t GetUsedBytes() const override { return __atomic_load_n(&m_Stack.usedBytes, __ATOMIC_RELAXED); }
    size_t GetPeakUsedBytes() const override { return __atomic_load_n(&m_Stack.peakUsedBytes, __ATOMIC_RELAXED); }
    int32_t GetNumberOfAllocations() const override { return __atomic_load_n(&m_Stack.allocationCount, __ATOMIC_RELAXED); }
    // The header overhead follows from the count, which saves the fast paths a counter.
    size_t GetUsedBytesWithOverhead() const override { return GetUsedBytes() + size_t(GetNumberOfAllocations()) * kHeaderOverhead; }
    void* GetAllocationHeader(const void* ptr) const override { return const_cast<void*>(ptr); }
    // Grows the block to hold what overflowed, once the stack is empty again.
    void FrameMaintenance(bool cleanup) override;

    // The lock-free paths, inlined into the manager: a bump on the block, and popping the top. They answer
    // null / false when the slow path must decide. The alignment is already a power of two >= 16.
    void* TryAllocateInBlock(size_t size, size_t align)
    {
        if (align == 16)
            return m_Stack.TryPush(size);
        return TryAllocateAligned(size, align);
    }
    bool TryPopTop(void* ptr) { return m_Stack.TryPop(ptr) || PopTopWithFreedBelow(ptr); }

    // Changes the block size; refused (false) while allocations live on the block, since they would move.
    bool ResizeBlock(size_t blockSize);

    bool InBlock(const void* ptr) const
    {
        return static_cast<const char*>(ptr) >= m_Block && static_cast<const char*>(ptr) < m_Block + m_BlockSize;
    }
    bool IsEmpty() const { return m_Stack.top == nullptr; }
    bool IsTop(const void* ptr) const { return ptr != nullptr && ptr == m_Stack.top; }
    // The ownership test of the thread wrapper: the top, the block while in use, or the overflow's memory.
    bool Owns(const void* ptr) const;

    size_t GetBlockSize() const { return m_BlockSize; }
    uint64_t GetOverflowBytes() const { return m_OverflowBytes; }
    uint64_t GetOverflowPeak() const { return m_OverflowPeak; }
    BaseAllocator* GetOverflowAllocator() const { return m_Overflow.load(std::memory_order_relaxed); }
    // May be called from another thread when the overflow allocator is about to go away.
    void SetOverflowAllocator(BaseAllocator* overflow) { m_Overflow.store(overflow, std::memory_order_relaxed); }

    // Accounted per allocation whatever its alignment, so a free can subtract it without knowing the alignment.
    static constexpr size_t kHeaderOverhead = 2 * sizeof(void*);

    // The record the process-wide manager's inline temp paths reach through t_TempStack.
    TempStackRecord* GetRecord() { return &m_Stack; }

private:
    static char*& PrevOf(void* ptr) { return TempStackRecord::PrevOf(ptr); }
    void* TryAllocateAligned(size_t size, size_t align);
    bool PopTopWithFreedBelow(void* ptr);
    void SetBlock(char* block, size_t size);
    void* AllocateOverflow(size_t size, size_t align);
    void ReleaseOverflow(void* ptr);

    char* m_Block = nullptr;
    size_t m_BlockSize = 0;
    TempStackRecord m_Stack = {};
    std::atomic<BaseAllocator*> m_Overflow;
    uint64_t m_OverflowBytes = 0;
    uint64_t m_OverflowPeak = 0;
};
