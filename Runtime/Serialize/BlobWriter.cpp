/*
 * Fills a byte vector with records that refer to each other by relative offsets. Pushing a record
 * grows the blob at once, so later writes only fill space already reserved and are checked against
 * the blob's size. A stack of contexts holds the start and cursor of each open record, and values
 * go to the top one. An offset pointer is written before its pointee exists and predicts where the
 * next push will land, so that push must come next and use the same alignment.
 */
#include "Runtime/Serialize/BlobWriter.h"

#include <algorithm>

#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr uint32_t kSwapEndianTransferFlag = 0x200;

int64_t AlignUp(int64_t value, int32_t alignment)
{
    // Also keeps an alignment of 0 from reaching the division below.
    if (alignment <= 1)
        return value;
    // For value 13 and alignment 8: 20 / 8 is 2, times 8 gives 16.
    return (value + alignment - 1) / alignment * alignment;
}
} // namespace

bool TargetUses64BitOffsets(int targetPlatform)
{
    return targetPlatform == 19 || targetPlatform == 22 || targetPlatform == 24 || targetPlatform == 25;
}

BlobWriter::BlobWriter(std::vector<uint8_t>& blob, uint32_t transferFlags, int targetPlatform)
    : m_TransferFlags(transferFlags),
      m_Blob(&blob),
      m_TargetPlatform(targetPlatform),
      m_PushPending(true),
      m_Deduplicate(false),
      m_64BitOffsets(TargetUses64BitOffsets(targetPlatform)),
      m_SwapBytes((transferFlags & kSwapEndianTransferFlag) != 0)
{
}

void BlobWriter::PushData(int32_t size, const void* source, int32_t alignment)
{
    const int64_t offset = AlignUp(int64_t(m_Blob->size()), alignment);
    m_Contexts.push_back(BlobWriterContext{int32_t(offset), 0, source, size});
    // Grown to exactly what is needed; new bytes are zero.
    m_Blob->resize(size_t(offset + std::max<int32_t>(size, 0)), 0);
    m_PushPending = false;
}

void BlobWriter::PopData()
{
    AssertMsg(!m_Contexts.empty(), "BlobWriter: popping with no record pushed");
    // Only the context goes; the record's bytes stay in the blob.
    if (!m_Contexts.empty())
        m_Contexts.pop_back();
}

bool BlobWriter::CheckRange(int64_t position, int64_t size) const
{
    if (position >= 0 && position + size <= int64_t(m_Blob->size()))
        return true;
    // A walk whose sizes disagree with what it writes would otherwise write past the blob.
    AssertString("BlobWriter: a write falls outside the blob; the record sizes of the walk are wrong");
    return false;
}

void BlobWriter::WriteOffsetValue(int32_t position, uint32_t lowWord, uint32_t highWord)
{
    if (!m_64BitOffsets)
    {
        if (!CheckRange(position, 4))
            return;
        uint32_t value = lowWord;
        if (m_SwapBytes)
            SwapBytesInPlace(&value, 4);
        std::memcpy(m_Blob->data() + position, &value, 4);
        return;
    }
    if (!CheckRange(position, 8))
        return;
    uint32_t words[2] = {lowWord, highWord};
    if (m_SwapBytes)
    {
        // Big-endian order puts the high word first.
        std::swap(words[0], words[1]);
        // Each word is reversed on its own after the exchange, which together reverses all 8
        // bytes.
        SwapBytesInPlace(&words[0], 4);
        SwapBytesInPlace(&words[1], 4);
    }
    std::memcpy(m_Blob->data() + position, words, 8);
}

void BlobWriter::WriteOffsetPtr(bool nonNull, BlobOffsetPtrRecord* record, int32_t alignment)
{
    m_PushPending = nonNull;
    if (m_Contexts.empty())
    {
        AssertString("BlobWriter: an offset pointer written outside any record");
        return;
    }
    BlobWriterContext& context = m_Contexts.back();
    const int32_t blobSize = int32_t(m_Blob->size());
    const int32_t pointeeStart = int32_t(AlignUp(blobSize, alignment));
    const int32_t position = context.offset + context.written;
    // The distance counts from the pointer field itself. With a blob of 20 bytes, alignment 16 and
    // the field at 8, the pointee starts at 32 and the value is 24. A null pointer stores 0.
    const int32_t value = nonNull ? pointeeStart - position : 0;
    WriteOffsetValue(position, uint32_t(value), 0);
    if (record != nullptr)
    {
        if (nonNull)
            *record = BlobOffsetPtrRecord{position, pointeeStart, blobSize};
        else
            *record = BlobOffsetPtrRecord{kNullRecordValue, kNullRecordValue, kNullRecordValue};
    }
    context.written += m_64BitOffsets ? 8 : 4;
    if (IsSkipMode())
        context.written += 4;
}

void BlobWriter::DeduplicateLast(const BlobOffsetPtrRecord&, int32_t)
{
    if (!m_Deduplicate)
        return;
}

void BlobWriter::WriteInRecord(const void* bytes, int32_t size, int32_t alignment)
{
    if (m_Contexts.empty())
    {
        AssertString("BlobWriter: a value written outside any record");
        return;
    }
    BlobWriterContext& context = m_Contexts.back();
    const int64_t position = AlignUp(int64_t(context.offset) + context.written, alignment);
    // The padding counts as written. A record at 4 with 5 bytes written and alignment 4 goes from
    // position 9 to 12, so written becomes 8.
    context.written = int32_t(position - context.offset);
    if (CheckRange(position, size))
        std::memcpy(m_Blob->data() + position, bytes, size_t(size));
    // The cursor advances even when the write was rejected, so later values keep their places.
    context.written += size;
}

void BlobWriter::SwapBytesInPlace(void* bytes, size_t size)
{
    uint8_t* b = static_cast<uint8_t*>(bytes);
    std::reverse(b, b + size);
}
