#pragma once

#include "Runtime/Allocator/MemoryManager.h"

#include <cstddef>
#include <cstdint>

// Blocks of one size carved from larger chunks ("bubbles") and recycled through a free list, for many small
// records of equal size. A free block holds the next free block's address, so the block size is at least a
// pointer and a multiple of the pointer size (blocks stay pointer-aligned). Bubbles live until the pool is
// destroyed. No lock: a pool belongs to one thread or to a lock of its owner.
class FixedBlockPool
{
public:
    // The name is descriptive only and not kept.
    FixedBlockPool(const char* name, int32_t blockSize, int32_t bubbleSize, MemLabelId label);
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // A request above the block size is logged and served by the label's allocator, so callers that do not
    // check never get null for it; null only when memory runs out.
    void* Allocate(uint32_t size);
    void* Allocate() { return Allocate(static_cast<uint32_t>(m_BlockSize)); }
    // Null is ignored. Blocks are not checked to come from this pool.
    void Deallocate(void* block);

    int32_t GetBlockSize() const { return m_BlockSize; }
    int32_t GetBubbleSize() const { return m_BubbleSize; }
    int32_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_BubbleCount; }
    MemLabelId GetLabel() const { return m_Label; }

private:
    bool AddBubble();
    static bool Append(void**& items, size_t& count, size_t& capacity, void* item, MemLabelId label);

    int32_t m_BlockSize;
    int32_t m_BubbleSize;
    int32_t m_BlocksPerBubble;
    void** m_Bubbles = nullptr;
    size_t m_BubbleCount = 0;
    size_t m_BubbleCapacity = 0;
    void* m_FreeList = nullptr;
    MemLabelId m_Label;
    // Requests that were larger than a block, served by the label's allocator until they are freed.
    void** m_Oversize = nullptr;
    size_t m_OversizeCount = 0;
    size_t m_OversizeCapacity = 0;
};

// Hands a pool made with OrrinNew under kMemPoolAlloc to the process-wide registry, which destroys it at
// shutdown.
void RegisterBlockPool(FixedBlockPool* pool);
// Start-up and shutdown of the registry; registering before the start-up call also works.
void InitializeBlockPoolRegistry();
void CleanupBlockPoolRegistry();
size_t GetRegisteredBlockPoolCount();
