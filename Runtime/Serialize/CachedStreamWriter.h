#pragma once

#include <cstdint>
#include <cstring>

class CacheWriterBase;

// A write cursor over a block cache writer; the fast path is strict, so a write that ends exactly at
// the window end moves on to the next block.
class CachedStreamWriter
{
public:
    CachedStreamWriter();

    void InitWrite(CacheWriterBase& cacheWriter);
    // Unlocks the block and hands the final size to the cache writer; its answer.
    bool CompleteWriting();

    template <class T>
    void WriteValue(const T& value)
    {
        if (RoomBeyond(sizeof(T)))
        {
            std::memcpy(m_Cursor, &value, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            WriteAcrossBlocks(&value, sizeof(T));
    }
    void Write(const void* source, uint32_t size);
    // At most one block size.
    void WriteAcrossBlocks(const void* source, uint32_t size);
    void WriteByte(uint8_t value);
    void Align();
    uint32_t GetPosition() const;
    void SetPosition(uint32_t position);

private:
    // Whether more than size bytes remain in the window (the last byte is left for the block change), with no
    // pointer arithmetic past the window.
    bool RoomBeyond(size_t size) const { return m_Cursor < m_WindowEnd && size < size_t(m_WindowEnd - m_Cursor); }

    uint8_t* m_Cursor;
    uint8_t* m_WindowBegin;
    uint8_t* m_WindowEnd;
    int m_BlockIndex;
    CacheWriterBase* m_CacheWriter;
};
