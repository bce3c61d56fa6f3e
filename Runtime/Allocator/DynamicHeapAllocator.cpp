/*
 * Serves requests from TLSF heaps laid over system blocks, and gives a request a system block of
 * its own when no pool can be had, or when it is a quarter of a pool or more and the front pool
 * has no room. Pools stand in two lists split by request size; a freed block may wait in its
 * pool's cache, and a pool goes back to the system with its last live allocation. m_Live decides
 * whether a pointer is valid before its header is read. Methods ending in Locked and the pool
 * helpers expect m_Lock held.
 */
#include "Runtime/Allocator/DynamicHeapAllocator.h"

#include "Runtime/Allocator/AllocationHeader.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/TLSF.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdint>
#include <cstring>

namespace
{
// Freed-block classes: 16-byte steps below 1 KiB, then 32 steps per power of two below kCacheLimit.
constexpr size_t kCacheLimit = 4096;
constexpr int kCacheClasses = 64 + 2 * 32;
// Per class, like a small per-size free list; and at most half the pool in all.
constexpr uint8_t kCacheDepth = 32;
} // namespace

// A pool's bookkeeping. CreatePool fills it field by field and no constructor runs, so a field
// added here has to be set there too.
struct DynamicHeapPool
{
    // Freed blocks still allocated in TLSF, by class, linked through their first word; see CacheBlock.
    void* cache[kCacheClasses];
    uint8_t cacheCount[kCacheClasses];
    // Equals the sum of cacheCount. TLSF still sees these blocks as used, so CheckIntegrity adds
    // them to allocationCount.
    int32_t cachedBlocks;
    // Payload sizes as tlsf_block_size reports them, not requested sizes.
    size_t cachedBytes;
    DynamicHeapPool* prev;
    DynamicHeapPool* next;
    tlsf_t tlsf;
    void* memory;
    size_t memorySize;
    // Blocks handed out and not yet freed, cached ones left out. Reaching 0 releases the pool.
    int32_t allocationCount;
    size_t requestedBytes;
    // Tells ReleasePool whose head and tail to fix.
    bool inSmallList;
};

// Describes a system block that serves a single request. ptr is what the caller holds and
// FindLarge matches; block is what LLAlloc must get back.
struct DynamicHeapLargeAllocation
{
    DynamicHeapLargeAllocation* next;
    void* block;
    void* ptr;
    // The requested size. Large blocks are never resized in place, so it stays equal to the size
    // in the header.
    size_t size;
};

namespace
{
// The mask needs a power of two for a: RoundUp(100, 16) is 115 & ~15 = 112.
constexpr size_t RoundUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }

// The pool's record sits at the start of its own block, the large allocation's before its data.
constexpr size_t kPoolRecordBytes = RoundUp(sizeof(DynamicHeapPool), 16);
constexpr size_t kLargeRecordBytes = RoundUp(sizeof(DynamicHeapLargeAllocation), 16);
constexpr size_t kMinPoolSize = 32 * 1024;

inline void* PlaceHeader(void* block, size_t size, size_t align)
{
    return AllocationHeader::Place(block, size, AllocationHeader::PaddingBefore(block, align));
}

inline bool Holds(const DynamicHeapPool* pool, const void* address)
{
    const char* a = static_cast<const char*>(address);
    const char* start = static_cast<const char*>(pool->memory);
    return a >= start && a < start + pool->memorySize;
}

// v must not be 0, for which __builtin_clzll is undefined.
int FloorLog2(size_t v) { return 63 - __builtin_clzll(static_cast<unsigned long long>(v)); }

// For 1024 to 4095 bytes. 1500 has fl 10 and 1500 >> 5 = 46, whose low five bits are 14, giving
// class 78; 4095 falls in class 127, the last one.
inline int CacheClassAbove1K(size_t bytes)
{
    const int fl = FloorLog2(bytes);
    return 64 + (fl - 10) * 32 + static_cast<int>((bytes >> (fl - 5)) & 31);
}

// The class whose every cached block serves a request of n bytes, and the bytes to ask TLSF for so that the
// block can go back to that class; -1 (and n itself) when requests of this size are not cached.
inline int CacheClassOfRequest(size_t n, size_t& bytes)
{
    if (n < 1024)
    {
        // The minimum of 16 bytes keeps requests out of class 0, which CacheBlock refuses.
        bytes = RoundUp(n < 16 ? 16 : n, 16);
        return bytes < 1024 ? static_cast<int>(bytes / 16) : 64;
    }
    // Rounds up where CacheClassOfBlock rounds down, so a block found in the class is never too
    // short: 1500 asks for 1504, class 79, whose blocks hold at least 1504 bytes. 4040 rounds to
    // 4096 and is not cached.
    bytes = RoundUp(n, size_t(1) << (FloorLog2(n) - 5));
    if (bytes >= kCacheLimit)
    {
        bytes = n;
        return -1;
    }
    return CacheClassAbove1K(bytes);
}

// The largest class not above a TLSF block of this payload size; -1 for blocks too large to cache.
inline int CacheClassOfBlock(size_t payload)
{
    // Rounds down: a payload of 1016 goes to class 63, which promises 1008 bytes.
    if (payload < 1024)
        return static_cast<int>(payload / 16);
    return payload < kCacheLimit ? CacheClassAbove1K(payload) : -1;
}

// Shares the block's first word with whatever the caller kept there, so only blocks that no caller
// holds may carry a link.
inline void*& CacheLink(void* block) { return *static_cast<void**>(block); }

// Keeps a freed block for the next request of its class; false when it should go back to TLSF. Freeing and
// allocating the same sizes over and over (a frame's temporaries) then costs no split and no merge.
bool CacheBlock(DynamicHeapPool* pool, void* block)
{
    const size_t payload = tlsf_block_size(block);
    const int c = CacheClassOfBlock(payload);
    // c <= 0 turns away both blocks too large to cache and payloads under 16 bytes. In a 1 MiB
    // pool the cache stops at 512 KiB of payload.
    if (c <= 0 || pool->cacheCount[c] >= kCacheDepth || pool->cachedBytes + payload > pool->memorySize / 2)
        return false;
    CacheLink(block) = pool->cache[c];
    pool->cache[c] = block;
    ++pool->cacheCount[c];
    ++pool->cachedBlocks;
    pool->cachedBytes += payload;
    return true;
}

// Gives every cached block back to TLSF, so that it can merge them with their neighbours.
void FlushCache(DynamicHeapPool* pool)
{
    for (int c = 0; c < kCacheClasses && pool->cachedBlocks > 0; ++c)
    {
        while (void* block = pool->cache[c])
        {
            // The link is read before the free, since TLSF keeps its own free-list pointers in a
            // freed payload.
            pool->cache[c] = CacheLink(block);
            tlsf_free(pool->tlsf, block);
            --pool->cachedBlocks;
        }
        pool->cacheCount[c] = 0;
    }
    pool->cachedBytes = 0;
}

// A block of the class from the pool's cache, else from TLSF (after the cache went back, if TLSF had none).
void* TakeBlock(DynamicHeapPool* pool, int c, size_t bytes)
{
    if (c >= 0)
        if (void* block = pool->cache[c])
        {
            pool->cache[c] = CacheLink(block);
            --pool->cacheCount[c];
            --pool->cachedBlocks;
            pool->cachedBytes -= tlsf_block_size(block);
            return block;
        }
    void* block = tlsf_malloc(pool->tlsf, bytes);
    // Cached blocks may be what keeps the free space split, so a second try can succeed once they
    // are merged. With an empty cache nothing would have changed.
    if (block == nullptr && pool->cachedBlocks > 0)
    {
        FlushCache(pool);
        block = tlsf_malloc(pool->tlsf, bytes);
    }
    return block;
}

struct HistogramState
{
    int* counts;
    int bucketCount;
    bool used;
};

void HistogramWalker(void*, size_t size, int used, void* user)
{
    HistogramState* s = static_cast<HistogramState*>(user);
    // Size 0 is dropped because FloorLog2 needs a set bit.
    if ((used != 0) != s->used || size == 0)
        return;
    // Bucket b counts sizes from 2^b to 2^(b+1) - 1, so 100 bytes land in bucket 6; the last
    // bucket also takes everything larger.
    int bucket = FloorLog2(size);
    if (bucket > s->bucketCount - 1)
        bucket = s->bucketCount - 1;
    ++s->counts[bucket];
}
} // namespace

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking,
                                                     const char* name)
    : BaseAllocator(name), m_UseLocking(useLocking), m_SplitThreshold(splitThreshold)
{
    // TLSF limits the memory one heap can manage; the pool record comes on top, as it is cut off
    // before tlsf_create.
    const size_t maxPool = tlsf_pool_size_max() + kPoolRecordBytes;
    m_PoolSize = poolSize < kMinPoolSize ? kMinPoolSize : (poolSize > maxPool ? maxPool : poolSize);
}

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::~DynamicHeapAllocator()
{
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        while (list->head)
        {
            DynamicHeapPool* pool = list->head;
            // Steps past the pool first: its next pointer lies in the memory about to be freed.
            list->head = pool->next;
            tlsf_destroy(pool->tlsf);
            LLAlloc::Free(pool->memory);
        }
        list->tail = nullptr;
    }
    while (m_LargeAllocations)
    {
        DynamicHeapLargeAllocation* record = m_LargeAllocations;
        m_LargeAllocations = record->next;
        LLAlloc::Free(record->block);
    }
    m_Live.Release();
}

template <class LLAlloc>
size_t DynamicHeapAllocator<LLAlloc>::RoundedRequestSize(size_t size, size_t align)
{
    // With both terms within a quarter of the range, neither the sum nor the rounding can wrap.
    // SIZE_MAX is the failure value callers test for.
    if (size > (SIZE_MAX >> 2) || align > (SIZE_MAX >> 2))
        return SIZE_MAX;
    // The size word and the worst-case padding fit in align bytes since TLSF blocks are 16-byte aligned.
    size_t n = size + align;
    // One thirty-second of the power of two, TLSF's second-level step, keeps freed blocks reusable.
    if (n > 32)
    {
        // 1000 bytes at alignment 16 make 1016; the step is 2^(9 - 5) = 16, so n becomes 1024.
        // Below 32 the shift would go negative, hence the guard.
        const size_t step = size_t(1) << (FloorLog2(n) - 5);
        n = RoundUp(n, step);
    }
    return n;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::MoveToFront(PoolList& list, DynamicHeapPool* pool)
{
    if (list.head == pool)
        return;
    // A pool of this list that is not its head has a prev, so prev needs no check.
    pool->prev->next = pool->next;
    if (pool->next)
        pool->next->prev = pool->prev;
    else
        list.tail = pool->prev;
    pool->prev = nullptr;
    pool->next = list.head;
    list.head->prev = pool;
    list.head = pool;
}

// n is what the caller will ask the new pool for. The pool becomes the list's head, so the next
// request tries it first.
template <class LLAlloc>
DynamicHeapPool* DynamicHeapAllocator<LLAlloc>::CreatePool(PoolList& list, size_t n)
{
    size_t bytes = m_PoolSize;
    void* memory = LLAlloc::Malloc(bytes);
    // When memory is short, smaller pools are tried while they exceed twice n, which leaves room
    // for the record and TLSF's own data. From 1 MiB with n = 100 KiB it tries 512 and 256 KiB,
    // then stops, as 128 is not above 200.
    while (memory == nullptr && bytes / 2 > 2 * n && bytes / 2 >= kMinPoolSize)
    {
        bytes /= 2;
        memory = LLAlloc::Malloc(bytes);
    }
    if (memory == nullptr)
        return nullptr;
    tlsf_t tlsf = tlsf_create(static_cast<char*>(memory) + kPoolRecordBytes, bytes - kPoolRecordBytes);
    if (tlsf == nullptr)
    {
        LLAlloc::Free(memory);
        return nullptr;
    }
    DynamicHeapPool* pool = static_cast<DynamicHeapPool*>(memory);
    std::memset(pool->cache, 0, sizeof pool->cache);
    std::memset(pool->cacheCount, 0, sizeof pool->cacheCount);
    pool->cachedBlocks = 0;
    pool->cachedBytes = 0;
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->memorySize = bytes;
    pool->allocationCount = 0;
    pool->requestedBytes = 0;
    pool->inSmallList = &list == &m_SmallPools;
    pool->prev = nullptr;
    pool->next = list.head;
    if (list.head)
        list.head->prev = pool;
    else
        list.tail = pool;
    list.head = pool;
    Add(m_ReservedBytes, bytes);
    return pool;
}

// Unlinks before freeing, since the record lies in pool->memory and is gone after the last line.
// Usage counters are left to the caller; only the reserved bytes change here.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::ReleasePool(DynamicHeapPool* pool)
{
    PoolList* owner = pool->inSmallList ? &m_SmallPools : &m_LargePools;
    if (pool->prev)
        pool->prev->next = pool->next;
    else
        owner->head = pool->next;
    if (pool->next)
        pool->next->prev = pool->prev;
    else
        owner->tail = pool->prev;
    Sub(m_ReservedBytes, pool->memorySize);
    tlsf_destroy(pool->tlsf);
    LLAlloc::Free(pool->memory);
}

// Walks both lists, so the cost grows with the number of pools. Null is the normal answer for a
// large allocation.
template <class LLAlloc>
DynamicHeapPool* DynamicHeapAllocator<LLAlloc>::FindPool(const void* address) const
{
    for (const PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
            if (Holds(pool, address))
                return pool;
    return nullptr;
}

// Returns the pointer that leads to the record, either the list head or a next field, so
// ReleaseLarge can unlink it without searching for a predecessor.
template <class LLAlloc>
DynamicHeapLargeAllocation** DynamicHeapAllocator<LLAlloc>::FindLarge(const void* ptr)
{
    for (DynamicHeapLargeAllocation** link = &m_LargeAllocations; *link; link = &(*link)->next)
        if ((*link)->ptr == ptr)
            return link;
    return nullptr;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateLarge(size_t size, size_t align, size_t n)
{
    if (n > SIZE_MAX - kLargeRecordBytes)
        return nullptr;
    char* block = static_cast<char*>(LLAlloc::Malloc(kLargeRecordBytes + n));
    if (block == nullptr)
        return nullptr;
    DynamicHeapLargeAllocation* record = reinterpret_cast<DynamicHeapLargeAllocation*>(block);
    void* data = PlaceHeader(block + kLargeRecordBytes, size, align);
    // Registered before the record is linked or counted, so a failure has only the block to undo.
    if (!m_Live.Set(data))
    {
        LLAlloc::Free(block);
        return nullptr;
    }
    record->block = block;
    record->ptr = data;
    record->size = size;
    record->next = m_LargeAllocations;
    m_LargeAllocations = record;
    Add(m_ReservedBytes, size);
    AddUsed(size, kAllocationOverhead);
    return data;
}

// Tries the front pool, the rest of the list, a new pool, then a block of its own. largeFailed is
// set only when that last resort fails; a size too large to round returns null without it.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateLocked(size_t size, size_t align, bool& largeFailed)
{
    const size_t n = RoundedRequestSize(size, align);
    if (n == SIZE_MAX)
        return nullptr;
    PoolList& list = n < m_SplitThreshold ? m_SmallPools : m_LargePools;
    size_t bytes;
    const int c = CacheClassOfRequest(n, bytes);
    DynamicHeapPool* pool = list.head;
    void* block = pool ? TakeBlock(pool, c, bytes) : nullptr;
    if (block == nullptr)
    {
        // With 1 MiB pools, requests from 256 KiB up skip the search and the new pool, though the
        // front pool may already have served them above.
        if (size >= m_PoolSize / 4)
        {
            void* p = AllocateLarge(size, align, n);
            largeFailed = p == nullptr;
            return p;
        }
        // The front pool has just failed, so the walk starts at the tail and stops before the
        // head. A miss may flush the cache of the pool it visits, through TakeBlock.
        for (DynamicHeapPool* p = list.tail; p != nullptr && p != list.head; p = p->prev)
        {
            block = TakeBlock(p, c, bytes);
            if (block)
            {
                pool = p;
                MoveToFront(list, p);
                break;
            }
        }
        if (block == nullptr)
        {
            pool = CreatePool(list, bytes);
            block = pool ? tlsf_malloc(pool->tlsf, bytes) : nullptr;
            if (block == nullptr)
            {
                // A pool that cannot serve the request it was made for would otherwise stay empty for good.
                if (pool)
                    ReleasePool(pool);
                void* p = AllocateLarge(size, align, n);
                largeFailed = p == nullptr;
                return p;
            }
        }
    }
    void* data = PlaceHeader(block, size, align);
    if (!m_Live.Set(data))
    {
        // A count of 0 means the pool was made for this request; freeing just the block would
        // leave an empty pool in the list.
        if (pool->allocationCount == 0)
            ReleasePool(pool);
        else
            tlsf_free(pool->tlsf, block);
        return nullptr;
    }
    ++pool->allocationCount;
    pool->requestedBytes += size;
    AddUsed(size, kAllocationOverhead);
    return data;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Allocate(size_t size, size_t align)
{
    // Rounded here so that the size estimate and the header placement work with the same power of
    // two: 24 becomes 32.
    align = RoundAllocationAlignment(align);
    bool largeFailed = false;
    void* p;
    {
        AllocatorLockScope lock(m_Lock, m_UseLocking);
        p = AllocateLocked(size, align, largeFailed);
    }
    // Printed outside the lock: the print hook may allocate.
    if (largeFailed)
        LogPrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
    return p;
}

// link must come from FindLarge under the same lock. next is copied out before the free, which
// takes the record with it.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::ReleaseLarge(DynamicHeapLargeAllocation** link)
{
    DynamicHeapLargeAllocation* record = *link;
    *link = record->next;
    Sub(m_ReservedBytes, record->size);
    LLAlloc::Free(record->block);
}

template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::DeallocateLocked(void* ptr)
{
    // Only live data pointers reach TLSF: a second free, or an address inside a block, would corrupt the pool.
    if (!m_Live.TestAndClear(reinterpret_cast<uintptr_t>(ptr)))
        return false;
    // Read before the block is cached or freed, after which its bytes may be overwritten.
    const size_t size = HeaderSize(ptr);
    char* blockStart = AllocationHeader::BlockStart(ptr);
    if (DynamicHeapPool* pool = FindPool(blockStart))
    {
        RemoveUsed(size, kAllocationOverhead);
        --pool->allocationCount;
        pool->requestedBytes -= size;
        // A pool's cached blocks go with it.
        if (pool->allocationCount == 0)
            ReleasePool(pool);
        else if (!CacheBlock(pool, blockStart))
            tlsf_free(pool->tlsf, blockStart);
        return true;
    }
    DynamicHeapLargeAllocation** link = FindLarge(ptr);
    if (link == nullptr)
        return false;
    RemoveUsed(size, kAllocationOverhead);
    ReleaseLarge(link);
    return true;
}

// A pointer that is not live gives false without a message, where Deallocate logs an error.
template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::TryDeallocate(void* ptr)
{
    if (ptr == nullptr)
        return false;
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    return DeallocateLocked(ptr);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
    bool found;
    {
        AllocatorLockScope lock(m_Lock, m_UseLocking);
        found = DeallocateLocked(ptr);
    }
    if (!found)
        LogMessage("Could not find reallocpointer in LargeAllocationlist", 0, "", 307, kLogError);
}

// Resizes in place when the block is in a pool and TLSF agrees; otherwise, and for large
// allocations in any case, allocates, copies and frees. If that new allocation fails, the old
// block stays valid.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Reallocate(void* ptr, size_t size, size_t align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    align = RoundAllocationAlignment(align);
    // SIZE_MAX stands for not found; a real size cannot reach it, as HeaderSize shifts the size
    // word right by one.
    size_t oldSize = SIZE_MAX;
    {
        AllocatorLockScope lock(m_Lock, m_UseLocking);
        if (m_Live.Test(ptr))
        {
            oldSize = HeaderSize(ptr);
            char* blockStart = AllocationHeader::BlockStart(ptr);
            if (DynamicHeapPool* pool = FindPool(blockStart))
            {
                const size_t oldPadding = AllocationHeader::PaddingOf(ptr);
                const size_t keep = oldSize < size ? oldSize : size;
                // Shrinking 200 bytes at alignment 256 to 100 at 16 gives n = 116, but after a
                // padding of 248 and an 8-byte size word the kept bytes end at 356, so n is raised
                // to that.
                size_t n = RoundedRequestSize(size, align);
                // The kept bytes are moved after the resize, so the block must still reach past them.
                if (n != SIZE_MAX && n < oldPadding + AllocationHeader::kSizeWordBytes + keep)
                    n = oldPadding + AllocationHeader::kSizeWordBytes + keep;
                if (n != SIZE_MAX && tlsf_resize_in_place(pool->tlsf, blockStart, n))
                {
                    const size_t padding = AllocationHeader::PaddingBefore(blockStart, align);
                    char* data = blockStart + padding + AllocationHeader::kSizeWordBytes;
                    if (data != ptr)
                    {
                        if (!m_Live.Set(data))
                            return nullptr;
                        // The ranges can overlap, hence memmove. It runs before PlaceHeader, whose
                        // writes could land on bytes still to be moved.
                        memmove(data, ptr, keep);
                        m_Live.Clear(ptr);
                    }
                    PlaceHeader(blockStart, size, align);
                    // Unsigned wrapping makes shrinking work: going from 100 to 60 adds 2^64 - 40,
                    // the same as taking 40 away.
                    pool->requestedBytes += size - oldSize;
                    // The pair leaves the allocation count unchanged while AddUsed can raise the
                    // peak. Overhead is 0 because the block keeps its one header.
                    RemoveUsed(oldSize, 0);
                    AddUsed(size, 0);
                    return data;
                }
            }
        }
    }
    if (oldSize == SIZE_MAX)
    {
        LogMessage("Could not find reallocpointer in LargeAllocationlist", 0, "", 307, kLogError);
        return nullptr;
    }
    // Lock released: Allocate and Deallocate take it again on their own.
    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, ptr, oldSize < size ? oldSize : size);
    Deallocate(ptr);
    return moved;
}

// A block waiting in a pool's cache is no longer live and gives false.
template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::Contains(const void* ptr) const
{
    if (ptr == nullptr)
        return false;
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    return m_Live.Test(ptr);
}

template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::CheckIntegrity()
{
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    bool sound = true;
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
        {
            if (tlsf_check(pool->tlsf) != 0)
                sound = false;
            int used = 0;
            tlsf_walk_pool(pool->tlsf, [](void*, size_t, int u, void* user) { *static_cast<int*>(user) += u; }, &used);
            // With 10 live and 3 cached blocks, TLSF has to report 13 used ones.
            if (used != pool->allocationCount + pool->cachedBlocks)
                sound = false;
        }
    return sound;
}

// Counts TLSF payload sizes, so padding and rounding are included, and large allocations do not
// appear. The flush matters for both kinds: cached blocks would otherwise pass for used ones.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Histogram(int* counts, int bucketCount, bool used)
{
    if (counts == nullptr || bucketCount <= 0)
        return;
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    for (int i = 0; i < bucketCount; ++i)
        counts[i] = 0;
    HistogramState state{counts, bucketCount, used};
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
        {
            // Cached blocks are free: merged back first, the histograms show the heap as it is.
            FlushCache(pool);
            tlsf_walk_pool(pool->tlsf, HistogramWalker, &state);
        }
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::GetFreeBlockHistogram(int* counts, int bucketCount)
{
    Histogram(counts, bucketCount, false);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::GetUsedBlockHistogram(int* counts, int bucketCount)
{
    Histogram(counts, bucketCount, true);
}

template <class LLAlloc>
int DynamicHeapAllocator<LLAlloc>::GetPoolCount() const
{
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    int count = 0;
    for (const PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
            ++count;
    return count;
}

template <class LLAlloc>
int DynamicHeapAllocator<LLAlloc>::GetLargeAllocationCount() const
{
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    int count = 0;
    for (DynamicHeapLargeAllocation* r = m_LargeAllocations; r; r = r->next)
        ++count;
    return count;
}

// The member definitions are in this .cpp, so using the template with another low-level allocator
// takes a further instantiation here to link.
template class DynamicHeapAllocator<LowLevelAllocator>;
