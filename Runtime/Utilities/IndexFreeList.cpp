/*
 * Keeps the free ids as a linked list threaded through one vector, with m_NextFree as its head.
 */
#include "Runtime/Utilities/IndexFreeList.h"

#include <cstddef>

IndexFreeList::IndexFreeList()
{
    // Slot 0 is never handed out; its value is never read.
    m_Next.push_back(0);
}

int32_t IndexFreeList::Allocate()
{
    const int32_t index = m_NextFree;
    // The head reaches the size once no released id is left.
    if (size_t(index) == m_Next.size())
        m_Next.push_back(index + 1);
    m_NextFree = m_Next[size_t(index)];
    return index;
}

void IndexFreeList::Release(int32_t index)
{
    if (index <= 0 || size_t(index) >= m_Next.size())
        return;
    m_Next[size_t(index)] = m_NextFree;
    m_NextFree = index;
}
