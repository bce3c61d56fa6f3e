/*
 * Gives block windows straight into the caller's array, without copying, and copies for direct
 * reads.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end)
{
    // Counted even for a block out of range, because unlocking counts down regardless.
    ++m_LockCount;
    const size_t start = size_t(blockIndex) * kBlockSize;
    // With 300 bytes of data, block 1 spans 44 bytes and block 2, starting at 512, is null.
    if (blockIndex < 0 || start >= m_Data->size())
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = const_cast<uint8_t*>(m_Data->data()) + start;
    *end = *begin + std::min(m_Data->size() - start, size_t(kBlockSize));
}

void MemoryCacheReader::DirectRead(void* destination, uint32_t position, uint32_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t length = m_Data->size();
    const size_t available = position >= length ? 0 : std::min<size_t>(size, length - position);
    if (available > 0)
        std::memcpy(out, m_Data->data() + position, available);
    if (available < size)
        std::memset(out + available, 0, size - available);
}
