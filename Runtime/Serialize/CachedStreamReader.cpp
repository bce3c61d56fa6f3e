/*
 * Moves a read cursor through storage that a cache hands out block by block, holding one block
 * locked at a time. InitRead locks the block of the start position and must come before reading;
 * SetPosition swaps the lock when the cursor enters another block; EndRead releases it. Requests
 * that don't fit the window take slower paths through CheckBounds, and once that has set the error
 * flag, these paths deliver zeros and leave the cursor alone. Array data in companion images is
 * fetched through the active image instead of the window.
 */
#include "Runtime/Serialize/CachedStreamReader.h"

#include <algorithm>

#include "Runtime/Files/File.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

CachedStreamReader::CachedStreamReader()
    : m_Cursor(nullptr),
      m_WindowBegin(nullptr),
      m_WindowEnd(nullptr),
      m_Cache(nullptr),
      m_BlockIndex(-1),
      m_BlockSize(0),
      m_RangeStart(0),
      m_RangeEnd(0),
      m_Error(false),
      m_ActiveResourceImage(nullptr),
      m_ResourceImages{nullptr, nullptr, nullptr}
{
    // The header only forward-declares the group, so its array length and the three nulls above
    // are literals; this keeps them in step with kCount.
    static_assert(ResourceImageGroup::kCount == 3);
}

void CachedStreamReader::SetResourceImageGroup(const ResourceImageGroup& group)
{
    // Only pointers are copied, so the images must outlive their use through this reader.
    for (int i = 0; i < ResourceImageGroup::kCount; ++i)
        m_ResourceImages[i] = group.images[i];
}

ResourceImage* CachedStreamReader::GetResourceImage(int index) const
{
    return index >= 0 && index < ResourceImageGroup::kCount ? m_ResourceImages[index] : nullptr;
}

const uint8_t* CachedStreamReader::GetResourceImageData(uint32_t offset, uint32_t size)
{
    // The range check has already logged its own message, so this returns before the general one
    // below, which covers no active image and an image that gives no data.
    if (m_ActiveResourceImage != nullptr && !CheckResourceImageRange(*m_ActiveResourceImage, offset, size))
        return nullptr;
    const uint8_t* data = m_ActiveResourceImage ? m_ActiveResourceImage->GetData(offset, size) : nullptr;
    if (data == nullptr)
    {
        const std::string path = m_Cache ? m_Cache->GetPathName() : std::string();
        ErrorString("Resource image for '" + path + "' couldn't be loaded!");
    }
    return data;
}

bool CachedStreamReader::CheckResourceImageRange(const ResourceImage& image, uint32_t offset, uint32_t size)
{
    if (image.Contains(offset, size))
        return true;
    // Built without its article because the log starts with "The" and the stored fault with "the".
    // Only the first fault is kept, and the error flag stays unset, so reads from the stream
    // itself go on.
    const std::string what =
        FormatToString("resource image '%s' is damaged: %u bytes at offset %u lie past its end (%d bytes)",
                       image.GetDisplayName().c_str(), unsigned(size), unsigned(offset), int(image.GetSize()));
    ErrorString("The " + what);
    if (m_Fault.empty())
        m_Fault = "the " + what;
    return false;
}

bool CachedStreamReader::GetResourceImageLocation(uint32_t offset, uint32_t size, ResourceImageLocation& out) const
{
    if (m_ActiveResourceImage == nullptr)
        return false;
    out.offset = int32_t(offset);
    out.size = int32_t(size);
    out.path = m_ActiveResourceImage->GetPath();
    return true;
}

void CachedStreamReader::InitRead(CacheReaderBase& cache, uint32_t position, uint32_t size)
{
    m_Cache = &cache;
    m_BlockSize = cache.GetCacheBlockSize();
    m_BlockIndex = int(position / uint32_t(m_BlockSize));
    m_RangeStart = position;
    m_RangeEnd = position + size;
    // With blocks of 1024 bytes, position 1500 and size 100, block 1 is locked, the window is cut
    // at offset 576 (1600 - 1024) and the cursor starts at offset 476.
    cache.LockCacheBlock(m_BlockIndex, &m_WindowBegin, &m_WindowEnd);
    // Inside the first block the fast path stops at the end of the object's range.
    uint8_t* rangeEndInBlock = m_WindowBegin + (int64_t(m_RangeEnd) - int64_t(m_BlockIndex) * m_BlockSize);
    if (rangeEndInBlock < m_WindowEnd)
        m_WindowEnd = rangeEndInBlock;
    m_Cursor = m_WindowBegin + (position - uint32_t(m_BlockIndex) * uint32_t(m_BlockSize));
    // The block is the same, so nothing is relocked and the cut window end survives; the call is
    // here for its bounds check on the start.
    SetPosition(position);
}

std::string CachedStreamReader::GetFilePath() const
{
    return m_Cache != nullptr && m_Cache->IsFileOnDisk() ? m_Cache->GetPathName() : std::string();
}

uint32_t CachedStreamReader::GetPosition() const
{
    // Holds even when the cursor has moved past the window, which Read and Align rely on: offset
    // 3072 over block 0 is simply position 3072.
    return uint32_t(m_Cursor - m_WindowBegin) + uint32_t(m_BlockIndex) * uint32_t(m_BlockSize);
}

void CachedStreamReader::CheckBounds(uint32_t position, uint32_t size)
{
    // After the first failed check the later ones return at once, so one damaged object does not
    // flood the log.
    if (m_Error)
        return;
    // Summed in 64 bits, since position + size near 4 GB would wrap to a small number and pass.
    const uint64_t end = uint64_t(position) + size;
    const char* path = nullptr;
    std::string pathName;
    auto report = [&](uint64_t a, const char* relation, uint64_t b) {
        if (path == nullptr)
        {
            pathName = m_Cache ? PathFromBaseDirectory(m_Cache->GetPathName()) : std::string();
            path = pathName.c_str();
        }
        ErrorString(FormatToString("The file '%s' is corrupted! Remove it and launch orrin again!\n"
                                   "[Position out of bounds! %zu %s %zu]",
                                   path, size_t(a), relation, size_t(b)));
        m_Error = true;
        if (m_Fault.empty())
            m_Fault = FormatToString("'%s' is damaged: a read out of bounds (%zu %s %zu)", path, size_t(a), relation,
                                     size_t(b));
    };
    // Without a cache the length counts as 0, so any end above 0 is reported.
    const uint64_t fileLength = m_Cache ? uint64_t(std::max(0, m_Cache->GetFileLength())) : 0;
    if (end > fileLength)
        report(end, ">", fileLength);
    if (end > m_RangeEnd)
        report(end, ">", m_RangeEnd);
    if (position < m_RangeStart)
        report(position, "<", m_RangeStart);
}

void CachedStreamReader::SetPosition(uint32_t position)
{
    // Size 0 lets the cursor rest exactly at the range's end. On an error the old block stays
    // locked and the cursor stays where it was.
    CheckBounds(position, 0);
    if (m_Error)
        return;
    const int newIndex = int(position / uint32_t(m_BlockSize));
    if (newIndex != m_BlockIndex)
    {
        m_Cache->UnlockCacheBlock(m_BlockIndex);
        m_BlockIndex = newIndex;
        m_Cache->LockCacheBlock(m_BlockIndex, &m_WindowBegin, &m_WindowEnd);
    }
    m_Cursor = m_WindowBegin + (position - uint32_t(m_BlockIndex) * uint32_t(m_BlockSize));
}

void CachedStreamReader::ReadAcrossBlocks(void* destination, uint32_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint32_t position = GetPosition();
    CheckBounds(position, size);
    if (m_Error)
    {
        std::memset(out, 0, size);
        return;
    }
    // After a direct read the cursor may lie beyond the window; going by position locks the block
    // it really belongs to.
    SetPosition(position);
    // Each byte that lies in the window goes to its own offset.
    auto copyInWindow = [&](uint32_t startPosition) {
        const int64_t windowStart = int64_t(m_BlockIndex) * m_BlockSize;
        const int64_t windowStop = windowStart + (m_WindowEnd - m_WindowBegin);
        const int64_t from = std::max<int64_t>(startPosition, windowStart);
        const int64_t to = std::min<int64_t>(int64_t(position) + size, windowStop);
        if (to > from)
            std::memcpy(out + (from - position), m_WindowBegin + (from - windowStart), size_t(to - from));
    };
    // At most two blocks are involved, hence the size limit. With blocks of 1024 bytes, 8 bytes at
    // position 1020 take 4 from block 0; moving to 1028 locks block 1, and the second copy fills
    // bytes 4 to 7.
    copyInWindow(position);
    if (WindowHolds(size))
    {
        m_Cursor += size;
        return;
    }
    SetPosition(position + size);
    copyInWindow(position);
}

void CachedStreamReader::Read(void* destination, uint32_t size)
{
    if (size == 0)
        return;
    if (WindowHolds(size))
    {
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
        return;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t position = GetPosition();
    // The whole request is checked before any part is copied, so a failed read is all zeros and
    // never half data.
    CheckBounds(position, size);
    if (m_Error)
    {
        std::memset(out, 0, size);
        return;
    }
    const uint32_t blockSize = uint32_t(m_BlockSize);
    // Direct reads start on a block boundary, so the part before it goes first. With blocks of
    // 1024 bytes, 3000 bytes at position 1000 split into a head of 24, two whole blocks (2048)
    // read directly and a tail of 928.
    if (position % blockSize != 0)
    {
        const uint32_t head = std::min((position / blockSize + 1) * blockSize - position, size);
        ReadAcrossBlocks(out, head);
        position += head;
        out += head;
        size -= head;
    }
    const uint32_t fileLength = uint32_t(std::max(0, m_Cache->GetFileLength()));
    const uint32_t whole = (std::min(position + size, fileLength) - position) / blockSize;
    if (whole >= 1 && size > 0)
    {
        // Large reads bypass the cache; the cursor moves past the window and the position stays right.
        const uint32_t bytes = whole * blockSize;
        m_Cache->DirectRead(out, position, bytes);
        m_Cursor += bytes;
        position += bytes;
        out += bytes;
        size -= bytes;
    }
    while (size > 0)
    {
        const uint32_t chunk = std::min(blockSize, size);
        ReadAcrossBlocks(out, chunk);
        out += chunk;
        size -= chunk;
    }
}

void CachedStreamReader::Skip(uint32_t size)
{
    // A skip that leaves the window goes by position and is bounds-checked; a refused one does not
    // move the cursor.
    if (WindowHolds(size))
        m_Cursor += size;
    else
        SetPosition(GetPosition() + size);
}

void CachedStreamReader::Align()
{
    // To a multiple of 4 from the object's start, as it was written: a file in a container or a memory stream
    // may begin at any offset of its storage. The bias is the range start's remainder within the window.
    const uintptr_t bias = (m_RangeStart - uint32_t(m_BlockIndex) * uint32_t(m_BlockSize)) & 3u;
    // With a range start of 6 in block 0 the bias is 2, and a cursor at offset 9 moves to ((9 - 2
    // + 3) & ~3) + 2 = 10, which is 4 bytes from the start. In later blocks the bias stays 2, as
    // the block size is a multiple of 4.
    const uintptr_t offset = uintptr_t(m_Cursor - m_WindowBegin);
    m_Cursor = m_WindowBegin + (((offset - bias + 3) & ~uintptr_t(3)) + bias);
}

uint32_t CachedStreamReader::EndRead()
{
    // Taken before the block index is reset, as the position depends on it. The check is needed
    // because fast reads, short skips and Align move the cursor without one.
    const uint32_t position = GetPosition();
    CheckBounds(position, 0);
    if (m_Cache != nullptr && m_BlockIndex >= 0)
        m_Cache->UnlockCacheBlock(m_BlockIndex);
    // Marks that no block is held, so a repeated call does not unlock twice.
    m_BlockIndex = -1;
    return position;
}
