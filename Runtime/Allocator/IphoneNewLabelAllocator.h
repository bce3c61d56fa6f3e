#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PageBitmap.h"

// The allocator of the global operator new and delete: plain system blocks with no header, so memory from it
// is ordinary malloc memory. It keeps no statistics and takes no lock. Which blocks are its own is recorded in
// a lock-free ownership map, with the class of each block a thread may keep; the system's block-size query is only
// used for the size of a block already known to be ours. Each thread keeps its freed small blocks for its next
// requests.
class IphoneNewLabelAllocator final : public BaseAllocator
{
public:
    IphoneNewLabelAllocator();
    ~IphoneNewLabelAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    // The system's size of an owned block, so data moved to another allocator is copied whole.
    size_t SizeOfAllocation(const void* ptr) const override;
    // Frees the calling thread's kept blocks.
    void ThreadCleanup() override;

    size_t GetSystemAllocationSize(const void* ptr) const;

private:
    [[gnu::noinline]] void* AllocateFromSystem(size_t size, size_t align);

    ConcurrentOwnershipMap m_Owned;
    // The per-thread caches' slot; -1 when none was free, and nothing is kept.
    int m_Slot;
};
