#pragma once

#include <cstddef>
#include <cstdint>

// What the inline temp-memory paths of a thread's stack allocator work on: the top of the stack, the block
// and the statistics. Only the owning thread writes it; the counters are read from other threads too (the
// memory totals), so they are stored with relaxed atomics, which cost nothing more than plain stores.
//
// Each allocation is preceded by two words: the previous allocation on the stack and the size word
// (size << 1, bit 0 = freed).
struct TempStackRecord
{
    char* top;        // the most recent allocation still on the stack, null when empty
    // Where the next header may start: the end of the top's data rounded up to 16 bytes, or the block start
    // when empty. Kept rounded so that a bump waits on as few steps as possible.
    char* next;
    char* blockStart; // 16-byte aligned
    char* blockEnd;   // rounded down to 16 bytes, so next never passes it
    size_t usedBytes;
    size_t peakUsedBytes;
    int32_t allocationCount;

    static constexpr size_t kHeader = 2 * sizeof(void*);

    static char*& PrevOf(void* p) { return static_cast<char**>(p)[-2]; }
    static size_t& SizeWordOf(void* p) { return static_cast<size_t*>(p)[-1]; }
    static char* RoundUp16(char* p)
    {
        return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) + 15) & ~uintptr_t(15));
    }

    // A 16-byte aligned allocation on the block; null when it does not fit.
    void* TryPush(size_t size)
    {
        char* start = next;
        const size_t room = static_cast<size_t>(blockEnd - start);
        if (room < kHeader || size > room - kHeader)
            return nullptr;
        char* p = start + kHeader;
        PrevOf(p) = top;
        SizeWordOf(p) = size << 1;
        top = p;
        // From start rather than p: one step less between this bump and the next.
        next = RoundUp16(start + (size + kHeader));
        AddUsed(size);
        return p;
    }

    // Pops ptr when it is the top and the allocation below it is live; otherwise false, and the allocator
    // decides (a run of freed allocations below to reclaim, or memory that is not the top).
    bool TryPop(void* ptr)
    {
        if (ptr == nullptr || ptr != top)
            return false;
        // Read through ptr, not top: consecutive pops then do not wait on each other's stores.
        char* prev = PrevOf(ptr);
        const size_t prevWord = prev ? SizeWordOf(prev) : 0;
        if (prevWord & 1)
            return false;
        top = prev;
        next = prev ? RoundUp16(prev + (prevWord >> 1)) : blockStart;
        RemoveUsed(SizeWordOf(ptr) >> 1);
        return true;
    }

    void AddUsed(size_t size)
    {
        const size_t used = usedBytes + size;
        __atomic_store_n(&usedBytes, used, __ATOMIC_RELAXED);
        if (used > peakUsedBytes)
            __atomic_store_n(&peakUsedBytes, used, __ATOMIC_RELAXED);
        __atomic_store_n(&allocationCount, allocationCount + 1, __ATOMIC_RELAXED);
    }
    void RemoveUsed(size_t size)
    {
        __atomic_store_n(&usedBytes, usedBytes - size, __ATOMIC_RELAXED);
        __atomic_store_n(&allocationCount, allocationCount - 1, __ATOMIC_RELAXED);
    }
};

// The calling thread's record of the process-wide manager's temp allocator, or null.
extern constinit thread_local TempStackRecord* t_TempStack;
