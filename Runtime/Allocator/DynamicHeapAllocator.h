#pragma once

#include "Runtime/Allocator/AllocatorLock.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PageBitmap.h"

struct DynamicHeapPool;
struct DynamicHeapLargeAllocation;

// A general allocator over TLSF pools taken from the system. Requests of a quarter of the pool size or more
// (and requests no pool can serve) get a system block of their own. Ownership is recorded exactly in a page
// bitmap, and each block's header names the pool or large record it lives in, so frees need no search.
//
// Each pool keeps a few freed small blocks per size class out of TLSF and hands them to the next request of
// that class. They are free as far as anyone can tell: they count in no statistic, a pool whose last live
// block goes is released at once with them, and a pool that TLSF cannot serve gives them back first.
//
// The lock is biased to the thread that uses the heap first, which then locks without atomic operations.
//
// Block layout: [padding][padding count when padding != 0][owner word][size word][data].
template <class LLAlloc>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    // Requests whose rounded size is below the split threshold use the small-pool list, the rest the large one.
    DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    bool CheckIntegrity() override;
    bool ValidatePointer(void*) override { return true; }
    void GetFreeBlockHistogram(int* counts, int bucketCount) override;
    void GetUsedBlockHistogram(int* counts, int bucketCount) override;
    size_t SizeOfAllocation(const void* ptr) const override { return HeaderSize(ptr); }
    // Every live block carries the same bookkeeping (our header and TLSF's), so it follows from the count.
    size_t GetOverheadBytes() const override { return size_t(GetNumberOfAllocations()) * kAllocationOverhead; }
    size_t GetUsedBytesWithOverhead() const override { return GetUsedBytes() + GetOverheadBytes(); }
    void* GetAllocationHeader(const void* ptr) const override { return const_cast<void*>(ptr); }

    size_t GetPoolSize() const { return m_PoolSize; }
    // Pools alive in both lists, and large allocations alive.
    int GetPoolCount() const;
    int GetLargeAllocationCount() const;

    // Our header (owner and size words) plus the TLSF block header.
    static constexpr size_t kAllocationOverhead = 4 * sizeof(void*);

    // The bytes a request of size and alignment takes from a pool, before TLSF's own rounding.
    static size_t RoundedRequestSize(size_t size, size_t align);

private:
    struct PoolList
    {
        DynamicHeapPool* head = nullptr;
        DynamicHeapPool* tail = nullptr;
    };

    // The common paths, inlined into the public operations.
    [[gnu::always_inline]] void* TryAllocateCached(size_t size, size_t align);
    void* AllocateLocked(size_t size, size_t align, bool& largeFailed);
    void* TakeFromPool(DynamicHeapPool* pool, int cacheClass, size_t bytes);
    void FlushCaches();
    void* AllocateLarge(size_t size, size_t align, size_t n);
    [[gnu::always_inline]] bool DeallocateLocked(void* ptr);
    // Handed out and not freed since.
    bool IsLive(const void* ptr) const;
    void ReleaseLarge(DynamicHeapLargeAllocation* record);
    DynamicHeapPool* CreatePool(PoolList& list, size_t n);
    void ReleasePool(DynamicHeapPool* pool);
    void MoveToFront(PoolList& list, DynamicHeapPool* pool);
    void Histogram(int* counts, int bucketCount, bool used);

    mutable AllocatorBiasedLock m_Lock;
    bool m_UseLocking;
    size_t m_PoolSize;
    size_t m_SplitThreshold;
    PoolList m_SmallPools;
    PoolList m_LargePools;
    DynamicHeapLargeAllocation* m_LargeAllocations = nullptr;
    PageBitmap m_Owned;
};

struct LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
