#include "Runtime/Web/FileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Runtime/Web/CompressedFileStream.h"
#include "Runtime/Web/WebFileFormat.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The payload of a container, past its header.
std::vector<uint8_t> FileStreamPayload(const std::vector<WebFileWriterFile>& files, bool compressed,
                                       uint32_t dictionarySize = 1u << 20)
{
    WebFileWriterOptions options;
    options.compressed = compressed;
    options.dictionarySize = dictionarySize;
    std::vector<uint8_t> container = WriteWebFile(files, options);
    return std::vector<uint8_t>(container.begin() + WebFileTestHeaderSize(container), container.end());
}

std::unique_ptr<FileStream> MakeFileStream(bool compressed, uint32_t storedSize)
{
    if (compressed)
        return std::make_unique<CompressedFileStreamMemory>();
    auto stream = std::make_unique<UncompressedFileStream>();
    stream->SetExpectedSize(storedSize);
    return stream;
}

void FeedInChunks(FileStream& stream, const std::vector<uint8_t>& payload, size_t chunk)
{
    for (size_t at = 0; at < payload.size(); at += chunk)
        stream.FeedData(payload.data() + at, uint32_t(std::min(chunk, payload.size() - at)));
}

std::vector<uint8_t> FileStreamEntryBytes(const FileStreamEntry& entry)
{
    std::vector<uint8_t> bytes;
    for (uint32_t p = entry.start; p < entry.end; ++p)
        bytes.push_back(entry.blocks[p / kFileStreamBlockSize][p % kFileStreamBlockSize]);
    return bytes;
}
} // namespace

// Both payload forms give back every file byte for byte, whatever the chunks they arrive in (one byte, sizes
// that split the LZMA header, the block size and its multiples, all at once), and the CRC of the files passes.
TEST(FileStreamTest, ChunkSizesGiveTheSameFiles)
{
    const auto files = WebFileTestFiles({{"CAB-first", 150000}, {"empty", 0}, {"CAB-second", 204800 - 170}});
    for (bool compressed : {true, false})
    {
        const std::vector<uint8_t> payload = FileStreamPayload(files, compressed);
        for (size_t chunk : {size_t(1), size_t(7), size_t(12), size_t(13), size_t(102400), size_t(3 * 102400),
                             payload.size()})
        {
            if (chunk == 1 && compressed == false)
                continue;
            SCOPED_TRACE(testing::Message() << (compressed ? "compressed" : "stored") << ", chunks of " << chunk);
            auto stream = MakeFileStream(compressed, uint32_t(payload.size()));
            stream->SetExpectedCRC(ComputeWebFileCRC(files));
            // The LZMA header comes whole in the first chunk (the web stream hands over whole buffers); a short
            // one has its own test.
            if (compressed && chunk < 13)
            {
                stream->FeedData(payload.data(), 13);
                std::vector<uint8_t> rest(payload.begin() + 13, payload.end());
                FeedInChunks(*stream, rest, chunk);
            }
            else
                FeedInChunks(*stream, payload, chunk);
            ASSERT_EQ(stream->GetError(), "");
            ASSERT_EQ(stream->GetProcessedSize(), stream->GetExpectedSize());
            stream->Complete();
            ASSERT_EQ(stream->GetError(), "");
            ASSERT_EQ(stream->GetEntries().size(), files.size());
            for (size_t i = 0; i < files.size(); ++i)
            {
                EXPECT_EQ(stream->GetEntries()[i].name, files[i].name);
                EXPECT_TRUE(FileStreamEntryBytes(stream->GetEntries()[i]) == files[i].data) << files[i].name;
            }
        }
    }
}

// While data arrives, a file is listed only once it is whole, and a directory cut short is no error; the
// strict read at the end is.
TEST(FileStreamTest, DirectoryGrowsWithTheData)
{
    const auto files = WebFileTestFiles({{"CAB-a", 10}, {"CAB-b", 200000}});
    const std::vector<uint8_t> payload = FileStreamPayload(files, false);
    UncompressedFileStream stream;
    stream.SetExpectedSize(uint32_t(payload.size()));
    stream.FeedData(payload.data(), 8);
    EXPECT_FALSE(stream.RefreshDirectory(true));
    EXPECT_EQ(stream.GetError(), "");
    stream.FeedData(payload.data() + 8, 100);
    EXPECT_TRUE(stream.RefreshDirectory(true));
    ASSERT_EQ(stream.GetEntries().size(), 1u);
    EXPECT_EQ(stream.GetEntries()[0].name, "CAB-a");
    stream.FeedData(payload.data() + 108, uint32_t(payload.size() - 108));
    EXPECT_TRUE(stream.RefreshDirectory(true));
    EXPECT_EQ(stream.GetEntries().size(), 2u);

    UncompressedFileStream cut;
    cut.SetExpectedSize(8);
    cut.FeedData(payload.data(), 8);
    cut.Complete();
    EXPECT_EQ(cut.GetError(), "Invalid Orrin Web File (Can't read Directory).");
}

// Damaged payloads end with their message: a short LZMA header, a size the decoder cannot check against,
// refused properties, a dictionary past the limit, damaged compressed bytes, a directory past the first block, files overlapping or past
// the data, a CRC mismatch. An expected CRC of 0 checks nothing.
TEST(FileStreamTest, DamagedPayloadsReportTheirError)
{
    const auto files = WebFileTestFiles({{"CAB-a", 5000}, {"CAB-b", 3000}});
    const std::vector<uint8_t> lzma = FileStreamPayload(files, true);
    const std::vector<uint8_t> stored = FileStreamPayload(files, false);
    struct Case
    {
        const char* what;
        bool compressed;
        std::vector<uint8_t> payload;
        uint32_t crc;
        std::string error;
    };
    std::vector<uint8_t> unknownSize = lzma;
    std::fill(unknownSize.begin() + 5, unknownSize.begin() + 13, 0xFF);
    std::vector<uint8_t> badProperties = lzma;
    badProperties[0] = 0xE1;
    // A 2 GiB dictionary over a size field claiming as much: refused before the decoder allocates it.
    std::vector<uint8_t> hugeDictionary = lzma;
    for (int i : {1, 2, 3, 5, 6, 7})
        hugeDictionary[size_t(i)] = 0;
    hugeDictionary[4] = hugeDictionary[8] = 0x80;
    std::vector<uint8_t> damaged = lzma;
    for (size_t i = 20; i < damaged.size(); i += 3)
        damaged[i] ^= 0x5A;
    std::vector<uint8_t> overlap = stored;
    overlap[26] = 0x10; // the second file's offset moved back into the first
    std::vector<uint8_t> past = stored;
    past[29] = 0x7F; // the second file's size far beyond the data
    std::vector<uint8_t> longDirectory = FileStreamPayload(WebFileTestFiles({{std::string(102400, 'C'), 4}}), false);
    const Case cases[] = {
        {"a 12-byte first chunk", true, std::vector<uint8_t>(lzma.begin(), lzma.begin() + 12), 0,
         "Invalid Orrin Web File (LZMA header to short, got 12, needed 13)."},
        {"an unknown size", true, unknownSize, 0, "Invalid Orrin Web File (LZMA size unknown or too large)."},
        {"refused properties", true, badProperties, 0,
         "Invalid Orrin Web File (Couldn't Decode LZMA Header, Error 8, props: e1"},
        {"a dictionary too large to allocate", true, hugeDictionary, 0,
         "Invalid Orrin Web File (Couldn't Decode LZMA Header, Error 6, props: 5d00000080)"},
        {"damaged bytes", true, damaged, 0, "Invalid Orrin Web File (Decompression Failure)."},
        {"files that overlap", false, overlap, 0, "Invalid Orrin Web File (Files overlap in the directory)."},
        {"a file past the data", false, past, 0, "Invalid Orrin Web File (File 'CAB-b' lies outside the data)."},
        {"a directory past the first block", false, longDirectory, 0, "Invalid Orrin Web File (Can't read Directory)."},
        {"a CRC mismatch", false, stored, 0x12345678,
         "CRC Mismatch. Provided 12345678, calculated " +
             [&] {
                 char text[16];
                 std::snprintf(text, sizeof text, "%x", ComputeWebFileCRC(files));
                 return std::string(text);
             }() +
             " from downloaded data. Will not load AssetBundle"},
        {"no CRC to check", false, stored, 0, ""},
    };
    for (const Case& c : cases)
    {
        auto stream = MakeFileStream(c.compressed, uint32_t(c.payload.size()));
        stream->SetExpectedCRC(c.crc);
        stream->FeedData(c.payload.data(), uint32_t(c.payload.size()));
        if (!stream->HasError())
            stream->Complete();
        EXPECT_EQ(stream->GetError().substr(0, c.error.size()), c.error) << c.what;
        EXPECT_EQ(stream->GetError().empty(), c.error.empty()) << c.what;
    }
}

// A data block's table holds one block more than an exact multiple of 102,400 bytes fills; an LZMA payload of
// no bytes completes with no files.
TEST(FileStreamTest, BlocksAndTheEmptyPayload)
{
    FileStreamBlocks blocks;
    for (auto [size, count] : {std::pair{0u, 1u}, {102399u, 1u}, {102400u, 2u}, {204800u, 3u}})
    {
        ASSERT_TRUE(blocks.Allocate(size));
        EXPECT_EQ(blocks.GetCount(), count) << size;
    }
    std::vector<uint8_t> empty = EncodeWebFileLZMA({}, 1u << 16);
    CompressedFileStreamMemory stream;
    stream.FeedData(empty.data(), uint32_t(empty.size()));
    EXPECT_EQ(stream.GetExpectedSize(), 0u);
    EXPECT_EQ(stream.GetProcessedSize(), 0u);
    stream.Complete();
    EXPECT_EQ(stream.GetError(), "");
    EXPECT_TRUE(stream.GetEntries().empty());
}

// Sizes a container claims cost nothing until data arrives: a stored payload claiming 4 GiB takes its first
// bytes, and a dictionary claimed far beyond the output decodes with one no larger than needed.
TEST(FileStreamTest, ClaimedSizesAllocateNothingAhead)
{
    UncompressedFileStream stored;
    stored.SetExpectedSize(0xFFFFFFF0u);
    const uint8_t bytes[10] = {};
    stored.FeedData(bytes, 10);
    EXPECT_EQ(stored.GetError(), "");
    EXPECT_EQ(stored.GetProcessedSize(), 10u);

    const auto files = WebFileTestFiles({{"CAB-a", 3000}});
    std::vector<uint8_t> payload = FileStreamPayload(files, true);
    payload[4] = 0x60; // a dictionary of 1.5 GiB
    CompressedFileStreamMemory stream;
    stream.FeedData(payload.data(), uint32_t(payload.size()));
    stream.Complete();
    EXPECT_EQ(stream.GetError(), "");
    ASSERT_EQ(stream.GetEntries().size(), 1u);
    EXPECT_TRUE(FileStreamEntryBytes(stream.GetEntries()[0]) == files[0].data);
}

// Data past a stored payload's expected size is an error and is not counted, whether the first buffer or a
// later one runs over: counted but never written, a first buffer left the directory's block null for the
// refresh to read.
TEST(FileStreamTest, StoredDataPastTheExpectedSizeIsAnError)
{
    const std::vector<uint8_t> payload = FileStreamPayload(WebFileTestFiles({{"CAB-a", 300}}), false);
    UncompressedFileStream first;
    first.SetExpectedSize(30);
    first.FeedData(payload.data(), uint32_t(payload.size()));
    EXPECT_EQ(first.GetError(),
              "Invalid Orrin Web File (Processing more than expected, 30 < " + std::to_string(payload.size()) + ").");
    EXPECT_EQ(first.GetProcessedSize(), 0u);
    EXPECT_FALSE(first.RefreshDirectory(true));
    EXPECT_TRUE(first.GetEntries().empty());

    UncompressedFileStream later;
    later.SetExpectedSize(30);
    later.FeedData(payload.data(), 30);
    later.FeedData(payload.data() + 30, 10);
    EXPECT_EQ(later.GetError(), "Invalid Orrin Web File (Processing more than expected, 30 < 40).");
    EXPECT_EQ(later.GetProcessedSize(), 30u);
}

// One 8 MiB dictionary is kept: the first decoder that asks gets it, a second at the same time gets its own,
// and the kept one is free again once its decoder is released.
TEST(FileStreamTest, TwoDecodersWithTheLargeDictionary)
{
    const std::vector<uint8_t> payload =
        FileStreamPayload(WebFileTestFiles({{"CAB-a", 1000}}), true, kLZMACachedDictionarySize);
    ASSERT_FALSE(IsCachedLZMADictionaryInUse());
    auto first = std::make_unique<CompressedFileStreamMemory>();
    auto second = std::make_unique<CompressedFileStreamMemory>();
    first->FeedData(payload.data(), 13);
    ASSERT_TRUE(first->IsDecoderReady());
    EXPECT_TRUE(IsCachedLZMADictionaryInUse());
    second->FeedData(payload.data(), uint32_t(payload.size()));
    ASSERT_EQ(second->GetError(), "");
    second->Complete();
    EXPECT_EQ(second->GetEntries().size(), 1u);
    EXPECT_TRUE(IsCachedLZMADictionaryInUse());
    first->FeedData(payload.data() + 13, uint32_t(payload.size() - 13));
    first->Complete();
    EXPECT_EQ(first->GetEntries().size(), 1u);
    EXPECT_FALSE(IsCachedLZMADictionaryInUse());
}
