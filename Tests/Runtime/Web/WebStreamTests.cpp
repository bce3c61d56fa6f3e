#include "Runtime/Web/WebStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Runtime/Web/FileStream.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"

namespace
{
// The decode thread runs on its own: wait (bounded) for what it is to reach.
bool WebStreamWaitFor(const std::function<bool()>& condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct WebStreamHolder
{
    explicit WebStreamHolder(uint32_t crc = 0) : stream(new WebStream("", 0, crc)) { stream->Retain(); }
    ~WebStreamHolder()
    {
        if (stream != nullptr)
            stream->Release();
    }
    WebStream* operator->() const { return stream; }
    WebStream* stream;
};

void AppendInChunks(WebStream& stream, const std::vector<uint8_t>& bytes, size_t chunk, size_t from, size_t to,
                    bool final)
{
    for (size_t at = from; at < to; at += chunk)
        stream.AppendData(bytes.data() + at, std::min(chunk, to - at), final && at + chunk >= to);
    if (from == to && final)
        stream.AppendData(nullptr, 0, true);
}
} // namespace

// A whole container arrives in chunks of any size, one ending exactly on a download buffer among them: the
// stream is done and ready, its files whole, and it leaves the frame step once every level is complete.
TEST(WebStreamTest, WholeContainersInAnyChunks)
{
    const auto sizeProbe = WriteWebFile(WebFileTestFiles({{"CAB-a", 0}}), WebFileOptions(false));
    const uint32_t exact = kWebStreamBufferSize - uint32_t(sizeProbe.size());
    for (bool compressed : {true, false})
        for (uint32_t size : {1000u, exact, 400000u})
            for (size_t chunk : {size_t(1), size_t(13), size_t(kWebStreamBufferSize), size_t(1) << 30})
            {
                if (chunk == 1 && size > 1000)
                    continue;
                SCOPED_TRACE(testing::Message() << compressed << " size " << size << " chunk " << chunk);
                const auto files = WebFileTestFiles({{"CAB-a", size}});
                const auto container = WriteWebFile(files, WebFileOptions(compressed));
                if (!compressed && size == exact)
                {
                    ASSERT_EQ(container.size(), kWebStreamBufferSize);
                }
                WebStreamHolder stream(ComputeWebFileCRC(files));
                const int active = GetActiveWebStreamCount();
                AppendInChunks(*stream.stream, container, chunk, 0, container.size(), true);
                stream->WaitAndUpdate();
                ASSERT_EQ(stream->HasError() ? stream->GetError() : "", "");
                EXPECT_TRUE(stream->IsDone());
                EXPECT_TRUE(stream->IsReady());
                EXPECT_EQ(GetActiveWebStreamCount(), active - 1);
                ASSERT_EQ(stream->GetFileStream()->GetEntries().size(), 1u);
                EXPECT_EQ(stream->GetFileStream()->GetEntries()[0].end - stream->GetFileStream()->GetEntries()[0].start,
                          size);
            }
}

// Without a CRC a stream is ready as soon as the levels it needs are complete, before the download ends; with
// one, only once the data has ended and been checked. A container listing no levels is never ready.
TEST(WebStreamTest, ReadinessByLevelsAndCRC)
{
    const auto files = WebFileTestFiles({{"CAB-a", 1000}, {"CAB-b", 600000}});
    const uint32_t firstLevel = 1100;
    const uint32_t blockSize = uint32_t(WriteWebFileDataBlock(files).size());
    for (uint32_t crc : {0u, ComputeWebFileCRC(files)})
    {
        const auto container = WriteWebFile(files, WebFileOptions(false, {firstLevel, blockSize}, 1));
        WebStreamHolder stream(crc);
        const size_t part = 3 * kWebStreamBufferSize;
        stream->AppendData(container.data(), part, false);
        ASSERT_TRUE(WebStreamWaitFor([&] {
            UpdateWebStreams();
            return stream->GetCompleteLevels() == 1;
        }));
        EXPECT_EQ(stream->IsReady(), crc == 0);
        EXPECT_EQ(stream->GetFileStream()->GetEntries().size(), 1u);
        stream->AppendData(container.data() + part, container.size() - part, true);
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->IsReady());
        EXPECT_EQ(stream->GetCompleteLevels(), 2);
        EXPECT_FALSE(stream->HasError());
    }
    const auto noLevels = WriteWebFile(files, WebFileOptions(false, {}, 0, 2, true));
    std::vector<uint8_t> bytes = noLevels;
    WebStreamHolder stream;
    stream->AppendData(bytes.data(), bytes.size(), true);
    stream->WaitAndUpdate();
    EXPECT_TRUE(stream->IsDone());
    EXPECT_FALSE(stream->HasError());
    EXPECT_FALSE(stream->IsReady());
}

// Containers the stream cannot read end with an error, and an error counts as ready: a header longer than
// the first download buffer, a stored payload without a complete size, a download cut short, a stored payload
// whose header announces less than its first buffer carries (which once left the directory unwritten for the
// level check to read).
TEST(WebStreamTest, FailuresEndTheStream)
{
    const auto files = WebFileTestFiles({{"CAB-a", 5000}});
    auto longHeader = WriteWebFile(files, WebFileOptions(false));
    const uint32_t headerSize = WebFileTestHeaderSize(longHeader);
    std::vector<uint8_t> padded(longHeader.begin(), longHeader.begin() + headerSize);
    padded.resize(kWebStreamBufferSize + 16);
    padded.insert(padded.end(), longHeader.begin() + headerSize, longHeader.end());
    const uint32_t newHeaderSize = kWebStreamBufferSize + 16;
    const size_t headerSizeAt = 9 + 4 + 6 + 6 + 4;
    for (int i = 0; i < 4; ++i)
        padded[headerSizeAt + size_t(i)] = uint8_t(newHeaderSize >> (24 - 8 * i));
    WebStreamHeader probe;
    ASSERT_EQ(ParseWebStreamHeader(probe, padded.data(), padded.data() + padded.size()), kWebStreamHeaderParsed);

    const auto versionOne = WriteWebFile(files, WebFileOptions(false, {}, 0, 1));
    const auto full = WriteWebFile(files, WebFileOptions(true));
    const std::vector<uint8_t> cut(full.begin(), full.end() - 10);
    // A stored container whose complete size announces 100 payload bytes, less than its first buffer carries.
    std::vector<uint8_t> undersized = WriteWebFile(files, WebFileOptions(false));
    const size_t levelCountAt = headerSizeAt + 8;
    const uint32_t levelCount = uint32_t(undersized[levelCountAt + 3]);
    const size_t completeSizeAt = levelCountAt + 4 + 8 * levelCount;
    const uint32_t undersizedHeader = WebFileTestHeaderSize(undersized);
    for (int i = 0; i < 4; ++i)
        undersized[completeSizeAt + size_t(i)] = uint8_t((undersizedHeader + 100) >> (24 - 8 * i));
    const std::string overflow = "Invalid Orrin Web File (Processing more than expected, 100 < " +
                                 std::to_string(undersized.size() - undersizedHeader) + ").";
    struct Case
    {
        const char* what;
        const std::vector<uint8_t>& bytes;
        std::string error;
    };
    const Case cases[] = {
        {"a header past the first buffer", padded, "Invalid Orrin Web File (Can't parse header)."},
        {"a stored payload of version 1", versionOne, "Invalid Orrin Web File (Can't parse header)."},
        {"a download cut short", cut, "Bad file length."},
        {"a stored payload announcing less than its first buffer", undersized, overflow},
    };
    for (const Case& c : cases)
    {
        WebStreamHolder stream;
        stream->AppendData(c.bytes.data(), c.bytes.size(), true);
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->HasError()) << c.what;
        EXPECT_EQ(stream->GetError(), c.error) << c.what;
        EXPECT_TRUE(stream->IsReady()) << c.what;
    }
}

// Released while its download runs, a stream stops its decode thread and leaves the frame step; its buffers
// go back to the pool, which keeps at most four.
TEST(WebStreamTest, ReleaseDuringDownloadStopsDecoding)
{
    const auto container = WriteWebFile(WebFileTestFiles({{"CAB-a", 2000000}}), WebFileOptions(true));
    const int active = GetActiveWebStreamCount();
    auto* stream = new WebStream("", 0, 0);
    stream->Retain();
    stream->AppendData(container.data(), 6 * kWebStreamBufferSize + 5, false);
    ASSERT_TRUE(WebStreamWaitFor([&] { return stream->IsHeaderParsed(); }));
    EXPECT_TRUE(stream->IsDecodeThreadRunning());
    stream->Release();
    EXPECT_EQ(GetActiveWebStreamCount(), active);
    EXPECT_LE(GetPooledDownloadBufferCount(), 4);
}
