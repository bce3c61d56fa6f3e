#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PageBitmap.h"

// The allocator of the global operator new and delete: plain system blocks with no header, so memory from it
// is ordinary malloc memory. It keeps no statistics and takes no lock. Which blocks are its own is recorded in
// a lock-free page bitmap; the system's block-size query is only used for the size of a block already known
// to be ours.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    IphoneNewLabelAllocator() : BaseAllocator("IOS new_delete") {}
    ~IphoneNewLabelAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    // The system's size of an owned block, so data moved to another allocator is copied whole.
    size_t SizeOfAllocation(const void* ptr) const override;

    size_t GetSystemAllocationSize(const void* ptr) const;

private:
    ConcurrentPageBitmap m_Owned;
};
