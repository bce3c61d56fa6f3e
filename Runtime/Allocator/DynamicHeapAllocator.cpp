#include "Runtime/Allocator/DynamicHeapAllocator.h"

#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/TLSF.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdint>
#include <cstring>

namespace
{
// Freed-block cache classes: 16-byte steps below 1 KiB, then 32 steps per power of two below kCacheLimit.
constexpr size_t kCacheLimit = 4096;
constexpr int kCacheClasses = 64 + 2 * 32;
// Per class, like a small per-size free list; and at most half the pool in all.
constexpr uint8_t kCacheDepth = 32;
} // namespace

struct DynamicHeapPool
{
    DynamicHeapPool* prev;
    DynamicHeapPool* next;
    tlsf_t tlsf;
    void* memory;
    size_t memorySize;
    int32_t allocationCount;
    size_t requestedBytes;
    bool inSmallList;
    // Freed blocks still allocated in TLSF, by class; see CacheBlock.
    size_t cachedBytes;
    size_t cacheByteLimit;
    uint8_t cacheCount[kCacheClasses];
    void* cache[kCacheClasses];
};

struct DynamicHeapLargeAllocation
{
    DynamicHeapLargeAllocation* prev;
    DynamicHeapLargeAllocation* next;
    void* block;
    void* ptr;
    size_t size;
};

namespace
{
constexpr size_t RoundUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }

// Owner word and size word right before the data; the padding count, when there is padding, before them.
constexpr size_t kHeaderBytes = 2 * sizeof(void*);
constexpr size_t kPoolRecordBytes = RoundUp(sizeof(DynamicHeapPool), 16);
constexpr size_t kLargeRecordBytes = RoundUp(sizeof(DynamicHeapLargeAllocation), 16);
constexpr size_t kMinPoolSize = 32 * 1024;
constexpr uintptr_t kLargeTag = 1;
// On the owner word of a cached block: free, though its ownership bit stays set for the next user.
constexpr uintptr_t kCachedTag = 2;

inline uintptr_t& OwnerWord(void* data) { return static_cast<uintptr_t*>(data)[-2]; }
inline size_t& PaddingWord(void* data) { return static_cast<size_t*>(data)[-3]; }
inline size_t PaddingOf(void* data) { return (BaseAllocator::SizeWord(data) & 1) ? PaddingWord(data) : 0; }
inline char* BlockStart(void* data) { return static_cast<char*>(data) - kHeaderBytes - PaddingOf(data); }
inline size_t PaddingBeforeHeader(const void* block, size_t align)
{
    return (0 - (reinterpret_cast<uintptr_t>(block) + kHeaderBytes)) & (align - 1);
}

inline void WriteHeader(void* data, size_t size, size_t padding, uintptr_t owner)
{
    if (padding != 0)
        PaddingWord(data) = padding;
    OwnerWord(data) = owner;
    BaseAllocator::SizeWord(data) = (size << 1) | (padding != 0 ? 1 : 0);
}

int FloorLog2(size_t v) { return 63 - __builtin_clzll(static_cast<unsigned long long>(v)); }

inline int CacheClassAbove1K(size_t bytes)
{
    const int fl = FloorLog2(bytes);
    return 64 + (fl - 10) * 32 + static_cast<int>((bytes >> (fl - 5)) & 31);
}

// The class whose every cached block serves a request of n bytes, and the bytes to ask TLSF for so that the
// block can go back to that class; -1 when requests of this size are not cached.
inline int CacheClassOfRequest(size_t n, size_t& bytes)
{
    if (n < 1024)
    {
        bytes = RoundUp(n < 16 ? 16 : n, 16);
        return bytes < 1024 ? static_cast<int>(bytes / 16) : 64;
    }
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
    if (payload < 1024)
        return static_cast<int>(payload / 16);
    return payload < kCacheLimit ? CacheClassAbove1K(payload) : -1;
}

// A cached block keeps the header of an unpadded allocation: the owner word (tagged as cached) and, in place
// of the size word, the link to the next cached block of its class. Its data pointer keeps its ownership bit,
// so handing it out again touches no bitmap.
inline char* CachedData(void* block) { return static_cast<char*>(block) + kHeaderBytes; }
inline void*& CacheLink(void* block) { return reinterpret_cast<void*&>(BaseAllocator::SizeWord(CachedData(block))); }

// Keeps a freed unpadded block for the next request of its class; false when it should go back to TLSF.
inline bool CacheBlock(DynamicHeapPool* pool, void* block)
{
    const size_t payload = tlsf_block_size(block);
    const int c = CacheClassOfBlock(payload);
    if (c < 0 || pool->cacheCount[c] >= kCacheDepth || pool->cachedBytes + payload > pool->cacheByteLimit)
        return false;
    OwnerWord(CachedData(block)) = reinterpret_cast<uintptr_t>(pool) | kCachedTag;
    CacheLink(block) = pool->cache[c];
    pool->cache[c] = block;
    ++pool->cacheCount[c];
    pool->cachedBytes += payload;
    return true;
}

// Gives every cached block back to TLSF, clearing the ownership bits they kept.
void ReturnCachedBlocks(DynamicHeapPool* pool, PageBitmap& owned, bool toTlsf)
{
    for (int c = 0; c < kCacheClasses; ++c)
        for (; pool->cacheCount[c] != 0; --pool->cacheCount[c])
        {
            void* cached = pool->cache[c];
            pool->cache[c] = CacheLink(cached);
            owned.Clear(CachedData(cached));
            if (toTlsf)
                tlsf_free(pool->tlsf, cached);
        }
    pool->cachedBytes = 0;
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
    if ((used != 0) != s->used || size == 0)
        return;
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
    m_Owned.Release();
}

template <class LLAlloc>
size_t DynamicHeapAllocator<LLAlloc>::RoundedRequestSize(size_t size, size_t align)
{
    if (size > (SIZE_MAX >> 2) || align > (SIZE_MAX >> 2))
        return SIZE_MAX;
    // The header and the worst-case padding fit in align bytes since TLSF blocks are 16-byte aligned.
    size_t n = size + (align > kHeaderBytes ? align : kHeaderBytes);
    // One thirty-second of the power of two, TLSF's second-level step, keeps freed blocks reusable.
    if (n > 32)
    {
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

template <class LLAlloc>
DynamicHeapPool* DynamicHeapAllocator<LLAlloc>::CreatePool(PoolList& list, size_t n)
{
    size_t bytes = m_PoolSize;
    void* memory = LLAlloc::Malloc(bytes);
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
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->memorySize = bytes;
    pool->allocationCount = 0;
    pool->requestedBytes = 0;
    pool->inSmallList = &list == &m_SmallPools;
    pool->cachedBytes = 0;
    pool->cacheByteLimit = bytes / 2;
    memset(pool->cacheCount, 0, sizeof pool->cacheCount);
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

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateLarge(size_t size, size_t align, size_t n)
{
    if (n > SIZE_MAX - kLargeRecordBytes)
        return nullptr;
    char* block = static_cast<char*>(LLAlloc::Malloc(kLargeRecordBytes + n));
    if (block == nullptr)
        return nullptr;
    DynamicHeapLargeAllocation* record = reinterpret_cast<DynamicHeapLargeAllocation*>(block);
    char* area = block + kLargeRecordBytes;
    const size_t padding = PaddingBeforeHeader(area, align);
    void* data = area + padding + kHeaderBytes;
    if (!m_Owned.Set(data))
    {
        LLAlloc::Free(block);
        return nullptr;
    }
    WriteHeader(data, size, padding, reinterpret_cast<uintptr_t>(record) | kLargeTag);
    record->block = block;
    record->ptr = data;
    record->size = size;
    record->prev = nullptr;
    record->next = m_LargeAllocations;
    if (m_LargeAllocations)
        m_LargeAllocations->prev = record;
    m_LargeAllocations = record;
    Add(m_ReservedBytes, size);
    AddUsed(size, 0);
    return data;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::TakeFromPool(DynamicHeapPool* pool, int cacheClass, size_t bytes)
{
    if (cacheClass >= 0 && pool->cacheCount[cacheClass] != 0)
    {
        void* block = pool->cache[cacheClass];
        pool->cache[cacheClass] = CacheLink(block);
        --pool->cacheCount[cacheClass];
        pool->cachedBytes -= tlsf_block_size(block);
        // The caller places the data by the request's alignment and marks it there.
        m_Owned.Clear(CachedData(block));
        return block;
    }
    void* block = tlsf_malloc(pool->tlsf, bytes);
    if (block == nullptr && pool->cachedBytes != 0)
    {
        // Cached blocks are free memory: TLSF gets them back before the pool counts as full.
        ReturnCachedBlocks(pool, m_Owned, true);
        block = tlsf_malloc(pool->tlsf, bytes);
    }
    return block;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::FlushCaches()
{
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
            ReturnCachedBlocks(pool, m_Owned, true);
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateLocked(size_t size, size_t align, bool& largeFailed)
{
    const size_t n = RoundedRequestSize(size, align);
    if (n == SIZE_MAX)
        return nullptr;
    size_t bytes;
    const int cacheClass = CacheClassOfRequest(n, bytes);
    PoolList& list = n < m_SplitThreshold ? m_SmallPools : m_LargePools;
    DynamicHeapPool* pool = list.head;
    void* block = pool ? TakeFromPool(pool, cacheClass, bytes) : nullptr;
    if (block == nullptr)
    {
        if (size >= m_PoolSize / 4)
        {
            void* p = AllocateLarge(size, align, n);
            largeFailed = p == nullptr;
            return p;
        }
        for (DynamicHeapPool* p = list.tail; p != nullptr && p != list.head; p = p->prev)
        {
            block = TakeFromPool(p, cacheClass, bytes);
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
    const size_t padding = PaddingBeforeHeader(block, align);
    void* data = static_cast<char*>(block) + padding + kHeaderBytes;
    if (!m_Owned.Set(data))
    {
        tlsf_free(pool->tlsf, block);
        if (pool->allocationCount == 0)
            ReleasePool(pool);
        return nullptr;
    }
    WriteHeader(data, size, padding, reinterpret_cast<uintptr_t>(pool));
    ++pool->allocationCount;
    pool->requestedBytes += size;
    AddUsed(size, 0);
    return data;
}

// The common case in a few steps: a small request at the minimum alignment that the front pool's cache can
// serve. TLSF blocks are 16-byte aligned, so at that alignment there is no padding.
template <class LLAlloc>
inline void* DynamicHeapAllocator<LLAlloc>::TryAllocateCached(size_t size, size_t align)
{
    // The cache class of such a request is its rounded size in 16-byte steps.
    if (align != 16 || size > 1024 - 32)
        return nullptr;
    const int c = static_cast<int>((size + kHeaderBytes + 15) >> 4);
    const bool small = m_SplitThreshold != 0 && RoundedRequestSize(size, 16) < m_SplitThreshold;
    DynamicHeapPool* pool = (small ? m_SmallPools : m_LargePools).head;
    if (pool == nullptr || pool->cacheCount[c] == 0)
        return nullptr;
    void* block = pool->cache[c];
    void* data = CachedData(block);
    pool->cache[c] = CacheLink(block);
    --pool->cacheCount[c];
    pool->cachedBytes -= tlsf_block_size(block);
    WriteHeader(data, size, 0, reinterpret_cast<uintptr_t>(pool));
    ++pool->allocationCount;
    pool->requestedBytes += size;
    AddUsed(size, 0);
    return data;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Allocate(size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    bool largeFailed = false;
    void* p;
    {
        AllocatorLockScope lock(m_Lock, m_UseLocking);
        p = TryAllocateCached(size, align);
        if (p == nullptr)
            p = AllocateLocked(size, align, largeFailed);
    }
    // Printed outside the lock: the print hook may allocate.
    if (largeFailed)
        LogPrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
    return p;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::ReleaseLarge(DynamicHeapLargeAllocation* record)
{
    if (record->prev)
        record->prev->next = record->next;
    else
        m_LargeAllocations = record->next;
    if (record->next)
        record->next->prev = record->prev;
    Sub(m_ReservedBytes, record->size);
    LLAlloc::Free(record->block);
}

template <class LLAlloc>
inline bool DynamicHeapAllocator<LLAlloc>::IsLive(const void* ptr) const
{
    return m_Owned.Test(ptr) && (OwnerWord(const_cast<void*>(ptr)) & kCachedTag) == 0;
}

template <class LLAlloc>
inline bool DynamicHeapAllocator<LLAlloc>::DeallocateLocked(void* ptr)
{
    // A cached block was freed already: a second free is refused like any unknown pointer.
    if (!IsLive(ptr))
        return false;
    const size_t size = HeaderSize(ptr);
    const uintptr_t owner = OwnerWord(ptr);
    RemoveUsed(size, 0);
    if (owner & kLargeTag)
    {
        m_Owned.Clear(ptr);
        ReleaseLarge(reinterpret_cast<DynamicHeapLargeAllocation*>(owner & ~kLargeTag));
        return true;
    }
    DynamicHeapPool* pool = reinterpret_cast<DynamicHeapPool*>(owner);
    --pool->allocationCount;
    pool->requestedBytes -= size;
    const bool padded = (SizeWord(ptr) & 1) != 0;
    char* blockStart = BlockStart(ptr);
    if (pool->allocationCount == 0)
    {
        // The last live block takes the pool, cached blocks and all, back to the system at once.
        m_Owned.Clear(ptr);
        ReturnCachedBlocks(pool, m_Owned, false);
        ReleasePool(pool);
    }
    else if (padded || !CacheBlock(pool, blockStart))
    {
        m_Owned.Clear(ptr);
        tlsf_free(pool->tlsf, blockStart);
    }
    return true;
}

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

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Reallocate(void* ptr, size_t size, size_t align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    align = RoundAllocationAlignment(align);
    size_t oldSize = 0;
    {
        AllocatorLockScope lock(m_Lock, m_UseLocking);
        if (!IsLive(ptr))
        {
            oldSize = SIZE_MAX;
        }
        else
        {
            oldSize = HeaderSize(ptr);
            const uintptr_t owner = OwnerWord(ptr);
            if ((owner & kLargeTag) == 0)
            {
                DynamicHeapPool* pool = reinterpret_cast<DynamicHeapPool*>(owner);
                const size_t oldPadding = PaddingOf(ptr);
                char* blockStart = BlockStart(ptr);
                const size_t keep = oldSize < size ? oldSize : size;
                size_t n = RoundedRequestSize(size, align);
                // The kept bytes are moved after the resize, so the block must still reach past them.
                if (n != SIZE_MAX && n < oldPadding + kHeaderBytes + keep)
                    n = oldPadding + kHeaderBytes + keep;
                if (n != SIZE_MAX && tlsf_resize_in_place(pool->tlsf, blockStart, n))
                {
                    const size_t padding = PaddingBeforeHeader(blockStart, align);
                    char* data = blockStart + padding + kHeaderBytes;
                    if (data != ptr)
                    {
                        if (!m_Owned.Set(data))
                            return nullptr;
                        memmove(data, ptr, keep);
                        m_Owned.Clear(ptr);
                    }
                    WriteHeader(data, size, padding, owner);
                    pool->requestedBytes += size - oldSize;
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

template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::Contains(const void* ptr) const
{
    if (ptr == nullptr)
        return false;
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    return IsLive(ptr);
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
            for (uint8_t cached : pool->cacheCount)
                used -= cached;
            if (used != pool->allocationCount)
                sound = false;
        }
    return sound;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Histogram(int* counts, int bucketCount, bool used)
{
    if (counts == nullptr || bucketCount <= 0)
        return;
    AllocatorLockScope lock(m_Lock, m_UseLocking);
    // Cached blocks are free; TLSF only reports them so once it has them back.
    FlushCaches();
    for (int i = 0; i < bucketCount; ++i)
        counts[i] = 0;
    HistogramState state{counts, bucketCount, used};
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
            tlsf_walk_pool(pool->tlsf, HistogramWalker, &state);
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

template class DynamicHeapAllocator<LowLevelAllocator>;
