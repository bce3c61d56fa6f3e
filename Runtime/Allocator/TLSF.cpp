/*
 * Manages one caller-supplied memory range as a heap. Free blocks sit in lists by size class, and
 * two levels of bitmaps tell which lists are filled, so finding a block takes a few bit
 * operations. Control sits at the start of the range, then the blocks lie end to end, closed by an
 * empty used block. tlsf_malloc takes a block from a list and trims it; tlsf_free merges it with
 * free neighbours and lists it again, so two free blocks never touch. Nothing here locks, so
 * callers must serialize calls on one pool.
 */
#include "Runtime/Allocator/TLSF.h"

#include "Runtime/Utilities/Logging.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kAlignLog2 = 4;
constexpr size_t kAlign = size_t(1) << kAlignLog2;
constexpr int kSlLog2 = 5;
constexpr int kSlCount = 1 << kSlLog2;
constexpr int kFlShift = kSlLog2 + kAlignLog2;
constexpr size_t kSmallBlock = size_t(1) << kFlShift;
// Block sizes stay below 4 GiB, so the limits fit the 32-bit text of the size message.
constexpr int kFlMax = 32;
constexpr int kFlCount = kFlMax - kFlShift + 1;

// Every block starts with this 16-byte header; a free block keeps its list links in its payload.
// The layout is known to tlsf_block_size in the header.
struct Block
{
    // prevPhys is the block just below in memory, null for the first. Sizes are multiples of 16,
    // which leaves bit 0 of sizeFlags for the free flag. User data overwrites the two links, so
    // read them only while the block is free.
    Block* prevPhys;
    size_t sizeFlags;
    Block* nextFree;
    Block* prevFree;
};
constexpr size_t kHeader = 2 * sizeof(void*);
constexpr size_t kMinPayload = 2 * sizeof(void*);
constexpr size_t kFreeBit = 1;
constexpr size_t kMaxBlock = (size_t(1) << kFlMax) - kAlign;

struct Control
{
    uint32_t flBitmap;
    uint32_t slBitmap[kFlCount];
    // A head is valid only while its bit in slBitmap is set, so creating a pool clears bitmaps only.
    Block* heads[kFlCount][kSlCount];
    Block* first;
    char* end;
};

constexpr size_t TlsfRoundUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }
constexpr size_t kControlSize = TlsfRoundUp(sizeof(Control), kAlign);

inline size_t SizeOf(const Block* b) { return b->sizeFlags & ~(kAlign - 1); }
inline bool IsFree(const Block* b) { return (b->sizeFlags & kFreeBit) != 0; }
inline void SetSize(Block* b, size_t size) { b->sizeFlags = size | (b->sizeFlags & kFreeBit); }
inline void SetFree(Block* b, bool f) { b->sizeFlags = (b->sizeFlags & ~kFreeBit) | (f ? kFreeBit : 0); }
inline char* Payload(Block* b) { return reinterpret_cast<char*>(b) + kHeader; }
inline Block* FromPayload(const void* p) { return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(p)) - kHeader); }
inline Block* Next(Block* b) { return reinterpret_cast<Block*>(Payload(b) + SizeOf(b)); }

inline int TlsfFloorLog2(size_t v) { return 63 - __builtin_clzll(static_cast<unsigned long long>(v)); }

// Sizes under 512 fall in class 0 in steps of 16: 48 gives list 3. Above that, each class covers
// one power of two cut in 32 parts: 1040 has its top bit at 10, so fl = 10 - 8 = 2, and 1040 >> 5
// = 32 without its top bit gives sl = 0, the list for 1024 to 1055.
inline void Mapping(size_t size, int& fl, int& sl)
{
    if (size < kSmallBlock)
    {
        fl = 0;
        sl = static_cast<int>(size / (kSmallBlock / kSlCount));
    }
    else
    {
        const int f = TlsfFloorLog2(size);
        sl = static_cast<int>((size >> (f - kSlLog2)) ^ (size_t(1) << kSlLog2));
        fl = f - (kFlShift - 1);
    }
}

// The first list whose every block is at least size bytes.
inline bool MappingSearch(size_t size, int& fl, int& sl)
{
    // The request's own list may hold smaller blocks, so step up: 1040 + 31 = 1071 maps to sl = 1,
    // which begins at 1056. Lists below 512 hold a single size each and need no rounding. Requests
    // above 4 GiB - 64 MiB round past the last class and fail.
    if (size >= kSmallBlock)
        size += (size_t(1) << (TlsfFloorLog2(size) - kSlLog2)) - 1;
    Mapping(size, fl, sl);
    return fl < kFlCount;
}

// The list is found from the block's current size, so unlink a block before changing its size.
void RemoveFree(Control* c, Block* b)
{
    int fl, sl;
    Mapping(SizeOf(b), fl, sl);
    Block* prev = b->prevFree;
    Block* next = b->nextFree;
    if (next)
        next->prevFree = prev;
    if (prev)
        prev->nextFree = next;
    else
    {
        c->heads[fl][sl] = next;
        if (next == nullptr)
        {
            c->slBitmap[fl] &= ~(1u << sl);
            if (c->slBitmap[fl] == 0)
                c->flBitmap &= ~(1u << fl);
        }
    }
}

void InsertFree(Control* c, Block* b)
{
    int fl, sl;
    Mapping(SizeOf(b), fl, sl);
    Block* head = (c->slBitmap[fl] & (1u << sl)) ? c->heads[fl][sl] : nullptr;
    b->nextFree = head;
    b->prevFree = nullptr;
    if (head)
        head->prevFree = b;
    c->heads[fl][sl] = b;
    c->slBitmap[fl] |= 1u << sl;
    c->flBitmap |= 1u << fl;
}

// Tries the lists from sl upward in class fl, then the lowest filled list of a larger class. Any
// block there is large enough, so the head is taken without walking the list.
Block* FindSuitable(Control* c, int fl, int sl)
{
    uint32_t slMap = c->slBitmap[fl] & (~0u << sl);
    if (slMap == 0)
    {
        const uint32_t flMap = fl + 1 < 32 ? (c->flBitmap & (~0u << (fl + 1))) : 0;
        if (flMap == 0)
            return nullptr;
        fl = __builtin_ctz(flMap);
        slMap = c->slBitmap[fl];
    }
    sl = __builtin_ctz(slMap);
    return c->heads[fl][sl];
}

// Returns 0 only for a request that is too large: zero bytes become 16, and 20 become 32. Testing
// the limit first keeps the rounding from overflowing.
inline size_t AdjustRequest(size_t size)
{
    if (size > kMaxBlock)
        return 0;
    const size_t s = TlsfRoundUp(size, kAlign);
    return s < kMinPayload ? kMinPayload : s;
}

// Splits the tail off a used block when it can stand as a block of its own, and frees it.
void TrimUsed(Control* c, Block* b, size_t size)
{
    // The rest needs a header and 16 payload bytes. A 96-byte block cut to 64 leaves 96 - 64 - 16
    // = 16 and is split; an 80-byte block stays whole.
    if (SizeOf(b) < size + kHeader + kMinPayload)
        return;
    Block* rest = reinterpret_cast<Block*>(Payload(b) + size);
    rest->sizeFlags = SizeOf(b) - size - kHeader;
    rest->prevPhys = b;
    SetSize(b, size);
    Block* after = Next(rest);
    // When a used block shrinks, the block behind it may be free; merging keeps free blocks from
    // touching.
    if (IsFree(after))
    {
        RemoveFree(c, after);
        rest->sizeFlags += kHeader + SizeOf(after);
    }
    Next(rest)->prevPhys = rest;
    SetFree(rest, true);
    InsertFree(c, rest);
}
} // namespace

size_t tlsf_pool_size_min() { return kControlSize + 2 * kHeader + kMinPayload; }
size_t tlsf_pool_size_max() { return kControlSize + 2 * kHeader + kMaxBlock; }
size_t tlsf_overhead() { return kControlSize + 2 * kHeader; }

tlsf_t tlsf_create(void* mem, size_t bytes)
{
    // The handle is the aligned start and may differ from mem, so the owner must free mem itself,
    // not the handle.
    const uintptr_t start = TlsfRoundUp(reinterpret_cast<uintptr_t>(mem), kAlign);
    const size_t lost = start - reinterpret_cast<uintptr_t>(mem);
    if (mem == nullptr || bytes < lost || bytes - lost < tlsf_pool_size_min() || bytes - lost > tlsf_pool_size_max())
    {
        LogPrintf("tlsf_create: Pool size must be between %u and %u bytes.\n",
                  static_cast<unsigned>(tlsf_pool_size_min()), static_cast<unsigned>(tlsf_pool_size_max()));
        return nullptr;
    }
    const size_t usable = (bytes - lost) & ~(kAlign - 1);
    Control* c = reinterpret_cast<Control*>(start);
    c->flBitmap = 0;
    memset(c->slBitmap, 0, sizeof(c->slBitmap));
    char* poolStart = reinterpret_cast<char*>(start) + kControlSize;
    c->end = reinterpret_cast<char*>(start) + usable;
    Block* first = reinterpret_cast<Block*>(poolStart);
    first->prevPhys = nullptr;
    first->sizeFlags = (usable - kControlSize - 2 * kHeader) | kFreeBit;
    // A used, empty block closes the chain so coalescing never runs off the end.
    Block* sentinel = Next(first);
    sentinel->prevPhys = first;
    sentinel->sizeFlags = 0;
    c->first = first;
    InsertFree(c, first);
    return c;
}

void tlsf_destroy(tlsf_t) {}

void* tlsf_malloc(tlsf_t tlsf, size_t size)
{
    Control* c = static_cast<Control*>(tlsf);
    const size_t adjusted = AdjustRequest(size);
    int fl, sl;
    if (adjusted == 0 || !MappingSearch(adjusted, fl, sl))
        return nullptr;
    Block* b = FindSuitable(c, fl, sl);
    if (b == nullptr)
        return nullptr;
    RemoveFree(c, b);
    SetFree(b, false);
    TrimUsed(c, b, adjusted);
    return Payload(b);
}

void tlsf_free(tlsf_t tlsf, void* ptr)
{
    if (ptr == nullptr)
        return;
    Control* c = static_cast<Control*>(tlsf);
    Block* b = FromPayload(ptr);
    if (IsFree(b))
        return;
    // One look each way is enough, as free blocks never touch. Freeing 32 bytes behind a free 64
    // gives 64 + 16 + 32 = 112, because the inner header becomes payload.
    Block* prev = b->prevPhys;
    if (prev && IsFree(prev))
    {
        RemoveFree(c, prev);
        prev->sizeFlags += kHeader + SizeOf(b);
        b = prev;
    }
    Block* next = Next(b);
    if (IsFree(next))
    {
        RemoveFree(c, next);
        b->sizeFlags += kHeader + SizeOf(next);
    }
    Next(b)->prevPhys = b;
    SetFree(b, true);
    InsertFree(c, b);
}

// False leaves the block as it was. Growing swallows the whole free neighbour and trims the
// surplus off again: 64 bytes grown to 96 beside a free 128 become 208, then 96 and a free block
// of 96.
bool tlsf_resize_in_place(tlsf_t tlsf, void* ptr, size_t size)
{
    Control* c = static_cast<Control*>(tlsf);
    Block* b = FromPayload(ptr);
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return false;
    if (adjusted > SizeOf(b))
    {
        Block* next = Next(b);
        if (!IsFree(next) || SizeOf(b) + kHeader + SizeOf(next) < adjusted)
            return false;
        RemoveFree(c, next);
        SetSize(b, SizeOf(b) + kHeader + SizeOf(next));
        Next(b)->prevPhys = b;
    }
    TrimUsed(c, b, adjusted);
    return true;
}

// When null is returned for a non-null ptr, the old block is still valid and still the caller's.
// Size 0 does not free the block.
void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t size)
{
    if (ptr == nullptr)
        return tlsf_malloc(tlsf, size);
    if (tlsf_resize_in_place(tlsf, ptr, size))
        return ptr;
    void* moved = tlsf_malloc(tlsf, size);
    if (moved == nullptr)
        return nullptr;
    const size_t old = SizeOf(FromPayload(ptr));
    memcpy(moved, ptr, old < size ? old : size);
    tlsf_free(tlsf, ptr);
    return moved;
}


// Returns the number of inconsistencies found, 0 if none. Comparing the free blocks met in the
// lists with those met in memory order catches one that is missing from its list.
int tlsf_check(tlsf_t tlsf)
{
    Control* c = static_cast<Control*>(tlsf);
    int errors = 0;
    size_t freeInLists = 0;
    for (int fl = 0; fl < kFlCount; ++fl)
    {
        const bool flSet = (c->flBitmap >> fl) & 1;
        if (flSet != (c->slBitmap[fl] != 0))
            ++errors;
        for (int sl = 0; sl < kSlCount; ++sl)
        {
            if (((c->slBitmap[fl] >> sl) & 1) == 0)
                continue;
            Block* prev = nullptr;
            for (Block* b = c->heads[fl][sl]; b != nullptr; b = b->nextFree)
            {
                int bf, bs;
                Mapping(SizeOf(b), bf, bs);
                if (!IsFree(b) || bf != fl || bs != sl || b->prevFree != prev)
                    ++errors;
                ++freeInLists;
                prev = b;
                if (freeInLists > (size_t(1) << 40))
                    return errors + 1;
            }
            if (c->heads[fl][sl] == nullptr)
                ++errors;
        }
    }
    size_t freeInChain = 0;
    Block* prev = nullptr;
    Block* b = c->first;
    // Only the closing block has size 0, as real blocks hold at least 16 bytes.
    for (; SizeOf(b) != 0; b = Next(b))
    {
        if (b->prevPhys != prev || reinterpret_cast<char*>(b) >= c->end)
            return errors + 1;
        if (IsFree(b))
        {
            ++freeInChain;
            if (prev && IsFree(prev))
                ++errors;
        }
        prev = b;
    }
    if (b->prevPhys != prev || IsFree(b))
        ++errors;
    if (freeInChain != freeInLists)
        ++errors;
    return errors;
}

// Next(b) is read after the walker returns, so the walker must not allocate, free or resize in
// this pool.
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    Control* c = static_cast<Control*>(tlsf);
    for (Block* b = c->first; SizeOf(b) != 0; b = Next(b))
        walker(Payload(b), SizeOf(b), IsFree(b) ? 0 : 1, user);
}
