#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// What the general-purpose allocators keep per thread, so that their common paths take no lock and make no
// atomic read-modify-write: an allocator with a slot counts its live blocks and bytes per thread (the counts are
// summed when read) and keeps the thread's freed small blocks for the thread's next requests of the same class.
// A thread's record joins a process-wide list on its first use; when the thread ends, its counts pass to the
// slot's totals and its cached blocks go back to the system.
namespace AllocatorThreadCache
{
constexpr int kSlots = 16;
// Class c (1 to kClasses) holds blocks with room for at least c * kClassStep bytes.
constexpr int kClasses = 64;
constexpr size_t kClassStep = 16;
constexpr size_t kMaxCachedSize = kClasses * kClassStep;
// What a thread keeps of one allocator: enough for a burst of frees and allocations of one size to meet in the
// cache, little enough that memory freed on a thread that stops allocating is not missed elsewhere.
constexpr int64_t kMaxCachedBytesPerClass = 64 * 1024;
constexpr int64_t kMaxCachedBytes = 512 * 1024;

// Sanitizer builds keep nothing: a block handed out again unseen would hide a use after free from the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define ORRIN_ALLOCATOR_THREAD_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORRIN_ALLOCATOR_THREAD_CACHE 0
#endif
#endif
#ifndef ORRIN_ALLOCATOR_THREAD_CACHE
#define ORRIN_ALLOCATOR_THREAD_CACHE 1
#endif

// The class that serves a request of size bytes (at most kMaxCachedSize); 0 bytes share class 1.
inline int ClassOfRequest(size_t size)
{
    return size == 0 ? 1 : int((size + kClassStep - 1) / kClassStep);
}
// The class a block with room for capacity bytes can serve; 0 when it is too small or too large to keep.
inline int ClassOfCapacity(size_t capacity)
{
    const size_t c = capacity / kClassStep;
    return c > size_t(kClasses) ? 0 : int(c);
}

// Frees a cached block the way its allocator's system call does.
using FreeBlock = void (*)(void* block);

// A thread's bytes and blocks in one word, so that counting an allocation is one update: bytes + blocks * 2^40,
// wrapping. A sum of such words decodes exactly while the bytes it counts lie within 2^39 of 0.
constexpr int kBlockShift = 40;
inline uint64_t PackCounts(int64_t bytes, int64_t blocks)
{
    return uint64_t(bytes) + (uint64_t(blocks) << kBlockShift);
}

struct Slot
{
    // Packed deltas of this thread's allocations and frees; written by the thread, read by whoever sums them.
    std::atomic<uint64_t> counts;
    std::atomic<int64_t> cachedBytes;
    // By class (0 unused), singly linked through the first word at each kept address; only the thread (or its exit)
    // touches them.
    void* lists[kClasses + 1];
    uint16_t lengths[kClasses + 1];
};

struct ThreadRecord
{
    Slot slots[kSlots];
    ThreadRecord* previous;
    ThreadRecord* next;
    // 0 until the first use, 1 while listed, 2 once the thread has ended it.
    uint8_t state;
};
extern constinit thread_local ThreadRecord t_AllocatorThreadRecord;

// Claims a slot for an allocator whose cached blocks are freed through freeBlock; -1 when every slot is taken,
// and the allocator then keeps its counts itself and caches nothing.
int AcquireSlot(FreeBlock freeBlock);
// Frees every thread's cached blocks of the slot, forgets their counts and gives the slot back. Called by the
// allocator's destructor, when no thread uses the allocator any more.
void ReleaseSlot(int slot);

Slot* RegisterCurrentThread(int slot);
// The calling thread's record of the slot; null once the thread has ended its record (late in its exit).
inline Slot* Current(int slot)
{
    ThreadRecord& record = t_AllocatorThreadRecord;
    if (record.state == 1) [[likely]]
        return &record.slots[slot];
    return record.state == 0 ? RegisterCurrentThread(slot) : nullptr;
}

inline void Count(Slot& slot, int64_t bytes, int64_t blocks)
{
    slot.counts.store(slot.counts.load(std::memory_order_relaxed) + PackCounts(bytes, blocks),
                      std::memory_order_relaxed);
}
// Counts into the slot's totals, for threads without a record.
void CountShared(int slot, int64_t bytes, int64_t blocks);

// A cached block of the class, or null.
inline void* Take(Slot& slot, int cls)
{
    void* block = slot.lists[cls];
    if (block != nullptr)
    {
        slot.lists[cls] = *static_cast<void**>(block);
        --slot.lengths[cls];
        slot.cachedBytes.store(slot.cachedBytes.load(std::memory_order_relaxed) - int64_t(cls * kClassStep),
                               std::memory_order_relaxed);
    }
    return block;
}

// The blocks a class's list may hold.
struct ListLimits
{
    uint16_t blocks[kClasses + 1];
    constexpr ListLimits() : blocks{}
    {
        for (int c = 1; c <= kClasses; ++c)
            blocks[c] = uint16_t(kMaxCachedBytesPerClass / int64_t(c * kClassStep));
    }
};
inline constexpr ListLimits kListLimits;

// Keeps a freed block of the class when the thread's cache has room; false when the caller must free it.
inline bool Keep(Slot& slot, int cls, void* block)
{
    const int64_t cached = slot.cachedBytes.load(std::memory_order_relaxed) + int64_t(cls * kClassStep);
    if (!ORRIN_ALLOCATOR_THREAD_CACHE || cached > kMaxCachedBytes || slot.lengths[cls] >= kListLimits.blocks[cls])
        return false;
    *static_cast<void**>(block) = slot.lists[cls];
    slot.lists[cls] = block;
    ++slot.lengths[cls];
    slot.cachedBytes.store(cached, std::memory_order_relaxed);
    return true;
}
// Frees the calling thread's cached blocks of the slot.
void Flush(int slot);

struct Totals
{
    int64_t usedBytes;
    int64_t blocks;
    int64_t cachedBytes;
};
// The slot's counts over every thread, ended ones included.
Totals Sum(int slot);
} // namespace AllocatorThreadCache
