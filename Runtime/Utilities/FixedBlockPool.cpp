/*
 * Serves equal-sized blocks from a free list and refills the list by carving up a new bubble when
 * it runs empty. The links live inside the free blocks themselves, so the list needs no memory of
 * its own. Requests above the block size take a separate path through the label's allocator and
 * are recorded, so that Deallocate and the destructor can find them. The second half is a locked,
 * process-wide list of pools, which its clean-up destroys together with the pools in it.
 */
#include "Runtime/Utilities/FixedBlockPool.h"

#include "Runtime/Allocator/AllocatorLock.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int32_t kPointerSize = static_cast<int32_t>(sizeof(void*));

int32_t RealBlockSize(int32_t requested)
{
    if (requested < kPointerSize)
        return kPointerSize;
    // Rounds up to a multiple of the pointer size: with 8-byte pointers, 13 becomes (13 + 7) & ~7
    // = 16.
    return (requested + kPointerSize - 1) & ~(kPointerSize - 1);
}

// The link takes the first bytes of a free block, so releasing a block overwrites what its user
// had there, and a block handed out again still holds an old link.
inline void*& NextOf(void* block) { return *static_cast<void**>(block); }
} // namespace

FixedBlockPool::FixedBlockPool(const char*, int32_t blockSize, int32_t bubbleSize, MemLabelId label)
    : m_BlockSize(RealBlockSize(blockSize)), m_Label(label)
{
    // A bubble smaller than one block would add bubbles forever without ever yielding a block.
    m_BubbleSize = bubbleSize < m_BlockSize ? m_BlockSize : bubbleSize;
    // At least 1 after the adjustment above. A 1000-byte bubble of 24-byte blocks holds 41 and
    // leaves 16 bytes unused.
    m_BlocksPerBubble = static_cast<int32_t>(static_cast<uint32_t>(m_BubbleSize) / static_cast<uint32_t>(m_BlockSize));
}

FixedBlockPool::~FixedBlockPool()
{
    // Blocks are not tracked one by one, so those still in use become invalid together with their
    // bubbles.
    for (size_t i = 0; i < m_BubbleCount; ++i)
        LabeledFree(m_Bubbles[i], m_Label);
    LabeledFree(m_Bubbles, m_Label);
    for (size_t i = 0; i < m_OversizeCount; ++i)
        LabeledFree(m_Oversize[i], m_Label);
    LabeledFree(m_Oversize, m_Label);
    m_FreeList = nullptr;
}

// Adds to a growing pointer array whose capacity doubles from 1. When the growth fails, the array
// and its counts stay as they were and the caller still owns the item.
bool FixedBlockPool::Append(void**& items, size_t& count, size_t& capacity, void* item, MemLabelId label)
{
    if (count == capacity)
    {
        const size_t grown = capacity == 0 ? 1 : capacity * 2;
        void* p = LabeledRealloc(items, grown * sizeof(void*), 16, label, 0, __FILE__, __LINE__);
        if (p == nullptr)
            return false;
        items = static_cast<void**>(p);
        capacity = grown;
    }
    items[count++] = item;
    return true;
}

bool FixedBlockPool::AddBubble()
{
    char* bubble = static_cast<char*>(LabeledMalloc(static_cast<size_t>(m_BubbleSize), 16, m_Label, 0, __FILE__, __LINE__));
    // A bubble that cannot be recorded is given back at once, because the destructor frees only
    // what m_Bubbles lists.
    if (bubble == nullptr || !Append(m_Bubbles, m_BubbleCount, m_BubbleCapacity, bubble, m_Label))
    {
        LabeledFree(bubble, m_Label);
        LogMessage("out of memory!", 0, "", 0, kLogError);
        return false;
    }
    // Chained in address order; the last block links to the old head. Bytes past the last whole block are
    // never handed out.
    for (int32_t i = 0; i + 1 < m_BlocksPerBubble; ++i)
        NextOf(bubble + static_cast<size_t>(i) * m_BlockSize) = bubble + static_cast<size_t>(i + 1) * m_BlockSize;
    // Allocate calls this only with an empty list, so the old head is null and ends the chain.
    NextOf(bubble + static_cast<size_t>(m_BlocksPerBubble - 1) * m_BlockSize) = m_FreeList;
    m_FreeList = bubble;
    return true;
}

void* FixedBlockPool::Allocate(uint32_t size)
{
    if (size > static_cast<uint32_t>(m_BlockSize))
    {
        LogMessage(FormatToString("requested larger amount than block size! requested: %d, blocksize: %d",
                                  static_cast<int>(size), static_cast<int>(m_BlockSize)),
                   0, "", 0, kLogError);
        void* p = LabeledMalloc(size, 16, m_Label, 0, __FILE__, __LINE__);
        // An oversized block that cannot be recorded is not handed out: Deallocate would not
        // recognise it and would put it on the free list.
        if (p != nullptr && !Append(m_Oversize, m_OversizeCount, m_OversizeCapacity, p, m_Label))
        {
            LabeledFree(p, m_Label);
            return nullptr;
        }
        return p;
    }
    if (m_FreeList == nullptr && !AddBubble())
        return nullptr;
    // Takes the most recently released block first.
    void* block = m_FreeList;
    m_FreeList = NextOf(block);
    return block;
}

void FixedBlockPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    // Oversized blocks go back to the label's allocator; there are normally none, so this costs one test.
    for (size_t i = 0; i < m_OversizeCount; ++i)
        if (m_Oversize[i] == block)
        {
            // The last entry fills the hole, as the order of this array has no meaning.
            m_Oversize[i] = m_Oversize[--m_OversizeCount];
            LabeledFree(block, m_Label);
            return;
        }
    NextOf(block) = m_FreeList;
    m_FreeList = block;
}

namespace
{
struct PoolRegistry
{
    void** pools;
    size_t count;
    size_t capacity;
};

// Pools are registered by whoever makes them first, from any thread.
constinit AllocatorLock g_RegistryLock;
// Read and changed only under g_RegistryLock.
PoolRegistry* g_Registry = nullptr;

// The caller must hold g_RegistryLock, otherwise two threads could each create a registry.
PoolRegistry* EnsureRegistry()
{
    if (g_Registry == nullptr)
        g_Registry = OrrinNew<PoolRegistry>(kMemPoolAlloc, PoolRegistry{nullptr, 0, 0});
    return g_Registry;
}
} // namespace

void InitializeBlockPoolRegistry()
{
    AllocatorLockScope lock(g_RegistryLock);
    EnsureRegistry();
}

// Passes ownership of the pool to the registry. A pool may be registered only once, since clean-up
// deletes each entry.
void RegisterBlockPool(FixedBlockPool* pool)
{
    if (pool == nullptr)
        return;
    AllocatorLockScope lock(g_RegistryLock);
    PoolRegistry* r = EnsureRegistry();
    if (r == nullptr)
        return;
    if (r->count == r->capacity)
    {
        const size_t grown = r->capacity == 0 ? 8 : r->capacity * 2;
        void* p = LabeledRealloc(r->pools, grown * sizeof(void*), 16, kMemPoolAlloc, 0, __FILE__, __LINE__);
        if (p == nullptr)
            return;
        r->pools = static_cast<void**>(p);
        r->capacity = grown;
    }
    r->pools[r->count++] = pool;
}

void CleanupBlockPoolRegistry()
{
    AllocatorLockScope lock(g_RegistryLock);
    PoolRegistry* r = g_Registry;
    if (r == nullptr)
        return;
    for (size_t i = 0; i < r->count; ++i)
    {
        OrrinDelete(static_cast<FixedBlockPool*>(r->pools[i]), kMemPoolAlloc);
        r->pools[i] = nullptr;
    }
    LabeledFree(r->pools, kMemPoolAlloc);
    OrrinDelete(r, kMemPoolAlloc);
    // With the pointer null again, a second clean-up returns at once and a later registration
    // starts a new registry.
    g_Registry = nullptr;
}

size_t GetRegisteredBlockPoolCount()
{
    AllocatorLockScope lock(g_RegistryLock);
    return g_Registry ? g_Registry->count : 0;
}
