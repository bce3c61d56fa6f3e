#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PageBitmap.h"

// The general-purpose allocator: one system block per allocation, its live blocks recorded in an ownership map so
// that ownership tests are exact and cheap. Block layout: [low-level header][padding][padding count][size word]
// [data]. Nothing takes a lock: the map is written without read-modify-writes, the counts are kept per thread, and
// each thread keeps its freed small blocks for its next requests. The peak is sampled: whenever the counts are
// read and at each frame's end.
template <class LLAlloc>
class OrrinDefaultAllocator : public BaseAllocator
{
public:
    explicit OrrinDefaultAllocator(const char* name);
    ~OrrinDefaultAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    size_t SizeOfAllocation(const void* ptr) const override { return HeaderSize(ptr); }
    void* GetAllocationHeader(const void* ptr) const override { return const_cast<void*>(ptr); }

    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    // The live blocks with their overhead, and the freed blocks the threads keep.
    size_t GetReservedBytes() const override;
    size_t GetPeakUsedBytes() const override;
    int32_t GetNumberOfAllocations() const override;
    size_t GetOverheadBytes() const override;
    // Frees the calling thread's kept blocks.
    void ThreadCleanup() override;
    void FrameMaintenance(bool cleanup) override;

    // Bytes between the low-level block and the data of a live allocation.
    static size_t PaddingOf(const void* ptr);

    // Per allocation: the low-level header and the worst-case slack of a 16-byte aligned request.
    static constexpr size_t kAllocationOverhead = 16 + 16;

private:
    struct Counts
    {
        int64_t usedBytes;
        int64_t blocks;
        int64_t cachedBytes;
    };
    Counts Read() const;
    void Count(int64_t bytes, int64_t blocks);
    [[gnu::noinline]] void* AllocateFromSystem(size_t size, size_t align);
    // Frees an owned block whose record is cleared already.
    [[gnu::noinline]] void FreeToSystem(void* ptr);

    ConcurrentOwnershipMap m_Owned;
    // The per-thread records' slot; -1 when none was free, and the counts are then the base class's.
    int m_Slot;
    mutable std::atomic<size_t> m_SampledPeak{0};
};

struct LowLevelAllocator;
extern template class OrrinDefaultAllocator<LowLevelAllocator>;
