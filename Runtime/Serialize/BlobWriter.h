#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

// One record being filled: its start in the blob, the bytes of it already written, the structure it is
// written from and its size.
struct BlobWriterContext
{
    int32_t offset;
    int32_t written;
    const void* source;
    int32_t size;
};

// What BlobWriter::WriteOffsetPtr saw, for deduplication: the pointer's blob position, the pointee's start
// and the blob size before the pointee; 0xfffff three times for a null pointer.
struct BlobOffsetPtrRecord
{
    int32_t pointerPosition;
    int32_t pointeeStart;
    int32_t blobSizeBefore;
};

// Builds one contiguous block of structures that refer to each other by offset pointers (the distance from
// the pointer field to the pointee), so the block can be copied or moved as raw bytes. The caller walks its
// structures: it pushes a record for each, writes scalars into the innermost record, writes offset pointers
// and pushes their pointees, and pops each record it pushed.
class BlobWriter
{
public:
    static constexpr int32_t kNullRecordValue = 0xfffff;

    // The blob is the caller's; targetPlatform -2 is the running system's own layout.
    BlobWriter(std::vector<uint8_t>& blob, uint32_t transferFlags, int targetPlatform);

    // Reserves size zeroed bytes at the blob's end rounded up to alignment, as the new innermost record.
    void PushData(int32_t size, const void* source, int32_t alignment);
    // Removes the innermost record.
    void PopData();
    // Writes an offset pointer at the innermost record's cursor to where the next push with this alignment
    // will place the pointee (or 0 when null), and sets whether that push is pending.
    void WriteOffsetPtr(bool nonNull, BlobOffsetPtrRecord* record, int32_t alignment);
    // Stores the low word (and, with 64-bit offsets, the high word) at a blob position, in the blob's byte order.
    void WriteOffsetValue(int32_t position, uint32_t lowWord, uint32_t highWord);
    // Deduplication is never enabled.
    void DeduplicateLast(const BlobOffsetPtrRecord& record, int32_t step);

    // A scalar at the innermost record's cursor, first advanced to a multiple of alignment counted from the
    // blob's start.
    template <class T>
    void TransferScalar(const T& value, int32_t alignment = int32_t(sizeof(T)))
    {
        T stored = value;
        if (m_SwapBytes)
            SwapBytesInPlace(&stored, sizeof(T));
        WriteInRecord(&stored, int32_t(sizeof(T)), alignment);
    }

    // The running system's layout reserves 4 bytes behind every offset pointer; the walk counts them.
    bool IsSkipMode() const { return m_TargetPlatform == -2; }
    BlobWriter& AsTransfer() { return *this; }
    bool IsPushPending() const { return m_PushPending; }
    uint32_t GetFlags() const { return m_TransferFlags; }
    bool Uses64BitOffsets() const { return m_64BitOffsets; }
    int GetContextDepth() const { return int(m_Contexts.size()); }
    const BlobWriterContext& GetTopContext() const { return m_Contexts.back(); }

private:
    void WriteInRecord(const void* bytes, int32_t size, int32_t alignment);
    static void SwapBytesInPlace(void* bytes, size_t size);
    // True when [position, position + size) lies inside the blob; an assertion otherwise.
    bool CheckRange(int64_t position, int64_t size) const;

    uint32_t m_TransferFlags;
    std::vector<uint8_t>* m_Blob;
    int m_TargetPlatform;
    bool m_PushPending;
    bool m_Deduplicate;
    bool m_64BitOffsets;
    bool m_SwapBytes;
    std::deque<BlobWriterContext> m_Contexts;
};

// True for the build targets whose offset pointers are 8 bytes: 19, 22, 24 and 25.
bool TargetUses64BitOffsets(int targetPlatform);
