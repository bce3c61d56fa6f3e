/*
 * Collects a container's payload in memory, block by block, and turns the directory at its front
 * into a list of the files that have fully arrived. FeedData checks the size, writes the bytes and
 * then publishes the new count. RefreshDirectory rebuilds the list from the first block, with
 * AddFile deciding which files to keep. Complete comes last: it reads the directory strictly and
 * checks the CRC only if no error is set. The error text is shared state that stops further
 * feeding.
 */
#include "Runtime/Web/FileStream.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Web/WebFileFormat.h"

#include <algorithm>
#include <cstring>

void FileStream::SetError(const std::string& error)
{
    // The first error is the one reported.
    if (m_Error.empty())
        m_Error = error;
}

bool FileStream::ReadDirectory(const uint8_t* begin, uint32_t length, bool strict)
{
    Mutex::AutoLock lock(m_DirectoryMutex);
    m_Entries.clear();
    const uint8_t* cursor = begin;
    const uint8_t* end = begin + length;
    // Only the strict read keeps an error: while data arrives, a directory cut short is no error yet.
    auto fail = [&](const std::string& error) {
        if (strict)
            SetError(error);
        return false;
    };
    uint32_t count = 0;
    if (!ReadBigEndianUInt32(cursor, end, count))
        return fail(kWebFileDirectoryError);
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!ReadNulTerminatedString(cursor, end, name) || !ReadBigEndianUInt32(cursor, end, offset) ||
            !ReadBigEndianUInt32(cursor, end, size))
            return fail(kWebFileDirectoryError);
        // A range that wraps, or one past the data a finished stream holds, could never be read.
        const uint64_t last = uint64_t(offset) + size;
        // The sum is 64-bit so that a wrap shows: offset 0xFFFFFFF0 with size 0x20 gives
        // 0x100000010, above UINT32_MAX, where 32 bits would give 0x10.
        if (last > UINT32_MAX || (strict && last > GetExpectedSize()))
            return fail(FormatToString("Invalid Orrin Web File (File '%s' lies outside the data).", name.c_str()));
        // An empty file shares no bytes, so it stays out of the overlap check and may lie inside
        // another file's range.
        if (size != 0)
            ranges.emplace_back(offset, uint32_t(last));
        AddFile(name, offset, uint32_t(last));
    }
    // Two files sharing bytes would let one bundle file be read as part of another.
    std::sort(ranges.begin(), ranges.end());
    // Once sorted by start, comparing neighbours is enough. [0, 10) and [10, 20) pass because 10 <
    // 10 is false; [0, 10) and [9, 12) fail.
    for (size_t i = 1; i < ranges.size(); ++i)
    {
        if (ranges[i].first < ranges[i - 1].second)
            return fail("Invalid Orrin Web File (Files overlap in the directory).");
    }
    return true;
}

void FileStream::CheckCRC()
{
    // An expected CRC of zero turns the check off.
    if (m_ExpectedCRC == 0)
        return;
    uint32_t crc = CRC32Begin();
    // Covers only the bytes of the listed files, not the directory itself, and takes them in
    // directory order, so the order of m_Entries changes the result.
    for (const FileStreamEntry& entry : m_Entries)
    {
        if (entry.blocks == nullptr || entry.start >= entry.end)
            continue;
        uint32_t start = entry.start;
        while (start < entry.end)
        {
            const uint32_t offset = start % kFileStreamBlockSize;
            // A run stops at the file's end or the block's end, whichever is nearer: a file from
            // 10 bytes before a block boundary to 5 past it takes runs of 10 and 5.
            const uint32_t run = std::min(entry.end - start, kFileStreamBlockSize - offset);
            crc = CRC32Update(crc, entry.blocks[start / kFileStreamBlockSize] + offset, run);
            start += run;
        }
    }
    crc = CRC32Finish(crc);
    if (crc != m_ExpectedCRC)
        SetError(FormatToString(
            "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", m_ExpectedCRC,
            crc));
}

bool FileStreamBlocks::Allocate(uint32_t size)
{
    Free();
    // The extra block covers a partial last one and gives even size 0 a first entry, which
    // RefreshMemoryDirectory reads.
    const uint32_t count = size / kFileStreamBlockSize + 1;
    // The trailing parentheses zero the table; Write takes a null entry as a block not yet
    // allocated.
    auto** table = new (std::nothrow) uint8_t*[count]();
    if (table == nullptr)
        return false;
    m_Blocks = table;
    m_Count = count;
    return true;
}

void FileStreamBlocks::Free()
{
    if (m_Blocks == nullptr)
        return;
    for (uint32_t i = 0; i < m_Count; ++i)
        ORRIN_FREE(kMemFile, m_Blocks[i]);
    delete[] m_Blocks;
    m_Blocks = nullptr;
    m_Count = 0;
}

bool FileStreamBlocks::Write(uint32_t position, const uint8_t* bytes, uint32_t length)
{
    while (length > 0)
    {
        const uint32_t index = position / kFileStreamBlockSize;
        if (index >= m_Count)
            return false;
        if (m_Blocks[index] == nullptr)
        {
            m_Blocks[index] = static_cast<uint8_t*>(ORRIN_MALLOC_NULL(kMemFile, kFileStreamBlockSize));
            if (m_Blocks[index] == nullptr)
            {
                LogPrintf("Could not allocate small decompress buffer block (size %d)\n", int(kFileStreamBlockSize));
                return false;
            }
        }
        const uint32_t offset = position % kFileStreamBlockSize;
        const uint32_t run = std::min(length, kFileStreamBlockSize - offset);
        std::memcpy(m_Blocks[index] + offset, bytes, run);
        position += run;
        bytes += run;
        length -= run;
    }
    return true;
}

bool RefreshMemoryDirectory(FileStream& stream, const FileStreamBlocks& blocks, uint32_t processedSize, bool lenient)
{
    if (!blocks.IsAllocated())
        return true;
    // The directory lies in the first block: with bytes counted, that block must exist, or the count is wrong.
    const uint8_t* first = blocks.GetTable()[0];
    if (first == nullptr && processedSize > 0)
    {
        stream.SetError(kWebFileDirectoryError);
        return false;
    }
    // Only one block is contiguous in memory, so the directory is read from at most
    // kFileStreamBlockSize bytes even when more have arrived.
    return stream.ReadDirectory(first, first != nullptr ? std::min(processedSize, kFileStreamBlockSize) : 0, !lenient);
}

void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // With 100 bytes received, a file ending at 100 is listed, and one ending at 101 is left out
    // without an error until a later refresh. The entry borrows the block table, which the stream
    // keeps owning.
    if (GetProcessedSize() >= end)
        m_Entries.push_back({name, end, m_Blocks.GetTable(), start});
}

bool UncompressedFileStream::RefreshDirectory(bool lenient)
{
    return RefreshMemoryDirectory(*this, m_Blocks, GetProcessedSize(), lenient);
}

void UncompressedFileStream::Complete()
{
    RefreshDirectory(false);
    if (!HasError())
        CheckCRC();
}

void UncompressedFileStream::FeedData(const uint8_t* bytes, uint32_t length)
{
    if (HasError())
        return;
    if (!m_Blocks.IsAllocated() && !m_Blocks.Allocate(m_ExpectedSize))
    {
        SetError("Invalid Orrin Web File (Out of memory for the data block).");
        return;
    }
    const uint32_t received = GetProcessedSize();
    const uint64_t newSize = uint64_t(received) + length;
    // Bytes past the announced size are never counted: counted but unwritten, they would make blocks that hold
    // nothing look complete to the directory and level checks.
    if (newSize > m_ExpectedSize)
    {
        SetError(FormatToString("Invalid Orrin Web File (Processing more than expected, %u < %llu).",
                                unsigned(m_ExpectedSize), (unsigned long long)newSize));
        return;
    }
    if (!m_Blocks.Write(received, bytes, length))
    {
        SetError("Invalid Orrin Web File (Out of memory for the data block).");
        return;
    }
    // Stored after the write, with release order: a thread that reads the new count through
    // GetProcessedSize also sees the bytes it covers.
    m_ReceivedSize.store(uint32_t(newSize), std::memory_order_release);
}
