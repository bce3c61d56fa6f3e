/*
 * Builds, walks and frees the tables of two ownership records. PageBitmap's inline methods answer
 * from a small leaf cache and come here on a miss or when a leaf empties; a miss fills the cache
 * slot and the fast path then runs again. ConcurrentOwnershipMap comes here to make a missing
 * leaf, published by compare-and-exchange so that racing threads need no lock, and to release its
 * mappings.
 */
#include "Runtime/Allocator/PageBitmap.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

#include <sys/mman.h>

using namespace PageBitmapLayout;

PageBitmap::Leaf* PageBitmap::FindLeaf(uintptr_t a) const
{
    if (m_Root == nullptr)
        return nullptr;
    void* node = m_Root->entries[a >> kRootShift];
    Table* last = nullptr;
    // For 0x12345678 the root index is 0 and the level indices are 0, 0, 9 and 52; the node after
    // the last step is the leaf. The table holding it ends up in last, for ReleaseLeaf to unlink
    // the leaf from.
    for (int level = 0; level < kLevelCount && node != nullptr; ++level)
    {
        last = static_cast<Table*>(node);
        node = last->entries[LevelIndex(a, level)];
    }
    if (node == nullptr)
        return nullptr;
    CacheSlot(a) = {LeafKey(a) + 1, static_cast<Leaf*>(node), last};
    return static_cast<Leaf*>(node);
}

// Missing nodes are made from the root down. If one cannot be had, those made before it stay
// linked and counted, and a later call carries on from them.
bool PageBitmap::SetSlow(uintptr_t a)
{
    if (FindLeaf(a) == nullptr)
    {
        if (m_Root == nullptr)
        {
            m_Root = static_cast<Root*>(LowLevelAllocator::Calloc(1, sizeof(Root)));
            if (m_Root == nullptr)
                return false;
            m_OverheadBytes += sizeof(Root);
        }
        void** slot = &m_Root->entries[a >> kRootShift];
        Table* parents[kLevelCount];
        for (int level = 0; level <= kLevelCount; ++level)
        {
            if (*slot == nullptr)
            {
                const size_t bytes = level < kLevelCount ? sizeof(Table) : sizeof(Leaf);
                void* made = LowLevelAllocator::Calloc(1, bytes);
                if (made == nullptr)
                    return false;
                *slot = made;
                m_OverheadBytes += bytes;
                if (level > 0)
                    ++parents[level - 1]->count;
            }
            if (level == kLevelCount)
                break;
            parents[level] = static_cast<Table*>(*slot);
            slot = &parents[level]->entries[LevelIndex(a, level)];
        }
        CacheSlot(a) = {LeafKey(a) + 1, static_cast<Leaf*>(*slot), parents[kLevelCount - 1]};
    }
    // The cache slot is filled by now, so this call takes the fast path and cannot come back here.
    return Set(reinterpret_cast<const void*>(a));
}

bool PageBitmap::TestAndClearSlow(uintptr_t a)
{
    if (FindLeaf(a) == nullptr)
        return false;
    return TestAndClear(a);
}

void PageBitmap::ReleaseLeaf(uintptr_t a)
{
    // Empty leaves go back at once; the tables above them stay.
    CachedLeaf& slot = CacheSlot(a);
    // Parent and leaf are read from the cache slot, so it is emptied last; left filled, it would
    // lead the next lookup of this key to freed memory.
    slot.parent->entries[LevelIndex(a, kLevelCount - 1)] = nullptr;
    --slot.parent->count;
    LowLevelAllocator::Free(slot.leaf);
    m_OverheadBytes -= sizeof(Leaf);
    slot = {};
}

void PageBitmap::ReleaseTable(void* node, int level)
{
    if (level < kLevelCount)
    {
        Table* table = static_cast<Table*>(node);
        for (void* child : table->entries)
            if (child != nullptr)
                ReleaseTable(child, level + 1);
    }
    LowLevelAllocator::Free(node);
}

void PageBitmap::Release()
{
    // These pointers lead into the tree about to be freed. With everything reset, a later Set
    // starts a new tree.
    for (CachedLeaf& slot : m_Cache)
        slot = {};
    if (m_Root == nullptr)
        return;
    for (void* child : m_Root->entries)
        if (child != nullptr)
            ReleaseTable(child, 0);
    LowLevelAllocator::Free(m_Root);
    m_Root = nullptr;
    m_OverheadBytes = 0;
}

namespace
{
// Zero-filled address space whose pages are taken only as they are written.
void* MapZeroedSpace(size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    // Where huge pages are the system's default, one written byte would take 2 MiB.
    madvise(p, bytes, MADV_NOHUGEPAGE);
    return p;
}
} // namespace

ConcurrentOwnershipMap::Cell* ConcurrentOwnershipMap::MakeLeaf(uintptr_t a)
{
    // The root has 2^22 entries of 64 MiB each, so an address of 2^48 or more would index past its
    // end.
    if ((a >> kAddressBits) != 0)
        return nullptr;
    std::atomic<Cell*>* root = m_Root.load(std::memory_order_acquire);
    if (root == nullptr)
    {
        auto* made = static_cast<std::atomic<Cell*>*>(MapZeroedSpace(kRootEntries * sizeof(std::atomic<Cell*>)));
        if (made == nullptr)
            return nullptr;
        // Another thread may have made the root meanwhile; the loser's copy goes back.
        if (m_Root.compare_exchange_strong(root, made, std::memory_order_acq_rel, std::memory_order_acquire))
            root = made;
        else
            munmap(made, kRootEntries * sizeof(std::atomic<Cell*>));
    }
    std::atomic<Cell*>& slot = root[a >> kLeafShift];
    Cell* leaf = slot.load(std::memory_order_acquire);
    if (leaf != nullptr)
        return leaf;
    auto* made = static_cast<Cell*>(MapZeroedSpace(kLeafBytes + sizeof(Cell*)));
    if (made == nullptr)
        return nullptr;
    // A failed exchange loads the other thread's leaf, so both threads record in the same one;
    // only the winner goes on to count and link its copy.
    if (!slot.compare_exchange_strong(leaf, made, std::memory_order_acq_rel, std::memory_order_acquire))
    {
        munmap(made, kLeafBytes + sizeof(Cell*));
        return leaf;
    }
    m_Leaves.fetch_add(1, std::memory_order_relaxed);
    Cell*& link = *reinterpret_cast<Cell**>(made + kLeafBytes);
    link = m_LeafList.load(std::memory_order_relaxed);
    // The link is both the new leaf's next pointer and the expected head: a failed exchange writes
    // the current head into it, ready for the next try.
    while (!m_LeafList.compare_exchange_weak(link, made, std::memory_order_release, std::memory_order_relaxed))
    {
    }
    return made;
}

void ConcurrentOwnershipMap::Release()
{
    // Root and list are emptied as they are taken, so a second call, such as the destructor's
    // after an explicit one, finds nothing to free.
    std::atomic<Cell*>* root = m_Root.exchange(nullptr, std::memory_order_acq_rel);
    if (root == nullptr)
        return;
    for (Cell* leaf = m_LeafList.exchange(nullptr, std::memory_order_acquire); leaf != nullptr;)
    {
        Cell* next = *reinterpret_cast<Cell**>(leaf + kLeafBytes);
        munmap(leaf, kLeafBytes + sizeof(Cell*));
        leaf = next;
    }
    munmap(root, kRootEntries * sizeof(std::atomic<Cell*>));
    m_Leaves.store(0, std::memory_order_relaxed);
}
