#pragma once

#include <vector>

#include "Runtime/Serialize/CacheReaderBase.h"

// Writes into one growable byte array of the caller's; the array grows by whole 256-byte blocks while
// writing and is cut to the written size when writing completes.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit MemoryCacheWriter(std::vector<uint8_t>& data) : m_Data(&data), m_LockCount(0) {}

    bool CompleteWriting(uint32_t size) override;
    void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheBlockSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    int GetFileLength() const override { return int(m_Data->size()); }

    int GetLockCount() const { return m_LockCount; }

private:
    std::vector<uint8_t>* m_Data;
    int m_LockCount;
};
