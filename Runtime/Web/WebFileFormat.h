#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The parsed header of a streamed web-file container ("OrrinWeb": LZMA payload, "OrrinRaw": stored).
struct WebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string firstText;
    std::string secondText;
    uint32_t unnamedValue = 0;
    uint32_t headerSize = 0;
    // 0 for version 1, which does not carry it.
    uint32_t completeSize = 0;
    uint32_t levelsNeeded = 0;
    // Per level: a stored value, then the decoded payload size at which the level is complete.
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    bool compressed = false;
    bool complete = false;
};

enum WebStreamHeaderResult
{
    kWebStreamHeaderParsed = 0,
    kWebStreamHeaderIncomplete = 1,
    kWebStreamHeaderInvalid = 2,
};

// The size of a download buffer: the header must arrive within the first one.
constexpr uint32_t kWebStreamBufferSize = 0x20000;
// The data block of a memory stream lives in blocks of this size; the directory must fit in the first.
constexpr uint32_t kFileStreamBlockSize = 102400;
constexpr uint32_t kLZMAHeaderSize = 13;

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
// False, with nothing changed, when the value or its NUL does not lie before end.
bool ReadBigEndianUInt32(const uint8_t*& cursor, const uint8_t* end, uint32_t& value);
bool ReadNulTerminatedString(const uint8_t*& cursor, const uint8_t* end, std::string& text);

uint32_t CRC32Begin();
uint32_t CRC32Update(uint32_t crc, const uint8_t* bytes, size_t length);
uint32_t CRC32Finish(uint32_t crc);

extern const char* const kWebFileParseHeaderError;
extern const char* const kWebFileDirectoryError;
extern const char* const kWebFileDecompressionError;
extern const char* const kWebFileBadLengthError;
