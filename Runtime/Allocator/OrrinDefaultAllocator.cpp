#include "Runtime/Allocator/OrrinDefaultAllocator.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kSizeWordBytes = sizeof(size_t);

inline size_t PaddingBeforeSizeWord(const void* block, size_t align)
{
    return (0 - (reinterpret_cast<uintptr_t>(block) + kSizeWordBytes)) & (align - 1);
}

inline void* Place(void* block, size_t size, size_t padding)
{
    char* data = static_cast<char*>(block) + padding + kSizeWordBytes;
    // The padding is at least 8 whenever it is non-zero (blocks are 16-aligned), so its count fits before the
    // size word.
    if (padding != 0)
        reinterpret_cast<size_t*>(data)[-2] = padding;
    BaseAllocator::SizeWord(data) = (size << 1) | (padding != 0 ? 1 : 0);
    return data;
}

// Bytes asked from the system: the data, the size word and the worst-case padding.
inline bool BlockBytes(size_t size, size_t align, size_t& out)
{
    if (size > SIZE_MAX - align - kSizeWordBytes)
        return false;
    out = size + align;
    return true;
}
} // namespace

template <class LLAlloc>
OrrinDefaultAllocator<LLAlloc>::~OrrinDefaultAllocator()
{
    AllocatorLockScope lock(m_Lock);
    m_Owned.Release();
}

template <class LLAlloc>
size_t OrrinDefaultAllocator<LLAlloc>::PaddingOf(const void* ptr)
{
    return (SizeWord(ptr) & 1) ? reinterpret_cast<const size_t*>(ptr)[-2] : 0;
}

template <class LLAlloc>
bool OrrinDefaultAllocator<LLAlloc>::Register(void* ptr, size_t size)
{
    AllocatorLockScope lock(m_Lock);
    const size_t before = m_Owned.GetOverheadBytes();
    if (!m_Owned.Set(ptr))
        return false;
    AddUsed(size, kAllocationOverhead + (m_Owned.GetOverheadBytes() - before));
    Add(m_ReservedBytes, size + kAllocationOverhead);
    return true;
}

template <class LLAlloc>
char* OrrinDefaultAllocator<LLAlloc>::Unregister(void* ptr)
{
    AllocatorLockScope lock(m_Lock);
    if (!m_Owned.Test(ptr))
        return nullptr;
    const size_t size = HeaderSize(ptr);
    const size_t before = m_Owned.GetOverheadBytes();
    m_Owned.Clear(ptr);
    RemoveUsed(size, kAllocationOverhead + (before - m_Owned.GetOverheadBytes()));
    Sub(m_ReservedBytes, size + kAllocationOverhead);
    return static_cast<char*>(ptr) - kSizeWordBytes - PaddingOf(ptr);
}

template <class LLAlloc>
void* OrrinDefaultAllocator<LLAlloc>::Allocate(size_t size, size_t align)
{
    align = RoundAllocationAlignment(align);
    size_t bytes;
    if (!BlockBytes(size, align, bytes))
        return nullptr;
    void* block = LLAlloc::Malloc(bytes);
    if (block == nullptr)
        return nullptr;
    void* data = Place(block, size, PaddingBeforeSizeWord(block, align));
    if (!Register(data, size))
    {
        LLAlloc::Free(block);
        return nullptr;
    }
    return data;
}

template <class LLAlloc>
bool OrrinDefaultAllocator<LLAlloc>::TryDeallocate(void* ptr)
{
    if (ptr == nullptr)
        return false;
    // The header is read only once the bitmap says the block is ours; the system free runs outside the lock.
    char* block = Unregister(ptr);
    if (block == nullptr)
        return false;
    LLAlloc::Free(block);
    return true;
}

template <class LLAlloc>
void OrrinDefaultAllocator<LLAlloc>::Deallocate(void* ptr)
{
    TryDeallocate(ptr);
}

template <class LLAlloc>
void* OrrinDefaultAllocator<LLAlloc>::Reallocate(void* ptr, size_t size, size_t align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    align = RoundAllocationAlignment(align);
    const size_t oldSize = HeaderSize(ptr);
    const size_t oldPadding = PaddingOf(ptr);
    const size_t keep = oldSize < size ? oldSize : size;
    size_t bytes;
    if (!BlockBytes(size, align, bytes))
        return nullptr;
    // The kept bytes sit at the old offset until they are moved, so the new block must reach past them.
    if (bytes < oldPadding + kSizeWordBytes + keep)
        bytes = oldPadding + kSizeWordBytes + keep;
    // The lock spans the system call: once realloc moves the block, another thread may be handed the old
    // address, and its bit must not be cleared after that thread set it.
    AllocatorLockScope lock(m_Lock);
    const uintptr_t oldAddress = reinterpret_cast<uintptr_t>(ptr);
    char* block = static_cast<char*>(LLAlloc::Realloc(static_cast<char*>(ptr) - kSizeWordBytes - oldPadding, bytes));
    if (block == nullptr)
        return nullptr;
    const size_t padding = PaddingBeforeSizeWord(block, align);
    if (padding != oldPadding)
        memmove(block + padding + kSizeWordBytes, block + oldPadding + kSizeWordBytes, keep);
    void* data = Place(block, size, padding);
    const size_t before = m_Owned.GetOverheadBytes();
    if (reinterpret_cast<uintptr_t>(data) != oldAddress)
    {
        // Set first so a shared leaf is not freed and made again; a failed Set leaves the block unowned, which
        // costs a logged leak at its free instead of the caller's data.
        m_Owned.Set(data);
        m_Owned.ClearAddress(oldAddress);
    }
    RemoveUsed(oldSize, kAllocationOverhead);
    Sub(m_ReservedBytes, oldSize + kAllocationOverhead);
    const size_t after = m_Owned.GetOverheadBytes();
    AddUsed(size, kAllocationOverhead);
    Add(m_ReservedBytes, size + kAllocationOverhead);
    if (after > before)
        Add(m_OverheadBytes, after - before);
    else
        Sub(m_OverheadBytes, before - after);
    return data;
}

template <class LLAlloc>
bool OrrinDefaultAllocator<LLAlloc>::Contains(const void* ptr) const
{
    if (ptr == nullptr)
        return false;
    AllocatorLockScope lock(m_Lock);
    return m_Owned.Test(ptr);
}

template class OrrinDefaultAllocator<LowLevelAllocator>;
