#include "Runtime/Allocator/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>

static_assert(alignof(std::max_align_t) >= 16, "the system allocator must hand out 16-byte aligned blocks");

namespace
{
void* Finish(void* block, size_t size)
{
    if (block == nullptr)
        return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + LowLevelAllocator::kHeaderSize;
}
// Large blocks given back, kept for the next request of the same size. The engine's heaps release a pool as
// soon as it empties, and the system allocator serves each thread from an arena of its own: without the cache a
// pool freed on the main thread and made again on a loading thread comes back as fresh pages, thousands of page
// faults for every level loaded there.
class LargeBlockCache
{
public:
    static constexpr size_t kMinSize = 256 * 1024;

    void* Take(size_t size)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        for (int i = m_Count - 1; i >= 0; --i)
        {
            if (*static_cast<size_t*>(m_Blocks[i]) != size)
                continue;
            void* block = m_Blocks[i];
            m_Blocks[i] = m_Blocks[--m_Count];
            m_Bytes -= size;
            return block;
        }
        return nullptr;
    }

    bool Keep(void* block, size_t size)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Count == kSlots || m_Bytes + size > kMaxBytes)
            return false;
        m_Blocks[m_Count++] = block;
        m_Bytes += size;
        return true;
    }

private:
    static constexpr int kSlots = 32;
    static constexpr size_t kMaxBytes = 64 * 1024 * 1024;
    std::mutex m_Lock;
    void* m_Blocks[kSlots] = {};
    int m_Count = 0;
    size_t m_Bytes = 0;
};

// Constant-initialised and trivially destroyed: the engine's operator new takes its first pools from here,
// before any dynamic initialisation, and heaps may give blocks back while statics are torn down.
constinit LargeBlockCache g_LargeBlocks;
static_assert(std::is_trivially_destructible_v<LargeBlockCache>);

LargeBlockCache& GetLargeBlockCache()
{
    return g_LargeBlocks;
}
} // namespace

void* LowLevelAllocator::Malloc(size_t size)
{
    if (size > kMaxSize)
        return nullptr;
    if (size >= LargeBlockCache::kMinSize)
        if (void* block = GetLargeBlockCache().Take(size))
            return static_cast<char*>(block) + kHeaderSize;
    return Finish(malloc(size + kHeaderSize), size);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    if (size != 0 && count > kMaxSize / size)
        return nullptr;
    return Finish(calloc(1, count * size + kHeaderSize), count * size);
}

void* LowLevelAllocator::Realloc(void* ptr, size_t size)
{
    if (ptr == nullptr)
        return Malloc(size);
    if (size > kMaxSize)
        return nullptr;
    return Finish(realloc(static_cast<char*>(ptr) - kHeaderSize, size + kHeaderSize), size);
}

void LowLevelAllocator::Free(void* ptr)
{
    if (ptr == nullptr)
        return;
    void* block = static_cast<char*>(ptr) - kHeaderSize;
    const size_t size = GetSize(ptr);
    if (size >= LargeBlockCache::kMinSize && GetLargeBlockCache().Keep(block, size))
        return;
    free(block);
}
