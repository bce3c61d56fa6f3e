#include "Runtime/Allocator/DynamicHeapAllocator.h"

#include "Runtime/Allocator/AllocationHeader.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/TLSF.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdint>
#include <cstring>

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
};

struct DynamicHeapLargeAllocation
{
    DynamicHeapLargeAllocation* next;
    void* block;
    void* ptr;
    size_t size;
};

namespace
{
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

int FloorLog2(size_t v) { return 63 - __builtin_clzll(static_cast<unsigned long long>(v)); }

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
    m_Live.Release();
}

template <class LLAlloc>
size_t DynamicHeapAllocator<LLAlloc>::RoundedRequestSize(size_t size, size_t align)
{
    if (size > (SIZE_MAX >> 2) || align > (SIZE_MAX >> 2))
        return SIZE_MAX;
    // The size word and the worst-case padding fit in align bytes since TLSF blocks are 16-byte aligned.
    size_t n = size + align;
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
DynamicHeapPool* DynamicHeapAllocator<LLAlloc>::FindPool(const void* address) const
{
    for (const PoolList* list : {&m_SmallPools, &m_LargePools})
        for (DynamicHeapPool* pool = list->head; pool; pool = pool->next)
            if (Holds(pool, address))
                return pool;
    return nullptr;
}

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

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateLocked(size_t size, size_t align, bool& largeFailed)
{
    const size_t n = RoundedRequestSize(size, align);
    if (n == SIZE_MAX)
        return nullptr;
    PoolList& list = n < m_SplitThreshold ? m_SmallPools : m_LargePools;
    DynamicHeapPool* pool = list.head;
    void* block = pool ? tlsf_malloc(pool->tlsf, n) : nullptr;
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
            block = tlsf_malloc(p->tlsf, n);
            if (block)
            {
                pool = p;
                MoveToFront(list, p);
                break;
            }
        }
        if (block == nullptr)
        {
            pool = CreatePool(list, n);
            block = pool ? tlsf_malloc(pool->tlsf, n) : nullptr;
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
        tlsf_free(pool->tlsf, block);
        if (pool->allocationCount == 0)
            ReleasePool(pool);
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
    if (!m_Live.Test(ptr))
        return false;
    const size_t size = HeaderSize(ptr);
    char* blockStart = AllocationHeader::BlockStart(ptr);
    if (DynamicHeapPool* pool = FindPool(blockStart))
    {
        m_Live.Clear(ptr);
        RemoveUsed(size, kAllocationOverhead);
        --pool->allocationCount;
        pool->requestedBytes -= size;
        tlsf_free(pool->tlsf, blockStart);
        if (pool->allocationCount == 0)
            ReleasePool(pool);
        return true;
    }
    DynamicHeapLargeAllocation** link = FindLarge(ptr);
    if (link == nullptr)
        return false;
    m_Live.Clear(ptr);
    RemoveUsed(size, kAllocationOverhead);
    ReleaseLarge(link);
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
                        memmove(data, ptr, keep);
                        m_Live.Clear(ptr);
                    }
                    PlaceHeader(blockStart, size, align);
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
