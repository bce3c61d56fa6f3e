#include "Runtime/Threads/CommandStreamBuffer.h"
#include "Tests/Support/LogCapture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
uint32_t OffsetOf(const CommandStreamBuffer& stream, const void* item)
{
    return static_cast<uint32_t>(static_cast<const uint8_t*>(item) - static_cast<const uint8_t*>(stream.GetBuffer()));
}

// A mix of item sizes and alignments, so both sides must agree on padding and wrap points.
struct WideCommand
{
    double a;
    uint32_t b;
};

void WriteSequence(CommandStreamBuffer& stream, uint32_t count, uint32_t publishEvery)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        stream.WriteValueType<uint32_t>(i);
        if (i % 3 == 0)
            stream.WriteValueType<WideCommand>(WideCommand{i * 0.5, i ^ 0xA5A5u});
        if (i % 7 == 0)
            stream.WriteValueType<uint8_t>(static_cast<uint8_t>(i));
        if (i % publishEvery == 0)
            stream.PublishWrittenData();
    }
    stream.PublishWrittenData();
}

// Returns the first index whose values came back wrong, or count when all were right.
uint32_t ReadSequence(CommandStreamBuffer& stream, uint32_t count, uint32_t releaseEvery)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        if (stream.ReadValueType<uint32_t>() != i)
            return i;
        if (i % 3 == 0)
        {
            WideCommand wide = stream.ReadValueType<WideCommand>();
            if (wide.a != i * 0.5 || wide.b != (i ^ 0xA5A5u))
                return i;
        }
        if (i % 7 == 0 && stream.ReadValueType<uint8_t>() != static_cast<uint8_t>(i))
            return i;
        if (i % releaseEvery == 0)
            stream.ReleaseReadData();
    }
    stream.ReleaseReadData();
    return count;
}
}

// A growable stream grows by at least the increment and keeps the aligned item whole past the old end.
TEST(CommandStreamBuffer, GrowableGrowsForPendingItem)
{
    CommandStreamBuffer stream;
    ASSERT_TRUE(stream.Create(CommandStreamMode::Growable, 8192));
    ASSERT_NE(stream.GetWriteDataPointer(8190, 1), nullptr);
    void* item = stream.GetWriteDataPointer(100, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(OffsetOf(stream, item), 8192u);
    EXPECT_EQ(stream.GetBufferSize(), 16384u);
    EXPECT_EQ(stream.GetCurrentSize(), 8292u);

    // An item larger than the increment still fits at once.
    ASSERT_NE(stream.GetWriteDataPointer(20000, 16), nullptr);
    EXPECT_EQ(stream.GetCurrentSize(), 8304u + 20000u);
    EXPECT_GE(stream.GetBufferSize(), stream.GetCurrentSize());
}

// A growable stream created empty allocates on its first write, counts recorded bytes, and reads back what
// was written; reading past the recording is refused instead of running off the buffer.
TEST(CommandStreamBuffer, GrowableRecordAndPlayBack)
{
    LogCapture log;
    CommandStreamBuffer stream;
    ASSERT_TRUE(stream.Create(CommandStreamMode::Growable, 0));
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    stream.WriteValueType<uint32_t>(17);
    EXPECT_EQ(stream.GetCurrentSize(), 4u);
    EXPECT_EQ(stream.GetBufferSize(), CommandStreamBuffer::kDefaultGrowIncrement);
    WriteSequence(stream, 5000, 100);

    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 17u);
    EXPECT_EQ(ReadSequence(stream, 5000, 100), 5000u);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0u);
    EXPECT_TRUE(log.Contains("CommandStreamBuffer: read past the end of the stream"));

    stream.Reset();
    EXPECT_EQ(stream.GetCurrentSize(), 0u);
}

// A read-only stream plays given bytes and refuses to read past them or to be written.
TEST(CommandStreamBuffer, ReadOnlyStaysInsideItsBytes)
{
    LogCapture log;
    const uint32_t words[] = {5, 6, 7};
    CommandStreamBuffer stream;
    stream.CreateReadOnly(words, sizeof(words));
    EXPECT_EQ(stream.GetCurrentSize(), sizeof(words));
    for (uint32_t expected : words)
        EXPECT_EQ(stream.ReadValueType<uint32_t>(), expected);
    EXPECT_EQ(stream.GetReadDataPointer(4, 4), nullptr);
    EXPECT_EQ(stream.GetWriteDataPointer(4, 4), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);

    // A stream that was never created refuses everything instead of following null states.
    CommandStreamBuffer empty;
    EXPECT_EQ(empty.GetReadDataPointer(4, 4), nullptr);
}

// An item whose start reaches the end of a ring goes to offset 0 on both sides, and each counts the lap.
TEST(CommandStreamBuffer, RingWrapsOnBothSides)
{
    CommandStreamBuffer stream;
    ASSERT_TRUE(stream.Create(CommandStreamMode::ThreadedRing, 1024));
    for (uint32_t i = 0; i < 256; ++i)
        stream.WriteValueType<uint32_t>(i);
    stream.PublishWrittenData();
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(stream.ReadValueType<uint32_t>(), i);
    stream.ReleaseReadData();

    // One lap ahead, the writer's room ends at what the reader released.
    void* item = stream.GetWriteDataPointer(4, 4);
    EXPECT_EQ(OffsetOf(stream, item), 0u);
    EXPECT_EQ(stream.GetWriterState().wrapCount, 1u);
    EXPECT_EQ(stream.GetWriterState().limit, 8u);
    *static_cast<uint32_t*>(item) = 4242;
    stream.PublishWrittenData();
    EXPECT_EQ(stream.GetWriterState().publishedWrapCount, 1u);

    for (uint32_t i = 2; i < 256; ++i)
        ASSERT_EQ(stream.ReadValueType<uint32_t>(), i);
    const void* read = stream.GetReadDataPointer(4, 4);
    EXPECT_EQ(OffsetOf(stream, read), 0u);
    EXPECT_EQ(*static_cast<const uint32_t*>(read), 4242u);
    EXPECT_EQ(stream.GetReaderState().wrapCount, 1u);
    EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
}

// Writer and reader on two threads through a small ring: each waits for the other at full and empty,
// and every value arrives in order however the wraps fall.
TEST(CommandStreamBuffer, RingCarriesSequenceBetweenThreads)
{
    for (uint32_t size : {256u, 1000u})
    {
        CommandStreamBuffer stream;
        ASSERT_TRUE(stream.Create(CommandStreamMode::ThreadedRing, size));
        std::thread writer([&] { WriteSequence(stream, 20000, 5); });
        EXPECT_EQ(ReadSequence(stream, 20000, 3), 20000u) << size;
        writer.join();
    }
}

// A block larger than the ring passes in chunks while the reader consumes them.
TEST(CommandStreamBuffer, LargeBlockThroughSmallRing)
{
    std::vector<uint8_t> source(10000);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i * 7 + 3);
    std::vector<uint8_t> received(source.size(), 0);

    CommandStreamBuffer stream;
    ASSERT_TRUE(stream.Create(CommandStreamMode::ThreadedRing, 4096));
    std::thread writer([&] {
        stream.WriteLargeBlock(source.data(), 10000, 4, 1024);
        stream.WriteValueType<uint32_t>(0xC0FFEE);
        stream.PublishWrittenData();
    });
    stream.ReadLargeBlock(received.data(), 10000, 4, 1024);
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0xC0FFEEu);
    writer.join();
    EXPECT_EQ(received, source);
}

// The recorded layout of a large block: size word, then each chunk at its alignment followed by the marker;
// skipping the block with no destination consumes exactly the same bytes.
TEST(CommandStreamBuffer, LargeBlockLayoutAndSkip)
{
    std::vector<uint8_t> source(3000, 0x5A);
    CommandStreamBuffer stream;
    ASSERT_TRUE(stream.Create(CommandStreamMode::Growable, 0));
    stream.WriteLargeBlock(source.data(), 3000, 16, 1024);
    stream.WriteValueType<uint32_t>(77);

    const uint8_t* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
    auto word = [&](uint32_t offset) {
        uint32_t value;
        std::memcpy(&value, bytes + offset, 4);
        return value;
    };
    EXPECT_EQ(word(0), 3000u);
    EXPECT_EQ(word(16 + 1024), CommandStreamBuffer::kLargeBlockMarker);
    EXPECT_EQ(word(1056 + 1024), CommandStreamBuffer::kLargeBlockMarker);
    // The last chunk of 952 bytes is padded to 960.
    EXPECT_EQ(word(2096 + 960), CommandStreamBuffer::kLargeBlockMarker);

    stream.ReadLargeBlock(nullptr, 3000, 16, 1024);
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 77u);

    // With no chunk size the block goes as one chunk instead of looping for ever.
    stream.Reset();
    stream.WriteLargeBlock(source.data(), 3000, 4, 0);
    std::vector<uint8_t> received(3000);
    stream.ReadLargeBlock(received.data(), 3000, 4, 0);
    EXPECT_EQ(received, source);
}

// A ring in caller memory keeps its states at the start of the block, its data at an aligned address after
// them, and has the locks and wake-ups its overrun path needs to carry data between two threads.
TEST(CommandStreamBuffer, CallerMemoryRing)
{
    alignas(16) static uint8_t block[48 + 512];
    CommandStreamBuffer stream;
    ASSERT_TRUE(stream.CreateFromMemory(CommandStreamMode::CallerMemory, sizeof(block), block));
    EXPECT_EQ(stream.GetBuffer(), block + 48);
    EXPECT_EQ(stream.GetBufferSize(), 512u);
    EXPECT_EQ(&stream.GetReaderState(), reinterpret_cast<CommandStreamState*>(block));
    EXPECT_EQ(&stream.GetWriterState(), reinterpret_cast<CommandStreamState*>(block + 20));

    std::thread writer([&] { WriteSequence(stream, 10000, 4); });
    EXPECT_EQ(ReadSequence(stream, 10000, 2), 10000u);
    writer.join();

    uint32_t writerPublished;
    std::memcpy(&writerPublished, block + 20 + 12, 4);
    EXPECT_EQ(writerPublished, stream.GetWriterState().position);

    // The block is the caller's: destroying the stream leaves it allocated and zeroes the states.
    stream.Destroy();
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetMode(), CommandStreamMode::ReadOnly);
    std::memcpy(&writerPublished, block + 20 + 12, 4);
    EXPECT_EQ(writerPublished, 0u);
}

// Set-ups that could not work are refused: a growable or read-only stream in caller memory, caller memory
// without a block, a block too small for the states, and an item larger than the whole ring.
TEST(CommandStreamBuffer, RefusedSetUps)
{
    LogCapture log;
    alignas(16) static uint8_t block[256];
    CommandStreamBuffer stream;
    EXPECT_FALSE(stream.CreateFromMemory(CommandStreamMode::Growable, sizeof(block), block));
    EXPECT_FALSE(stream.CreateFromMemory(CommandStreamMode::ReadOnly, sizeof(block), block));
    EXPECT_FALSE(stream.CreateFromMemory(CommandStreamMode::CallerMemory, 40, block));
    EXPECT_FALSE(stream.CreateFromMemory(CommandStreamMode::CallerMemory, sizeof(block), nullptr));
    EXPECT_FALSE(stream.Create(CommandStreamMode::CallerMemory, 1024));
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(log.Errors().size(), 5u);

    ASSERT_TRUE(stream.Create(CommandStreamMode::ThreadedRing, 64));
    EXPECT_EQ(stream.GetWriteDataPointer(65, 4), nullptr);
    EXPECT_EQ(stream.GetReadDataPointer(65, 4), nullptr);
    EXPECT_TRUE(log.Contains("CommandStreamBuffer: item larger than the ring"));
}
