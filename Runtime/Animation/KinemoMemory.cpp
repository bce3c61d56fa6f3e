/*
 * Serves memory in two ways: one allocator passes each request straight to the memory manager, the
 * other cuts requests from a chain of larger blocks. In the chain, a cursor moves forward through
 * the tail block, and a new tail is appended when a request may not fit. Requests are only ever
 * cut from the tail, and the blocks are freed together.
 */
#include "Runtime/Animation/KinemoMemory.h"

#include <algorithm>
#include <new>

namespace kinemo::memory
{

void* KinemoAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    return LabeledMalloc(size, alignment, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
}

void KinemoAllocator::Deallocate(void* pointer)
{
    LabeledFree(pointer, m_Label);
}

namespace
{
uint8_t* AlignUp(uint8_t* pointer, uintptr_t alignment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    return reinterpret_cast<uint8_t*>((address + alignment - 1) & ~(alignment - 1));
}
}

bool ChainedAllocator::AppendBlock(uint32_t capacity)
{
    // Header plus the largest gap before a 16-aligned data area, so the area always holds capacity bytes.
    const size_t bytes = sizeof(Block) + 15 + size_t(capacity);
    void* memory = LabeledMalloc(bytes, 16, kMemAnimation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (memory == nullptr)
        return false;
    Block* block = new (memory) Block{nullptr, nullptr, capacity};
    block->data = AlignUp(reinterpret_cast<uint8_t*>(block + 1), 16);
    if (m_Tail != nullptr)
        m_Tail->next = block;
    else
        m_Head = block;
    m_Tail = block;
    m_Cursor = block->data;
    return true;
}

void* ChainedAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (m_Head == nullptr && !AppendBlock(m_BlockSize))
        return nullptr;
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Tail->data) + m_Tail->capacity;
    // The 64-bit sum keeps a large size from wrapping past the test. A new data area is
    // 16-aligned, so alignments up to 16 need just size bytes there; 100 bytes aligned to 64 ask
    // for 100 + 63 = 163, enough for the largest gap.
    if (reinterpret_cast<uintptr_t>(m_Cursor) + uint64_t(size) + alignment - 1 > end &&
        !AppendBlock(std::max(m_BlockSize, alignment > 16 ? size + alignment - 1 : size)))
        return nullptr;
    uint8_t* result = AlignUp(m_Cursor, alignment);
    m_Cursor = result + size;
    return result;
}

void ChainedAllocator::Reserve(uint32_t size)
{
    if (size == 0)
        return;
    if (m_Head == nullptr)
        AppendBlock(size);
    else
        AppendBlock(size > m_BlockSize ? size : m_BlockSize);
}

uint32_t ChainedAllocator::GetBytesUsed() const
{
    uint64_t used = 0;
    // A block of capacity 100 that is no longer the tail counts as 112, however little of it was
    // used.
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        // Each data area starts 16-aligned, so the count does too: one block then needs no more.
        used += block == m_Tail ? uint64_t(m_Cursor - block->data) : (uint64_t(block->capacity) + 15) & ~uint64_t(15);
    return used < UINT32_MAX ? uint32_t(used) : UINT32_MAX;
}

void ChainedAllocator::ReleaseAll()
{
    for (Block* block = m_Head; block != nullptr;)
    {
        // Read before the free, because the link lives inside the block being freed.
        Block* next = block->next;
        LabeledFree(block, kMemAnimation);
        block = next;
    }
    // With these cleared, a repeated call, such as the destructor's after the owner's, finds
    // nothing to free.
    m_Head = nullptr;
    m_Tail = nullptr;
    m_Cursor = nullptr;
}

int ChainedAllocator::GetBlockCount() const
{
    int count = 0;
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        ++count;
    return count;
}

uint32_t ChainedAllocator::GetBlockCapacity(int index) const
{
    const Block* block = m_Head;
    for (; block != nullptr && index > 0; --index)
        block = block->next;
    return block != nullptr ? block->capacity : 0;
}

}
