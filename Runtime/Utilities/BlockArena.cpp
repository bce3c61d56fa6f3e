/*
 * Hands out memory by moving a cursor through the last block of a linked list, and appends a block
 * when a request does not fit. Space left over in an earlier block is not searched again. Reset
 * walks the list from the front and either frees everything or rewinds the first block for reuse.
 */
#include "Runtime/Utilities/BlockArena.h"

#include <cstdint>

namespace
{
inline size_t GapFor(const char* cursor, size_t alignment)
{
    const uintptr_t c = reinterpret_cast<uintptr_t>(cursor);
    // Rounds the address up to the next multiple, which the mask can do only for a power of two:
    // an address ending in 0x05 with alignment 16 goes to 0x10, a gap of 11.
    return ((c + alignment - 1) & ~(uintptr_t(alignment) - 1)) - c;
}
} // namespace

BlockArena::~BlockArena() { Reset(true); }

bool BlockArena::AddBlock(size_t minimumSize)
{
    const size_t defaultSize = m_BlockSize > 0 ? static_cast<size_t>(m_BlockSize) : 0;
    const size_t capacity = minimumSize > defaultSize ? minimumSize : defaultSize;
    Block* node = OrrinNew<Block>(kMemPoolAlloc);
    if (node == nullptr)
        return false;
    char* data = static_cast<char*>(LabeledMalloc(capacity, 16, m_Label, 0, __FILE__, __LINE__));
    if (data == nullptr)
    {
        // The node is linked only after both allocations succeed, so a failure leaves the list as
        // it was.
        OrrinDelete(node, kMemPoolAlloc);
        return false;
    }
    *node = Block{m_Last, nullptr, data, data, capacity, m_Label};
    if (m_Last)
        m_Last->next = node;
    else
        m_First = node;
    m_Last = node;
    return true;
}

void* BlockArena::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        alignment = 16;
    // Blocks start 16-byte aligned; a larger alignment needs room to step forward in a fresh block.
    const size_t slack = alignment > 16 ? alignment : 0;
    // Keeps size + slack below from wrapping to a small number.
    if (size > SIZE_MAX - slack)
        return nullptr;
    if (m_Last == nullptr && !AddBlock(size + slack))
        return nullptr;
    size_t gap = GapFor(m_Last->cursor, alignment);
    const size_t room = static_cast<size_t>(m_Last->data + m_Last->capacity - m_Last->cursor);
    // The gap is tested first because room - gap would wrap if the gap were larger.
    if (gap > room || size > room - gap)
    {
        if (!AddBlock(size + slack))
            return nullptr;
        gap = GapFor(m_Last->cursor, alignment);
    }
    char* result = m_Last->cursor + gap;
    m_Last->cursor = result + size;
    return result;
}

void BlockArena::Reset(bool freeAll)
{
    if (m_First == nullptr)
        return;
    Block* keep = freeAll ? nullptr : m_First;
    Block* b = keep ? keep->next : m_First;
    while (b)
    {
        Block* next = b->next;
        // Uses the label stored with the block, since SetLabel may have changed the arena's label
        // after the block was made.
        LabeledFree(b->data, b->label);
        OrrinDelete(b, kMemPoolAlloc);
        b = next;
    }
    if (keep)
    {
        keep->next = nullptr;
        keep->cursor = keep->data;
        m_Last = keep;
    }
    else
    {
        m_First = m_Last = nullptr;
    }
}

size_t BlockArena::GetBlockCount() const
{
    size_t n = 0;
    for (Block* b = m_First; b; b = b->next)
        ++n;
    return n;
}
