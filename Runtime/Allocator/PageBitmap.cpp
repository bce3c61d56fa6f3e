#include "Runtime/Allocator/PageBitmap.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

using namespace PageBitmapLayout;

PageBitmap::Leaf* PageBitmap::FindLeaf(uintptr_t a) const
{
    if (m_Root == nullptr)
        return nullptr;
    void* node = m_Root->entries[a >> kRootShift];
    Table* last = nullptr;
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

ConcurrentPageBitmap::Word* ConcurrentPageBitmap::FindWord(uintptr_t a) const
{
    void* node = m_Root[a >> kRootShift].load(std::memory_order_acquire);
    for (int level = 0; level < kLevelCount && node != nullptr; ++level)
        node = static_cast<Table*>(node)->entries[LevelIndex(a, level)].load(std::memory_order_acquire);
    if (node == nullptr)
        return nullptr;
    return &static_cast<Leaf*>(node)->words[LeafBit(a) >> 6];
}

ConcurrentPageBitmap::Word* ConcurrentPageBitmap::FindWord(uintptr_t a, bool create)
{
    if (!create)
        return static_cast<const ConcurrentPageBitmap*>(this)->FindWord(a);
    Slot* slot = &m_Root[a >> kRootShift];
    for (int level = 0; level <= kLevelCount; ++level)
    {
        void* node = slot->load(std::memory_order_acquire);
        if (node == nullptr)
        {
            const size_t bytes = level < kLevelCount ? sizeof(Table) : sizeof(Leaf);
            void* made = LowLevelAllocator::Calloc(1, bytes);
            if (made == nullptr)
                return nullptr;
            // Another thread may have made the same table meanwhile; the loser's copy goes back.
            if (slot->compare_exchange_strong(node, made, std::memory_order_acq_rel, std::memory_order_acquire))
            {
                node = made;
                m_OverheadBytes.fetch_add(bytes, std::memory_order_relaxed);
            }
            else
            {
                LowLevelAllocator::Free(made);
            }
        }
        if (level == kLevelCount)
            return &static_cast<Leaf*>(node)->words[LeafBit(a) >> 6];
        slot = &static_cast<Table*>(node)->entries[LevelIndex(a, level)];
    }
    return nullptr;
}

bool ConcurrentPageBitmap::Set(const void* ptr)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
    Word* word = FindWord(a, true);
    if (word == nullptr)
        return false;
    word->fetch_or(uint64_t(1) << (LeafBit(a) & 63), std::memory_order_release);
    return true;
}

bool ConcurrentPageBitmap::TestAndClear(uintptr_t a)
{
    Word* word = FindWord(a, false);
    if (word == nullptr)
        return false;
    const uint64_t mask = uint64_t(1) << (LeafBit(a) & 63);
    if ((word->load(std::memory_order_relaxed) & mask) == 0)
        return false;
    return (word->fetch_and(~mask, std::memory_order_acq_rel) & mask) != 0;
}

bool ConcurrentPageBitmap::Test(const void* ptr) const
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
    const Word* word = FindWord(a);
    return word != nullptr && ((word->load(std::memory_order_acquire) >> (LeafBit(a) & 63)) & 1);
}

void ConcurrentPageBitmap::ReleaseTable(void* node, int level)
{
    if (level < kLevelCount)
    {
        Table* table = static_cast<Table*>(node);
        for (Slot& child : table->entries)
            if (void* c = child.load(std::memory_order_relaxed))
                ReleaseTable(c, level + 1);
    }
    LowLevelAllocator::Free(node);
}

void ConcurrentPageBitmap::Release()
{
    for (Slot& child : m_Root)
        if (void* c = child.exchange(nullptr, std::memory_order_relaxed))
            ReleaseTable(c, 0);
    m_OverheadBytes.store(0, std::memory_order_relaxed);
}
