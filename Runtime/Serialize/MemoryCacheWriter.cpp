/*
 * Hands out blocks of a byte array that grows as they are locked.
 */
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <algorithm>

void MemoryCacheWriter::LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end)
{
    const size_t needed = std::max(m_Data->size(), (size_t(blockIndex) + 1) * kBlockSize);
    if (m_Data->capacity() < needed)
        m_Data->reserve(std::max(m_Data->capacity() * 2, needed));
    // Growth may move the array, so pointers from an earlier lock must not be used after this.
    m_Data->resize(needed);
    *begin = m_Data->data() + size_t(blockIndex) * kBlockSize;
    *end = *begin + kBlockSize;
    ++m_LockCount;
}

bool MemoryCacheWriter::CompleteWriting(uint32_t size)
{
    m_Data->resize(size);
    m_Data->shrink_to_fit();
    return true;
}
