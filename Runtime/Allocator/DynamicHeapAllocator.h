#pragma once

#include "Runtime/Allocator/AllocatorLock.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PageBitmap.h"

struct DynamicHeapPool;
struct DynamicHeapLargeAllocation;

// A general allocator over TLSF pools taken from the system. Requests of a quarter of the pool size or more
// (and requests no pool can serve) get a system block of their own. A freed block is found by the pool whose
// memory holds it, else in the list of large allocations; the most recently successful pool is tried first. A pool
// keeps some freed blocks of up to 4 KiB aside, by size class, for the next request of their class: TLSF's split
// and merge are most of the cost of a free and an allocation of the same size.
//
// A page bitmap records which data pointers are live, so a pointer freed twice, or one inside a pool that was
// never handed out, is refused instead of being given to TLSF.
//
// The lock is biased to the thread that uses the heap first, which then locks without atomic operations.
//
// Block layout, as the default allocator's: [padding][padding count when padding != 0][size word][data].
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
    void* GetAllocationHeader(const void* ptr) const override { return const_cast<void*>(ptr); }

    size_t GetPoolSize() const { return m_PoolSize; }
    // Pools alive in both lists, and large allocations alive.
    int GetPoolCount() const;
    int GetLargeAllocationCount() const;

    // Our size word and the worst padding of a 16-byte aligned request, plus the TLSF block header.
    static constexpr size_t kAllocationOverhead = 2 * sizeof(size_t) + 16;

    // The bytes a request of size and alignment takes from a pool, before TLSF's own rounding.
    static size_t RoundedRequestSize(size_t size, size_t align);

private:
    struct PoolList
    {
        DynamicHeapPool* head = nullptr;
        DynamicHeapPool* tail = nullptr;
    };

    void* AllocateLocked(size_t size, size_t align, bool& largeFailed);
    void* AllocateLarge(size_t size, size_t align, size_t n);
    bool DeallocateLocked(void* ptr);
    // The pool whose memory holds the address, small-pool list first; null for none.
    DynamicHeapPool* FindPool(const void* address) const;
    // The large allocation handed out at exactly ptr, and the link that points at it.
    DynamicHeapLargeAllocation** FindLarge(const void* ptr);
    void ReleaseLarge(DynamicHeapLargeAllocation** link);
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
    PageBitmap m_Live;
};

struct LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
