/*
 * Writes a byte stream into storage that a cache writer hands out block by block, holding one
 * block locked at a time. InitWrite locks block 0 and must come first; writes with room to spare
 * copy straight into the window, and the others change blocks through SetPosition. CompleteWriting
 * releases the last block and passes on the length.
 */
#include "Runtime/Serialize/CachedStreamWriter.h"

#include <algorithm>

#include "Runtime/Serialize/CacheReaderBase.h"

CachedStreamWriter::CachedStreamWriter()
    : m_Cursor(nullptr), m_WindowBegin(nullptr), m_WindowEnd(nullptr), m_BlockIndex(-1), m_CacheWriter(nullptr)
{
}

void CachedStreamWriter::InitWrite(CacheWriterBase& cacheWriter)
{
    m_CacheWriter = &cacheWriter;
    m_BlockIndex = 0;
    cacheWriter.LockCacheBlock(0, &m_WindowBegin, &m_WindowEnd);
    m_Cursor = m_WindowBegin;
}

uint32_t CachedStreamWriter::GetPosition() const
{
    return uint32_t(m_Cursor - m_WindowBegin) + uint32_t(m_BlockIndex) * uint32_t(m_CacheWriter->GetCacheBlockSize());
}

void CachedStreamWriter::SetPosition(uint32_t position)
{
    const uint32_t blockSize = uint32_t(m_CacheWriter->GetCacheBlockSize());
    const int newIndex = int(position / blockSize);
    if (newIndex != m_BlockIndex)
    {
        m_CacheWriter->UnlockCacheBlock(m_BlockIndex);
        m_BlockIndex = newIndex;
        m_CacheWriter->LockCacheBlock(m_BlockIndex, &m_WindowBegin, &m_WindowEnd);
    }
    m_Cursor = m_WindowBegin + (position - uint32_t(m_BlockIndex) * blockSize);
}

void CachedStreamWriter::WriteAcrossBlocks(const void* source, uint32_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const uint32_t position = GetPosition();
    auto copyInWindow = [&]() {
        const int64_t windowStart = int64_t(m_BlockIndex) * m_CacheWriter->GetCacheBlockSize();
        const int64_t windowStop = windowStart + (m_WindowEnd - m_WindowBegin);
        const int64_t from = std::max<int64_t>(position, windowStart);
        const int64_t to = std::min<int64_t>(int64_t(position) + size, windowStop);
        if (to > from)
            std::memcpy(m_WindowBegin + (from - windowStart), in + (from - position), size_t(to - from));
    };
    // With blocks of 1024 bytes, 8 bytes at position 1020 put 4 into block 0, then 4 at the start
    // of block 1. If the piece ends at 1024, the second copy finds nothing left; if it stays
    // within one block, it repeats the same bytes in place.
    copyInWindow();
    SetPosition(position + size);
    copyInWindow();
}

void CachedStreamWriter::Write(const void* source, uint32_t size)
{
    // An empty blob may come with no source at all.
    if (size == 0)
        return;
    if (RoomBeyond(size))
    {
        std::memcpy(m_Cursor, source, size);
        m_Cursor += size;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const uint32_t blockSize = uint32_t(m_CacheWriter->GetCacheBlockSize());
    // Pieces are capped at a block because WriteAcrossBlocks fills just the windows before and
    // after a single block change.
    while (size > 0)
    {
        const uint32_t chunk = std::min(blockSize, size);
        WriteAcrossBlocks(in, chunk);
        in += chunk;
        size -= chunk;
    }
}

void CachedStreamWriter::WriteByte(uint8_t value)
{
    if (RoomBeyond(1))
        *m_Cursor++ = value;
    else
        WriteAcrossBlocks(&value, 1);
}

void CachedStreamWriter::Align()
{
    // Counted up front, since WriteByte may switch the window midway. Offset 10 needs 2 bytes,
    // offset 12 none; block sizes are multiples of 4, so the window offset stands for the
    // position.
    const uint32_t padding = (4 - uint32_t(m_Cursor - m_WindowBegin) % 4) % 4;
    for (uint32_t i = 0; i < padding; ++i)
        WriteByte(0);
}

bool CachedStreamWriter::CompleteWriting()
{
    // The length is the cursor's position, not the furthest byte written: after seeking back,
    // return to the end before calling this.
    const uint32_t position = GetPosition();
    m_CacheWriter->UnlockCacheBlock(m_BlockIndex);
    return m_CacheWriter->CompleteWriting(position);
}
