/*
 * Stores written bytes in separately allocated blocks of one size, and reads bytes back from such
 * a table. Locking a block for writing allocates every block up to its index, and completing the
 * write records the length and trims the table. Growth reallocates only the table of pointers, so
 * a block's address holds until that block is freed. The reader borrows the caller's table and
 * frees nothing, so table and blocks must outlive it.
 */
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"

#include <algorithm>
#include <cstring>

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label)
    : m_WrittenSize(0), m_LockCount(0), m_Label(label)
{
    // Room for 64 KB of blocks before the table grows (it doubles then).
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    SetBlockCount(0);
}

void BlockMemoryCacheWriter::SetBlockCount(size_t count)
{
    while (m_Blocks.size() > count)
    {
        LabeledFree(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    // Doubling at least keeps block-by-block growth from reallocating the table each time.
    if (m_Blocks.capacity() < count)
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(LabeledMalloc(kBlockSize, 16, m_Label, 0, __FILE__, __LINE__)));
}

void BlockMemoryCacheWriter::LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end)
{
    SetBlockCount(std::max(size_t(blockIndex) + 1, m_Blocks.size()));
    *begin = m_Blocks[size_t(blockIndex)];
    *end = *begin + kBlockSize;
    ++m_LockCount;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(int)
{
    --m_LockCount;
}

// A size of 0 still leaves one block, so the first entry of the table exists.
bool BlockMemoryCacheWriter::CompleteWriting(uint32_t size)
{
    m_WrittenSize = int(size);
    // Drops the block the cursor locked past data that ends exactly on a block boundary.
    SetBlockCount(size / kBlockSize + 1);
    return true;
}

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t** blocks, int totalLength, int blockSize)
    : m_Blocks(blocks), m_TotalLength(totalLength), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end)
{
    // A block past the data (the position at the very end) may not exist in the caller's table.
    if (blockIndex > 0 && int64_t(blockIndex) * m_BlockSize >= m_TotalLength)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[blockIndex];
    // The last block may be partly filled: with 600 bytes in blocks of 256, block 2 has 88 valid
    // bytes.
    const int valid = std::max(0, std::min(m_BlockSize, m_TotalLength - blockIndex * m_BlockSize));
    *end = *begin + valid;
}

void MemoryCacherReadBlocks::DirectRead(void* destination, uint32_t position, uint32_t size)
{
    // For size 0 at position 0, the last-byte computation below would wrap around.
    if (size == 0)
        return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint32_t blockSize = uint32_t(m_BlockSize);
    // Copies the overlap with each block in turn: 10 bytes from position 250 with blocks of 256
    // take 6 from block 0 and 4 from block 1. The range is not checked against the total length,
    // so the caller must keep it inside the data.
    for (uint32_t block = position / blockSize; block <= (position + size - 1) / blockSize; ++block)
    {
        const uint32_t blockStart = block * blockSize;
        const uint32_t from = std::max(position, blockStart);
        const uint32_t to = std::min(position + size, blockStart + blockSize);
        std::memcpy(out + (from - position), m_Blocks[block] + (from - blockStart), to - from);
    }
}
