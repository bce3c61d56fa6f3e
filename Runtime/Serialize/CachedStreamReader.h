#pragma once

#include <cstdint>
#include <cstring>

class CacheReaderBase;

// A read cursor over a block cache: one block is locked and exposed as a memory window, so reading a
// value is one compare, one copy and one pointer bump; block switches and bounds checks are out of line.
// Positions are offsets in the cache's whole storage. An out-of-range read is reported once per check,
// sets the error flag for good and delivers zeros.
class CachedStreamReader
{
public:
    CachedStreamReader();

    void InitRead(CacheReaderBase& cache, uint32_t position, uint32_t size);
    // Unlocks the block and returns the final position.
    uint32_t EndRead();

    template <class T>
    void ReadValue(T& value)
    {
        if (m_Cursor + sizeof(T) <= m_WindowEnd)
        {
            std::memcpy(&value, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            ReadAcrossBlocks(&value, sizeof(T));
    }
    void Read(void* destination, uint32_t size);
    // At most one block size.
    void ReadAcrossBlocks(void* destination, uint32_t size);
    void Skip(uint32_t size);
    void Align();
    void SetPosition(uint32_t position);
    uint32_t GetPosition() const;
    void CheckBounds(uint32_t position, uint32_t size);
    bool HasError() const { return m_Error; }
    uint32_t GetRangeEnd() const { return m_RangeEnd; }

private:
    uint8_t* m_Cursor;
    uint8_t* m_WindowBegin;
    uint8_t* m_WindowEnd;
    CacheReaderBase* m_Cache;
    int m_BlockIndex;
    int m_BlockSize;
    uint32_t m_RangeStart;
    uint32_t m_RangeEnd;
    bool m_Error;
};
