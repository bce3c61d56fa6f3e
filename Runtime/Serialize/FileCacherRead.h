#pragma once

#include <map>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Files/File.h"
#include "Runtime/Serialize/CacheReaderBase.h"

// Reads a file on disk through a few cached blocks. Once unlocked, at most the maximum number of blocks
// stay resident; the least recently locked unlocked block is evicted first. Large reads bypass the cache.
class FileCacherRead : public CacheReaderBase
{
public:
    // Logs "Could not open file %s for read" when the file cannot be opened; the reader then has no data.
    FileCacherRead(const std::string& path, int cacheBlockSize, int maximumCachedBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    // Bytes past the end of the file are reported and delivered as zeros.
    void DirectRead(void* destination, uint32_t position, uint32_t size) override;
    void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int blockIndex) override;
    int GetCacheBlockSize() const override { return m_CacheBlockSize; }
    std::string GetPathName() const override { return m_Path; }
    bool IsFileOnDisk() const override { return true; }
    int GetFileLength() const override { return m_FileSize; }

    int GetCachedBlockCount() const { return int(m_Blocks.size()); }
    bool IsBlockCached(int blockIndex) const { return m_Blocks.count(blockIndex) != 0; }

private:
    struct CacheBlock
    {
        uint8_t* data;
        int index;
        int lockCount;
        uint32_t lastUse;
    };
    using BlockMap = std::map<int, CacheBlock, std::less<int>, StlAllocator<std::pair<const int, CacheBlock>, kMemFile>>;

    void EvictOne();
    // Valid bytes of a block: the file may end inside it or before it.
    int ValidBytesInBlock(int blockIndex) const;

    BlockMap m_Blocks;
    int m_CacheBlockSize;
    int m_MaximumCachedBlocks;
    int m_FileSize;
    uint32_t m_UseCounter;
    std::string m_Path;
    File m_File;
};
