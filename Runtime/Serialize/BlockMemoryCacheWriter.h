#pragma once

#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/CacheReaderBase.h"

// Writes into a list of 256-byte blocks under the writer's label; the blocks never move, so a
// MemoryCacherReadBlocks can read them back in place.
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool CompleteWriting(uint32_t size) override;
    void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int blockIndex) override;
    int GetCacheBlockSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    int GetFileLength() const override { return m_WrittenSize; }

    uint8_t** GetBlocks() { return m_Blocks.data(); }
    int GetBlockCount() const { return int(m_Blocks.size()); }

private:
    void SetBlockCount(size_t count);

    int m_WrittenSize;
    int m_LockCount;
    MemLabelId m_Label;
    std::vector<uint8_t*, StlAllocator<uint8_t*, kMemFile>> m_Blocks;
};

// Reads storage held in the caller's memory blocks, all of one size except a shorter last one.
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(uint8_t** blocks, int totalLength, int blockSize);

    void DirectRead(void* destination, uint32_t position, uint32_t size) override;
    void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int) override {}
    int GetCacheBlockSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    int GetFileLength() const override { return m_TotalLength; }
    void* GetAddressOfMemory() override { return m_Blocks[0]; }

private:
    uint8_t** m_Blocks;
    int m_TotalLength;
    int m_BlockSize;
};
