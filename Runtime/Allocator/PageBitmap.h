#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Ownership records of allocators: one bit per 16-byte granule of the whole 64-bit address space, kept in a
// radix tree whose tables are made on demand. A leaf covers 64 KiB (bits 4..15), four tables of 512 entries
// cover bits 16..51 and the root of 4096 entries bits 52..63.
namespace PageBitmapLayout
{
constexpr int kLeafBits = 12;
constexpr int kLevelBits = 9;
constexpr int kLevelCount = 4;
constexpr int kRootBits = 64 - 4 - kLeafBits - kLevelBits * kLevelCount;
constexpr int kRootShift = 64 - kRootBits;
constexpr int kLeafWords = (1 << kLeafBits) / 64;

inline size_t LevelIndex(uintptr_t a, int level)
{
    // Level 0 sits right under the root and covers the highest bits.
    return (a >> (kRootShift - kLevelBits * (level + 1))) & ((size_t(1) << kLevelBits) - 1);
}
inline size_t LeafBit(uintptr_t a) { return (a >> 4) & ((size_t(1) << kLeafBits) - 1); }
inline uintptr_t LeafKey(uintptr_t a) { return a >> (4 + kLeafBits); }
} // namespace PageBitmapLayout

// The owner locks around every call. Leaves are freed as soon as their last bit clears.
class PageBitmap
{
public:
    PageBitmap() = default;
    ~PageBitmap() { Release(); }
    PageBitmap(const PageBitmap&) = delete;
    PageBitmap& operator=(const PageBitmap&) = delete;

    // False when a table could not be made; the bit is then not set.
    bool Set(const void* ptr)
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
        if (Leaf* leaf = CachedLeafOf(a))
        {
            uint64_t& word = leaf->words[PageBitmapLayout::LeafBit(a) >> 6];
            const uint64_t mask = uint64_t(1) << (PageBitmapLayout::LeafBit(a) & 63);
            leaf->count += (word & mask) == 0;
            word |= mask;
            return true;
        }
        return SetSlow(a);
    }
    void Clear(const void* ptr) { TestAndClear(reinterpret_cast<uintptr_t>(ptr)); }
    // For an address whose block has already gone back to the system.
    void ClearAddress(uintptr_t address) { TestAndClear(address); }
    // Clears the bit and says whether it was set.
    bool TestAndClear(uintptr_t a)
    {
        if (Leaf* leaf = CachedLeafOf(a))
        {
            uint64_t& word = leaf->words[PageBitmapLayout::LeafBit(a) >> 6];
            const uint64_t mask = uint64_t(1) << (PageBitmapLayout::LeafBit(a) & 63);
            if ((word & mask) == 0)
                return false;
            word &= ~mask;
            if (--leaf->count == 0)
                ReleaseLeaf(a);
            return true;
        }
        return TestAndClearSlow(a);
    }
    bool Test(const void* ptr) const
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
        const Leaf* leaf = CachedLeafOf(a);
        if (leaf == nullptr && (leaf = FindLeaf(a)) == nullptr)
            return false;
        return (leaf->words[PageBitmapLayout::LeafBit(a) >> 6] >> (PageBitmapLayout::LeafBit(a) & 63)) & 1;
    }

    // Bytes held by the tables.
    size_t GetOverheadBytes() const { return m_OverheadBytes; }
    // Frees every table.
    void Release();

private:
    struct Leaf
    {
        uint32_t count;
        uint64_t words[PageBitmapLayout::kLeafWords];
    };
    struct Table
    {
        uint32_t count;
        void* entries[1u << PageBitmapLayout::kLevelBits];
    };
    struct Root
    {
        void* entries[1u << PageBitmapLayout::kRootBits];
    };
    // Leaves found recently, by the low bits of their key: the blocks of an allocator's few pools or recent
    // system blocks spread over a few leaves, and these answer them without a walk. tag = key + 1, 0 = empty.
    struct CachedLeaf
    {
        uintptr_t tag;
        Leaf* leaf;
        Table* parent;
    };
    static constexpr int kCachedLeaves = 16;

    CachedLeaf& CacheSlot(uintptr_t a) const
    {
        return m_Cache[PageBitmapLayout::LeafKey(a) & (kCachedLeaves - 1)];
    }
    Leaf* CachedLeafOf(uintptr_t a) const
    {
        const CachedLeaf& slot = CacheSlot(a);
        return slot.tag == PageBitmapLayout::LeafKey(a) + 1 ? slot.leaf : nullptr;
    }
    // Walks the tree and caches what it found; null when the leaf does not exist.
    Leaf* FindLeaf(uintptr_t a) const;
    bool SetSlow(uintptr_t a);
    bool TestAndClearSlow(uintptr_t a);
    // Frees the (cached, empty) leaf of the address.
    void ReleaseLeaf(uintptr_t a);
    void ReleaseTable(void* table, int level);

    Root* m_Root = nullptr;
    size_t m_OverheadBytes = 0;
    mutable CachedLeaf m_Cache[kCachedLeaves] = {};
};

// The record for callers that do not lock: one byte per 32-byte cell of the user address space (below 2^48),
// naming which of the cell's two 16-byte granules starts a live block, and a small tag the owner keeps with it.
// Threads recording different blocks write different bytes, so no update needs an atomic read-modify-write. Two
// live blocks never start in one cell: the blocks recorded are each inside a system heap block of their own, and
// those lie at least 32 bytes apart. A root of leaf pointers and leaves of 64 MiB of addresses each are mappings
// that take memory only where a page is written; leaves stay until the map is destroyed, so a lookup never meets
// a freed one.
class ConcurrentOwnershipMap
{
public:
    static constexpr int kMaxTag = 126;

    constexpr ConcurrentOwnershipMap() = default;
    ~ConcurrentOwnershipMap() { Release(); }
    ConcurrentOwnershipMap(const ConcurrentOwnershipMap&) = delete;
    ConcurrentOwnershipMap& operator=(const ConcurrentOwnershipMap&) = delete;

    // Records the block with a tag of 0 to kMaxTag. False when the address lies beyond the map or a leaf could
    // not be made; nothing is recorded then.
    bool Set(const void* ptr, int tag = 0)
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
        Cell* leaf = LeafOf(a);
        if (leaf == nullptr && (leaf = MakeLeaf(a)) == nullptr)
            return false;
        leaf[CellIndex(a)].store(uint8_t(Granule(a) + 2 * tag), std::memory_order_relaxed);
        return true;
    }
    // Clears the record and answers its tag; -1 when the address was not recorded.
    int TestAndClear(const void* ptr)
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
        Cell* leaf = LeafOf(a);
        if (leaf == nullptr)
            return -1;
        const uint8_t value = leaf[CellIndex(a)].load(std::memory_order_relaxed);
        if (value == 0 || ((value - Granule(a)) & 1) != 0)
            return -1;
        leaf[CellIndex(a)].store(0, std::memory_order_relaxed);
        return (value - Granule(a)) >> 1;
    }
    bool Test(const void* ptr) const
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(ptr);
        const Cell* leaf = LeafOf(a);
        if (leaf == nullptr)
            return false;
        const uint8_t value = leaf[CellIndex(a)].load(std::memory_order_relaxed);
        return value != 0 && ((value - Granule(a)) & 1) == 0;
    }

    // Address space held by the leaves (their pages are taken as they are written).
    size_t GetOverheadBytes() const { return m_Leaves.load(std::memory_order_relaxed) * kLeafBytes; }
    // Not thread-safe: only when no other thread can use the map any more.
    void Release();

private:
    using Cell = std::atomic<uint8_t>;
    static constexpr int kAddressBits = 48;
    static constexpr int kLeafShift = 26;
    static constexpr int kCellShift = 5;
    static constexpr size_t kLeafBytes = size_t(1) << (kLeafShift - kCellShift);
    static constexpr size_t kRootEntries = size_t(1) << (kAddressBits - kLeafShift);

    static size_t CellIndex(uintptr_t a) { return (a & ((uintptr_t(1) << kLeafShift) - 1)) >> kCellShift; }
    // The value of the cell's granule with tag 0: 1 or 2, never the 0 of an empty cell; tags add twice theirs.
    static unsigned Granule(uintptr_t a) { return 1 + ((a >> 4) & 1); }
    Cell* LeafOf(uintptr_t a) const
    {
        const std::atomic<Cell*>* root = m_Root.load(std::memory_order_acquire);
        if (root == nullptr || (a >> kAddressBits) != 0)
            return nullptr;
        return root[a >> kLeafShift].load(std::memory_order_acquire);
    }
    Cell* MakeLeaf(uintptr_t a);

    std::atomic<std::atomic<Cell*>*> m_Root{nullptr};
    std::atomic<size_t> m_Leaves{0};
    // Every leaf made, linked through a word past its cells, so that releasing visits no empty root entry.
    std::atomic<Cell*> m_LeafList{nullptr};
};
