#pragma once

#include <vector>

#include "Runtime/Serialize/CacheReaderBase.h"

// Reads one byte array of the caller's in 256-byte blocks; the array must outlive the reader.
class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit MemoryCacheReader(const std::vector<uint8_t>& data) : m_Data(&data), m_LockCount(0) {}

    // Bytes outside the array are delivered as zeros.
    void DirectRead(void* destination, uint32_t position, uint32_t size) override;
    // A block past the data has a null, empty window.
    void LockCacheBlock(int blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheBlockSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    int GetFileLength() const override { return int(m_Data->size()); }
    void* GetAddressOfMemory() override { return const_cast<uint8_t*>(m_Data->data()); }

    int GetLockCount() const { return m_LockCount; }

private:
    const std::vector<uint8_t>* m_Data;
    int m_LockCount;
};
