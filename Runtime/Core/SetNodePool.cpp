#include "Runtime/Core/SetNodePool.h"

#include <mutex>

#include "Runtime/Utilities/FixedBlockPool.h"

namespace
{
// One node of a set of 32-bit keys: three links, the colour and the key (40 bytes with 64-bit links).
constexpr int32_t kSetNodeBlockSize = 40;
constexpr int32_t kSetNodeBubbleSize = 32768;
} // namespace

FixedBlockPool& GetSetNodePool()
{
    // Registered pools live until the registry's shutdown, after every set that could hold nodes.
    static FixedBlockPool* pool = [] {
        FixedBlockPool* made =
            OrrinNew<FixedBlockPool>(kMemPoolAlloc, "mempoolalloc", kSetNodeBlockSize, kSetNodeBubbleSize, kMemPoolAlloc);
        RegisterBlockPool(made);
        return made;
    }();
    return *pool;
}
