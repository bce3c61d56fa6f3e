#pragma once

#include "Runtime/Allocator/MemoryManager.h"

#include <cstddef>
#include <cstdint>

// Bump allocation through a list of large blocks, released all at once. Objects placed here get no
// destructor call: the owner destroys them before a reset.
class BlockArena
{
public:
    explicit BlockArena(int32_t defaultBlockSize = 8192, MemLabelId label = kMemDefault)
        : m_BlockSize(defaultBlockSize), m_Label(label)
    {
    }
    ~BlockArena();
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;

    // size bytes aligned to alignment (a power of two) from the last block; null only when memory runs out.
    void* Allocate(size_t size, size_t alignment);
    // Appends a block of max(default block size, minimumSize) bytes.
    bool AddBlock(size_t minimumSize);
    // Frees the blocks; with freeAll false the first block stays, emptied.
    void Reset(bool freeAll);

    size_t GetBlockCount() const;
    int32_t GetBlockSize() const { return m_BlockSize; }
    void SetBlockSize(int32_t size) { m_BlockSize = size; }
    MemLabelId GetLabel() const { return m_Label; }
    void SetLabel(MemLabelId label) { m_Label = label; }

private:
    struct Block
    {
        Block* prev;
        Block* next;
        char* data;
        char* cursor;
        size_t capacity;
        MemLabelId label;
    };

    Block* m_First = nullptr;
    Block* m_Last = nullptr;
    int32_t m_BlockSize;
    MemLabelId m_Label;
};
