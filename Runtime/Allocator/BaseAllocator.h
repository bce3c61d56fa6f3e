#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The interface every engine allocator implements. Allocators that put a header before their blocks keep the
// size word (requested size << 1, bit 0 a flag of the allocator's own) in the pointer-sized word right before
// the data, so SizeOfAllocation is the same read for all of them.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    // Alignment is a power of two of at least 16 when it comes from the manager.
    virtual void* Allocate(size_t size, size_t align) = 0;
    // Null when the block cannot be resized; the old block then stays valid.
    virtual void* Reallocate(void* ptr, size_t size, size_t align);
    virtual void Deallocate(void* ptr) = 0;
    // True only for memory this allocator handed out and still owns.
    virtual bool Contains(const void* ptr) const = 0;
    // Frees the pointer when this allocator owns it, in one step: the ownership test and the free share one
    // lookup and, where there is one, one lock.
    virtual bool TryDeallocate(void* ptr);
    virtual bool IsUsable() const { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool ValidatePointer(void*) { return true; }

    virtual size_t GetUsedBytes() const { return m_UsedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetUsedBytesWithOverhead() const { return GetUsedBytes() + m_OverheadBytes.load(std::memory_order_relaxed); }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetPeakUsedBytes() const { return m_PeakUsedBytes.load(std::memory_order_relaxed); }
    virtual void GetFreeBlockHistogram(int* counts, int bucketCount);
    virtual void GetUsedBlockHistogram(int* counts, int bucketCount);

    virtual size_t SizeOfAllocation(const void*) const { return 0; }
    virtual void* GetAllocationHeader(const void*) const { return nullptr; }
    virtual const char* GetName() const { return m_Name; }

    virtual void ThreadInitialize(BaseAllocator*) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool) {}

    virtual int32_t GetNumberOfAllocations() const { return m_NumAllocations.load(std::memory_order_relaxed); }
    virtual size_t GetOverheadBytes() const { return m_OverheadBytes.load(std::memory_order_relaxed); }

    // The size word right before a block of an allocator with a common header.
    static size_t& SizeWord(void* ptr) { return static_cast<size_t*>(ptr)[-1]; }
    static size_t SizeWord(const void* ptr) { return static_cast<const size_t*>(ptr)[-1]; }
    static size_t HeaderSize(const void* ptr) { return SizeWord(ptr) >> 1; }

protected:
    // Counters are written by whoever owns the allocator's lock (or its thread) and read from anywhere.
    void AddUsed(size_t size, size_t overhead)
    {
        const size_t used = m_UsedBytes.load(std::memory_order_relaxed) + size;
        m_UsedBytes.store(used, std::memory_order_relaxed);
        if (overhead != 0)
            Add(m_OverheadBytes, overhead);
        if (used > m_PeakUsedBytes.load(std::memory_order_relaxed))
            m_PeakUsedBytes.store(used, std::memory_order_relaxed);
        m_NumAllocations.store(m_NumAllocations.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void RemoveUsed(size_t size, size_t overhead)
    {
        Sub(m_UsedBytes, size);
        if (overhead != 0)
            Sub(m_OverheadBytes, overhead);
        m_NumAllocations.store(m_NumAllocations.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }
    static void Add(std::atomic<size_t>& c, size_t v) { c.store(c.load(std::memory_order_relaxed) + v, std::memory_order_relaxed); }
    // Never wraps: a mismatched free must not turn a counter into a huge number.
    static void Sub(std::atomic<size_t>& c, size_t v)
    {
        const size_t old = c.load(std::memory_order_relaxed);
        c.store(old > v ? old - v : 0, std::memory_order_relaxed);
    }

    const char* m_Name;
    std::atomic<size_t> m_UsedBytes{0};
    std::atomic<size_t> m_ReservedBytes{0};
    std::atomic<size_t> m_OverheadBytes{0};
    std::atomic<size_t> m_PeakUsedBytes{0};
    std::atomic<int32_t> m_NumAllocations{0};
};

// Rounds a request's alignment up to a power of two of at least 16 (0 and 1 give 16). Alignments that are not
// powers of two take the next power of two, since every allocator masks with alignment - 1.
inline size_t RoundAllocationAlignment(size_t align)
{
    if (align <= 16)
        return 16;
    if (align > (size_t(1) << 62))
        return size_t(1) << 63;
    return size_t(1) << (64 - __builtin_clzll(static_cast<unsigned long long>(align - 1)));
}
