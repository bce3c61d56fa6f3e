#pragma once

// Internal to the object registry: the loaded-object map and the set of live objects. Not for other
// subsystems; they use the lookups of BaseObject.h.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sparsehash/dense_hash_map>
#include <sparsehash/dense_hash_set>

#include "Runtime/Allocator/MemoryManager.h"

class Object;

// Robert Jenkins' 32-bit integer hash.
struct InstanceIDHash
{
    size_t operator()(int key) const
    {
        uint32_t a = uint32_t(key);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }
};

// Objects made one after another sit close together, and neighbouring addresses land in neighbouring buckets,
// so the live set's insert for each new object stays in cache (a scattering hash cost a cache miss per object);
// the higher bits are folded in so that separate arenas do not pile onto one stretch of the table. The live set
// is only ever asked about membership, never walked, so the hash decides no order.
struct ObjectPointerHash
{
    size_t operator()(const Object* key) const
    {
        const uint64_t a = uint64_t(reinterpret_cast<uintptr_t>(key)) >> 4;
        return size_t(a ^ (a >> 21) ^ (a >> 42));
    }
};

// The allocator interface the hash tables expect, over labelled memory.
template <class T, MemLabelId Label>
class LabeledHashAllocator
{
public:
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template <class U>
    struct rebind
    {
        using other = LabeledHashAllocator<U, Label>;
    };

    LabeledHashAllocator() {}
    template <class U>
    LabeledHashAllocator(const LabeledHashAllocator<U, Label>&)
    {
    }

    pointer allocate(size_type n) { return static_cast<pointer>(LabeledMalloc(n * sizeof(T), 16, Label)); }
    void deallocate(pointer p, size_type) { LabeledFree(p, Label); }
    size_type max_size() const { return size_type(-1) / sizeof(T); }
    void construct(pointer p, const value_type& value) { new (p) value_type(value); }
    void destroy(pointer p) { p->~value_type(); }
    pointer address(reference r) const { return &r; }
    const_pointer address(const_reference r) const { return &r; }
    bool operator==(const LabeledHashAllocator&) const { return true; }
    bool operator!=(const LabeledHashAllocator&) const { return false; }
};

using LoadedObjectMap = google::dense_hash_map<int, Object*, InstanceIDHash, std::equal_to<int>,
                                               LabeledHashAllocator<std::pair<const int, Object*>, kMemSTL>>;
using LiveObjectSet = google::dense_hash_set<const Object*, ObjectPointerHash, std::equal_to<const Object*>,
                                             LabeledHashAllocator<const Object*, kMemSTL>>;

// The table starts at 2,048 buckets (32 KiB; a start-up registers a few hundred objects) and doubles as objects
// come: one of 131,072 buckets from the start filled 2 MiB with empty keys before the first level was read, and
// every walk of all objects crossed them.
constexpr size_t kLoadedObjectMapInitialItems = 1023;

// Null until created (by the object module's start-up or the first registration).
LoadedObjectMap* GetLoadedObjectMap();
