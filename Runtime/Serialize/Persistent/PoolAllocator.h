#pragma once

#include <cstddef>
#include <new>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/FixedBlockPool.h"

// Standard-library allocator over a FixedBlockPool for node containers (lists, maps): single nodes come from
// the pool, anything larger from the pool's label. The pool outlives every container that uses it.
template <class T>
class PoolAllocator
{
public:
    using value_type = T;
    template <class U>
    struct rebind
    {
        using other = PoolAllocator<U>;
    };

    explicit PoolAllocator(FixedBlockPool* pool) noexcept : m_Pool(pool) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : m_Pool(other.GetPool())
    {
    }

    T* allocate(size_t n)
    {
        void* p = FitsPool(n) ? m_Pool->Allocate() : LabeledMalloc(n * sizeof(T), 16, m_Pool->GetLabel());
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (FitsPool(n))
            m_Pool->Deallocate(p);
        else
            LabeledFree(p, m_Pool->GetLabel());
    }

    FixedBlockPool* GetPool() const noexcept { return m_Pool; }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const noexcept
    {
        return m_Pool == other.GetPool();
    }
    template <class U>
    bool operator!=(const PoolAllocator<U>& other) const noexcept
    {
        return m_Pool != other.GetPool();
    }

private:
    bool FitsPool(size_t n) const noexcept
    {
        return n == 1 && sizeof(T) <= size_t(m_Pool->GetBlockSize()) && alignof(T) <= alignof(void*);
    }

    FixedBlockPool* m_Pool;
};

// Room for the nodes of the persistent manager's maps and lists of int keys and small records.
constexpr int kPersistentPoolBlockSize = 64;
constexpr int kPersistentPoolBubbleSize = 16384;
