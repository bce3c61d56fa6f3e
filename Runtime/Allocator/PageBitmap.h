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

// The same record for callers that do not lock: bits are set and cleared atomically and tables, once made,
// stay until the bitmap is destroyed, so a lookup never meets a freed table.
class ConcurrentPageBitmap
{
public:
    ConcurrentPageBitmap() = default;
    ~ConcurrentPageBitmap() { Release(); }
    ConcurrentPageBitmap(const ConcurrentPageBitmap&) = delete;
    ConcurrentPageBitmap& operator=(const ConcurrentPageBitmap&) = delete;

    bool Set(const void* ptr);
    // Clears the bit and says whether it was set, so of two racing frees only one wins.
    bool TestAndClear(uintptr_t address);
    bool Test(const void* ptr) const;

    size_t GetOverheadBytes() const { return m_OverheadBytes.load(std::memory_order_relaxed); }
    // Not thread-safe: only when no other thread can use the bitmap any more.
    void Release();

private:
    using Word = std::atomic<uint64_t>;
    using Slot = std::atomic<void*>;
    struct Leaf
    {
        Word words[PageBitmapLayout::kLeafWords];
    };
    struct Table
    {
        Slot entries[1u << PageBitmapLayout::kLevelBits];
    };

    Word* FindWord(uintptr_t a, bool create);
    Word* FindWord(uintptr_t a) const;
    void ReleaseTable(void* table, int level);

    Slot m_Root[1u << PageBitmapLayout::kRootBits] = {};
    std::atomic<size_t> m_OverheadBytes{0};
};
