#include "Runtime/Web/WebFileFormat.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Tests/Runtime/Web/WebFileTestSupport.h"

namespace
{
std::vector<uint8_t> WebFileFormatHeader(uint32_t version, uint32_t levelsNeeded, uint32_t levelCount)
{
    WebFileWriterOptions options;
    options.compressed = false;
    options.streamVersion = version;
    for (uint32_t i = 0; i < levelCount; ++i)
        options.levelEnds.push_back(10 * (i + 1));
    options.levelsNeeded = levelsNeeded;
    options.noLevels = levelCount == 0;
    std::vector<uint8_t> container = WriteWebFile({}, options);
    container.resize(WebFileTestHeaderSize(container));
    if (levelsNeeded == 0)
    {
        // The writer takes 0 for "every level": write it in place.
        const size_t at = container.size() - 8 * levelCount - (version >= 2 ? 4 : 0) - (version >= 3 ? 4 : 0) - 8;
        std::memset(&container[at], 0, 4);
    }
    return container;
}

int ParseWebFileFormatPrefix(const std::vector<uint8_t>& bytes, size_t length, WebStreamHeader& header)
{
    return ParseWebStreamHeader(header, bytes.data(), bytes.data() + length);
}
} // namespace

// Every prefix of a header short of its last byte asks for more, whatever the version: the version decides how
// many bytes follow the level table (none for 1, the complete size for 2, and a reserved word for 3).
TEST(WebFileFormatTest, PrefixesAreIncompleteUntilTheLastField)
{
    for (uint32_t version : {1u, 2u, 3u})
    {
        const std::vector<uint8_t> header = WebFileFormatHeader(version, 1, 2);
        for (size_t length = 0; length < header.size(); ++length)
        {
            WebStreamHeader parsed;
            ASSERT_EQ(ParseWebFileFormatPrefix(header, length, parsed), kWebStreamHeaderIncomplete)
                << "version " << version << " length " << length;
        }
        WebStreamHeader parsed;
        ASSERT_EQ(ParseWebFileFormatPrefix(header, header.size(), parsed), kWebStreamHeaderParsed);
        EXPECT_TRUE(parsed.complete);
        EXPECT_FALSE(parsed.compressed);
        EXPECT_EQ(parsed.streamVersion, version);
        EXPECT_EQ(parsed.firstText, "3.x.x");
        EXPECT_EQ(parsed.secondText, "4.0.0");
        EXPECT_EQ(parsed.headerSize, header.size());
        EXPECT_EQ(parsed.completeSize, version == 1 ? 0u : header.size() + 4);
        ASSERT_EQ(parsed.levels.size(), 2u);
        EXPECT_EQ(parsed.levels[1].second, 20u);
    }
}

// The results that decide whether a download becomes a container, in the order the tests are made.
TEST(WebFileFormatTest, SignaturesAndLevelCounts)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
    };
    const std::vector<uint8_t> valid = WebFileFormatHeader(2, 2, 2);
    std::vector<uint8_t> tooManyNeeded = WebFileFormatHeader(2, 3, 2);
    std::vector<uint8_t> noneNeeded = WebFileFormatHeader(2, 0, 2);
    std::vector<uint8_t> cutSignature(valid.begin(), valid.begin() + 5);
    std::vector<uint8_t> otherSignature = {'<', 'h', 't', 'm', 'l', 0, 1, 2, 3, 4};
    std::vector<uint8_t> notAll(tooManyNeeded.begin(), tooManyNeeded.end() - 1);
    const Case cases[] = {
        {"a signature without its NUL yet", cutSignature, kWebStreamHeaderIncomplete},
        {"another text before a NUL", otherSignature, kWebStreamHeaderInvalid},
        {"more levels needed than listed", tooManyNeeded, kWebStreamHeaderInvalid},
        {"as many needed as listed", valid, kWebStreamHeaderParsed},
        {"none needed", noneNeeded, kWebStreamHeaderParsed},
        {"the level test waits for the whole header", notAll, kWebStreamHeaderIncomplete},
    };
    for (const Case& c : cases)
    {
        WebStreamHeader parsed;
        EXPECT_EQ(ParseWebFileFormatPrefix(c.bytes, c.bytes.size(), parsed), c.result) << c.what;
    }
}

// A level count the received bytes cannot hold is not used to size the table.
TEST(WebFileFormatTest, HugeLevelCountIsNotAllocated)
{
    std::vector<uint8_t> header = WebFileFormatHeader(1, 0, 0);
    const size_t countAt = header.size() - 4;
    header[countAt] = 0xFF;
    header[countAt + 1] = 0xFF;
    header[countAt + 2] = 0xFF;
    header[countAt + 3] = 0xFF;
    WebStreamHeader parsed;
    EXPECT_EQ(ParseWebFileFormatPrefix(header, header.size(), parsed), kWebStreamHeaderIncomplete);
    EXPECT_TRUE(parsed.levels.empty());
}

// The checksum is the standard one (zlib's and PNG's), and empty runs change nothing.
TEST(WebFileFormatTest, CRC32IsTheStandardOne)
{
    const char* text = "123456789";
    uint32_t crc = CRC32Begin();
    crc = CRC32Update(crc, reinterpret_cast<const uint8_t*>(text), 4);
    crc = CRC32Update(crc, nullptr, 0);
    crc = CRC32Update(crc, reinterpret_cast<const uint8_t*>(text) + 4, 5);
    EXPECT_EQ(CRC32Finish(crc), 0xCBF43926u);
    EXPECT_EQ(ComputeWebFileCRC(WebFileTestFiles({{"a", 0}, {"b", 9}})),
              ComputeWebFileCRC(WebFileTestFiles({{"a", 0}, {"b", 9}, {"c", 0}})));
}
