#include "Runtime/Serialize/BlobWriter.h"

#include <gtest/gtest.h>

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
int32_t ReadInt32(const std::vector<uint8_t>& blob, size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, blob.data() + at, 4);
    return value;
}

// An offset pointer holds the distance from its own field to where the pointee will be pushed, and the
// cursor steps over the 4 reserved bytes of the running system's layout.
TEST(BlobWriter, OffsetPointerToTheNextAlignedPush)
{
    std::vector<uint8_t> blob;
    BlobWriter writer(blob, 0, -2);
    EXPECT_TRUE(writer.IsPushPending());
    EXPECT_TRUE(writer.IsSkipMode());
    writer.PushData(8, nullptr, 4);
    writer.TransferScalar<int32_t>(0x11223344);
    BlobOffsetPtrRecord record{};
    writer.WriteOffsetPtr(true, &record, 16);
    EXPECT_EQ(ReadInt32(blob, 4), 12);
    EXPECT_EQ(writer.GetTopContext().written, 12);
    EXPECT_TRUE(writer.IsPushPending());
    EXPECT_EQ(record.pointerPosition, 4);
    EXPECT_EQ(record.pointeeStart, 16);
    EXPECT_EQ(record.blobSizeBefore, 8);
    writer.PushData(4, nullptr, 16);
    EXPECT_EQ(writer.GetTopContext().offset, 16);
    writer.TransferScalar<float>(2.5f);
    writer.PopData();
    EXPECT_EQ(blob.size(), 20u);
    EXPECT_EQ(ReadInt32(blob, 0), 0x11223344);
    float pointee = 0;
    std::memcpy(&pointee, blob.data() + 4 + 12, 4);
    EXPECT_EQ(pointee, 2.5f);
}

// A null pointer stores 0, leaves nothing pending, and marks its record with 0xfffff three times.
TEST(BlobWriter, NullOffsetPointer)
{
    std::vector<uint8_t> blob;
    BlobWriter writer(blob, 0, -2);
    writer.PushData(8, nullptr, 4);
    BlobOffsetPtrRecord record{};
    writer.WriteOffsetPtr(false, &record, 4);
    EXPECT_FALSE(writer.IsPushPending());
    EXPECT_EQ(ReadInt32(blob, 0), 0);
    EXPECT_EQ(record.pointerPosition, 0xfffff);
    EXPECT_EQ(record.pointeeStart, 0xfffff);
    EXPECT_EQ(record.blobSizeBefore, 0xfffff);
}

// Records start at the blob's end rounded up, scalars at positions aligned from the blob's start.
TEST(BlobWriter, RecordAndScalarAlignment)
{
    std::vector<uint8_t> blob(5, 0xAA);
    BlobWriter writer(blob, 0, -2);
    writer.PushData(0, nullptr, 4);
    EXPECT_EQ(blob.size(), 8u);
    EXPECT_EQ(writer.GetTopContext().offset, 8);
    EXPECT_EQ(blob[5], 0);

    std::vector<uint8_t> second;
    BlobWriter scalars(second, 0, -2);
    scalars.PushData(4, nullptr, 4);
    scalars.PushData(12, nullptr, 4);
    scalars.TransferScalar<uint16_t>(1);
    scalars.TransferScalar<int32_t>(7);
    EXPECT_EQ(ReadInt32(second, 8), 7);
    EXPECT_EQ(scalars.GetTopContext().written, 8);
}

// 64-bit targets store 8-byte offsets; swapped output puts the high word first and every word big-endian.
TEST(BlobWriter, WideAndSwappedOffsets)
{
    std::vector<uint8_t> blob;
    BlobWriter wide(blob, 0x200, 19);
    EXPECT_TRUE(wide.Uses64BitOffsets());
    EXPECT_FALSE(wide.IsSkipMode());
    wide.PushData(8, nullptr, 4);
    wide.WriteOffsetPtr(true, nullptr, 4);
    EXPECT_EQ(wide.GetTopContext().written, 8);
    EXPECT_EQ(blob, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 8}));
    for (int target : {22, 24, 25})
        EXPECT_TRUE(TargetUses64BitOffsets(target));
    for (int target : {-2, 9, 20, 23})
        EXPECT_FALSE(TargetUses64BitOffsets(target));
}

// A walk whose record sizes disagree with what it writes is stopped at the blob's end instead of writing
// past it.
TEST(BlobWriter, WritesOutsideTheBlobAreRefused)
{
    std::vector<uint8_t> blob;
    BlobWriter writer(blob, 0, -2);
    writer.PushData(4, nullptr, 4);
    LogCapture log;
    writer.TransferScalar<int32_t>(1);
    writer.TransferScalar<int32_t>(2);
    writer.WriteOffsetPtr(true, nullptr, 4);
    EXPECT_EQ(blob.size(), 4u);
    EXPECT_EQ(ReadInt32(blob, 0), 1);
    EXPECT_EQ(log.Messages().size(), 2u);
}
} // namespace
