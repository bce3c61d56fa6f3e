#pragma once

#include "Runtime/Allocator/AllocatorLock.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PageBitmap.h"

// The general-purpose allocator: one system block per allocation, its live blocks recorded in a page bitmap
// so that ownership tests are exact and cheap. Block layout: [low-level header][padding][padding count]
// [size word][data]; the system calls run outside the lock, the bookkeeping inside it.
template <class LLAlloc>
class OrrinDefaultAllocator : public BaseAllocator
{
public:
    explicit OrrinDefaultAllocator(const char* name) : BaseAllocator(name) {}
    ~OrrinDefaultAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    size_t SizeOfAllocation(const void* ptr) const override { return HeaderSize(ptr); }
    void* GetAllocationHeader(const void* ptr) const override { return const_cast<void*>(ptr); }

    // Bytes between the low-level block and the data of a live allocation.
    static size_t PaddingOf(const void* ptr);

    // Per allocation: the low-level header and the worst-case slack of a 16-byte aligned request.
    static constexpr size_t kAllocationOverhead = 16 + 16;

private:
    bool Register(void* ptr, size_t size);
    // The block's system start; null, and nothing changed, when the pointer is not a live block of ours.
    char* Unregister(void* ptr);

    mutable AllocatorLock m_Lock;
    PageBitmap m_Owned;
};

struct LowLevelAllocator;
extern template class OrrinDefaultAllocator<LowLevelAllocator>;
