#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "Runtime/Serialize/Persistent/PoolAllocator.h"

class FixedBlockPool;

// The process-wide pool from which ordered sets of 32-bit keys take their tree nodes ("mempoolalloc", one node
// a block, 32 KiB bubbles), made on first use and registered with the other block pools. Taking and giving back
// nodes is not locked: each set is used from one thread at a time.
FixedBlockPool& GetSetNodePool();

// An ordered set of 32-bit keys whose nodes come from the set-node pool.
using KeySet = std::set<int32_t, std::less<int32_t>, PoolAllocator<int32_t>>;
inline KeySet MakeKeySet()
{
    return KeySet(PoolAllocator<int32_t>(&GetSetNodePool()));
}
