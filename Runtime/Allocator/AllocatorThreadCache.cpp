#include "Runtime/Allocator/AllocatorThreadCache.h"

#include "Runtime/Allocator/AllocatorLock.h"

namespace AllocatorThreadCache
{
constinit thread_local ThreadRecord t_AllocatorThreadRecord = {};

namespace
{

// Constant-initialised and never destroyed: allocators count from static initialisers and while statics are torn
// down. The lock guards the list of records, the slots' owners and what one thread does to another's record.
constinit AllocatorLock g_Lock;
constinit ThreadRecord* g_Records = nullptr;
constinit FreeBlock g_FreeBlocks[kSlots] = {};
constinit bool g_Taken[kSlots] = {};
// The packed counts of ended threads and of threads without a record.
constinit std::atomic<uint64_t> g_Totals[kSlots] = {};

void FreeCached(Slot& slot, FreeBlock freeBlock)
{
    for (int c = 1; c <= kClasses; ++c)
    {
        for (void* block = slot.lists[c]; block != nullptr;)
        {
            void* next = *static_cast<void**>(block);
            freeBlock(block);
            block = next;
        }
        slot.lists[c] = nullptr;
        slot.lengths[c] = 0;
    }
    slot.cachedBytes.store(0, std::memory_order_relaxed);
}

void Forget(Slot& slot) { slot.counts.store(0, std::memory_order_relaxed); }

// Ends the thread's record as the thread ends: its counts pass to the totals and its cache to the system.
// Later frees of the thread (other thread-local destructors) count into the totals.
struct ThreadExit
{
    bool armed = false;
    ~ThreadExit()
    {
        ThreadRecord& record = t_AllocatorThreadRecord;
        if (record.state != 1)
            return;
        AllocatorLockScope lock(g_Lock);
        for (int s = 0; s < kSlots; ++s)
        {
            Slot& slot = record.slots[s];
            if (g_Taken[s])
            {
                FreeCached(slot, g_FreeBlocks[s]);
                g_Totals[s].fetch_add(slot.counts.load(std::memory_order_relaxed), std::memory_order_relaxed);
            }
            Forget(slot);
        }
        if (record.previous != nullptr)
            record.previous->next = record.next;
        else
            g_Records = record.next;
        if (record.next != nullptr)
            record.next->previous = record.previous;
        record.state = 2;
    }
};
thread_local ThreadExit t_ThreadExit;
} // namespace

Slot* RegisterCurrentThread(int slot)
{
    ThreadRecord& record = t_AllocatorThreadRecord;
    // The first use of the exit object registers its destructor with the thread.
    t_ThreadExit.armed = true;
    AllocatorLockScope lock(g_Lock);
    record.previous = nullptr;
    record.next = g_Records;
    if (g_Records != nullptr)
        g_Records->previous = &record;
    g_Records = &record;
    record.state = 1;
    return &record.slots[slot];
}

int AcquireSlot(FreeBlock freeBlock)
{
    AllocatorLockScope lock(g_Lock);
    for (int s = 0; s < kSlots; ++s)
        if (!g_Taken[s])
        {
            g_Taken[s] = true;
            g_FreeBlocks[s] = freeBlock;
            return s;
        }
    return -1;
}

void ReleaseSlot(int slot)
{
    if (slot < 0)
        return;
    AllocatorLockScope lock(g_Lock);
    for (ThreadRecord* record = g_Records; record != nullptr; record = record->next)
    {
        FreeCached(record->slots[slot], g_FreeBlocks[slot]);
        Forget(record->slots[slot]);
    }
    g_Totals[slot].store(0, std::memory_order_relaxed);
    g_FreeBlocks[slot] = nullptr;
    g_Taken[slot] = false;
}

void CountShared(int slot, int64_t bytes, int64_t blocks)
{
    g_Totals[slot].fetch_add(PackCounts(bytes, blocks), std::memory_order_relaxed);
}

void Flush(int slot)
{
    ThreadRecord& record = t_AllocatorThreadRecord;
    if (slot >= 0 && record.state == 1)
        FreeCached(record.slots[slot], g_FreeBlocks[slot]);
}

Totals Sum(int slot)
{
    AllocatorLockScope lock(g_Lock);
    uint64_t packed = g_Totals[slot].load(std::memory_order_relaxed);
    int64_t cached = 0;
    for (const ThreadRecord* record = g_Records; record != nullptr; record = record->next)
    {
        packed += record->slots[slot].counts.load(std::memory_order_relaxed);
        cached += record->slots[slot].cachedBytes.load(std::memory_order_relaxed);
    }
    // The low bits sign-extended are the bytes; what is left is the blocks.
    const int64_t bytes = int64_t(packed << (64 - kBlockShift)) >> (64 - kBlockShift);
    return {bytes, int64_t(packed - uint64_t(bytes)) >> kBlockShift, cached};
}
} // namespace AllocatorThreadCache
