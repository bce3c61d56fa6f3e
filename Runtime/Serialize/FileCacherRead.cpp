/*
 * Serves a file's bytes either through locked, cached blocks or by direct reads that leave the
 * cache alone. Locking loads a block on first use and pins it until its matching unlock; unpinned
 * blocks are evicted by least recent lock. The file stays open for the reader's lifetime, and its
 * length is taken once, at construction, and bounds the reads.
 */
#include "Runtime/Serialize/FileCacherRead.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Error, reported once per call site and not stripped in release builds.
constexpr uint32_t kDirectReadPastEndMode = 0x8011;
}

FileCacherRead::FileCacherRead(const std::string& path, int cacheBlockSize, int maximumCachedBlocks)
    : m_CacheBlockSize(cacheBlockSize),
      m_MaximumCachedBlocks(maximumCachedBlocks),
      m_FileSize(0),
      m_UseCounter(0),
      m_Path(MakeAbsolutePath(path))
{
    // The cursors round positions to multiples of 4 inside a block.
    AssertMsg(cacheBlockSize > 0 && cacheBlockSize % 4 == 0, "The cache block size must be a positive multiple of 4");
    if (m_CacheBlockSize <= 0)
        m_CacheBlockSize = 4;
    // Rounds up to a multiple of 4: 10 becomes 12, while 256 stays 256.
    m_CacheBlockSize = (m_CacheBlockSize + 3) & ~3;
    // A missing file has length 0 and is reported once, by the open below.
    if (FileExists(m_Path))
        m_FileSize = std::max(0, ::GetFileLength(m_Path));
    if (!m_File.Open(m_Path, FileModeRead, QuietOpen))
        ErrorString(FormatToString("Could not open file %s for read", m_Path.c_str()));
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Blocks)
        LabeledFree(entry.second.data, kMemFile);
    m_Blocks.clear();
    m_File.Close();
}

// With 256-byte blocks and a 1,000-byte file, block 3 has 232 valid bytes and block 4 has none.
// The 64-bit product keeps a high block index from overflowing.
int FileCacherRead::ValidBytesInBlock(int blockIndex) const
{
    const int64_t remaining = int64_t(m_FileSize) - int64_t(blockIndex) * m_CacheBlockSize;
    return int(std::clamp<int64_t>(remaining, 0, m_CacheBlockSize));
}

void FileCacherRead::LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end)
{
    auto it = m_Blocks.find(blockIndex);
    if (it == m_Blocks.end())
    {
        // Room is made before the new block goes in. When each cached block is locked, nothing can
        // be evicted and the cache grows past its maximum until unlocks trim it.
        if (int(m_Blocks.size()) >= m_MaximumCachedBlocks)
            EvictOne();
        auto* data = static_cast<uint8_t*>(LabeledMalloc(size_t(m_CacheBlockSize), 16, kMemFile, 0, __FILE__, __LINE__));
        // Bytes past the file's end are never valid, but they must not be stale either.
        std::memset(data, 0, size_t(m_CacheBlockSize));
        it = m_Blocks.emplace(blockIndex, CacheBlock{data, blockIndex, 0, 0}).first;
        const int valid = ValidBytesInBlock(blockIndex);
        if (valid >= 1 && m_File.IsOpen())
            m_File.ReadAt(int32_t(int64_t(blockIndex) * m_CacheBlockSize), data, valid);
    }
    CacheBlock& block = it->second;
    ++m_UseCounter;
    block.lastUse = m_UseCounter;
    // Locks nest: each one needs its own unlock, and the data pointer holds good only while the
    // count is above zero.
    ++block.lockCount;
    *begin = block.data;
    *end = block.data + ValidBytesInBlock(blockIndex);
}

void FileCacherRead::UnlockCacheBlock(int blockIndex)
{
    auto it = m_Blocks.find(blockIndex);
    AssertMsg(it != m_Blocks.end(), "Unlocking a block that is not cached");
    if (it == m_Blocks.end())
        return;
    --it->second.lockCount;
    // Trims what was added while the blocks were pinned. With a maximum of 2 and three blocks
    // locked, the first one fully unlocked is evicted, being the only candidate.
    if (it->second.lockCount == 0 && int(m_Blocks.size()) > m_MaximumCachedBlocks)
        EvictOne();
}

void FileCacherRead::EvictOne()
{
    // Ascending index order: among equal use stamps the lowest index goes first.
    auto victim = m_Blocks.end();
    // A locked block is never chosen, since a caller may still hold pointers into it.
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it)
        if (it->second.lockCount == 0 && (victim == m_Blocks.end() || it->second.lastUse < victim->second.lastUse))
            victim = it;
    if (victim == m_Blocks.end())
        return;
    LabeledFree(victim->second.data, kMemFile);
    m_Blocks.erase(victim);
}

void FileCacherRead::DirectRead(void* destination, uint32_t position, uint32_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint64_t fileSize = uint64_t(m_FileSize);
    uint32_t available = size;
    // Added in 64 bits so that a position near the 32-bit limit cannot wrap round and pass as
    // inside the file.
    if (uint64_t(position) + size > fileSize)
    {
        LogMessage("m_FileSize - position < size", 0, __FILE__, __LINE__, kDirectReadPastEndMode);
        // Reading 20 bytes at position 90 of a 100-byte file leaves 10 available; the other 10 are
        // zeroed below.
        available = position >= fileSize ? 0 : uint32_t(fileSize - position);
    }
    if (available > 0 && m_File.IsOpen())
        m_File.ReadAt(int32_t(position), out, int32_t(available));
    else if (available > 0)
        std::memset(out, 0, available);
    if (available < size)
        std::memset(out + available, 0, size - available);
}
