#include "Runtime/Web/WebFileFormat.h"

#include <cstring>
#include <mutex>

const char* const kWebFileParseHeaderError = "Invalid Orrin Web File (Can't parse header).";
const char* const kWebFileDirectoryError = "Invalid Orrin Web File (Can't read Directory).";
const char* const kWebFileDecompressionError = "Invalid Orrin Web File (Decompression Failure).";
const char* const kWebFileBadLengthError = "Bad file length.";

bool ReadBigEndianUInt32(const uint8_t*& cursor, const uint8_t* end, uint32_t& value)
{
    if (end - cursor < 4)
        return false;
    value = uint32_t(cursor[0]) << 24 | uint32_t(cursor[1]) << 16 | uint32_t(cursor[2]) << 8 | uint32_t(cursor[3]);
    cursor += 4;
    return true;
}

bool ReadNulTerminatedString(const uint8_t*& cursor, const uint8_t* end, std::string& text)
{
    if (cursor >= end)
        return false;
    const void* nul = std::memchr(cursor, 0, size_t(end - cursor));
    if (nul == nullptr)
        return false;
    const uint8_t* stop = static_cast<const uint8_t*>(nul);
    text.assign(reinterpret_cast<const char*>(cursor), size_t(stop - cursor));
    cursor = stop + 1;
    return true;
}

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    const uint8_t* cursor = begin;
    std::string signature;
    if (!ReadNulTerminatedString(cursor, end, signature))
        return kWebStreamHeaderIncomplete;
    if (signature != "OrrinWeb" && signature != "OrrinRaw")
        return kWebStreamHeaderInvalid;
    header.compressed = signature == "OrrinWeb";
    if (!ReadBigEndianUInt32(cursor, end, header.streamVersion) ||
        !ReadNulTerminatedString(cursor, end, header.firstText) ||
        !ReadNulTerminatedString(cursor, end, header.secondText) ||
        !ReadBigEndianUInt32(cursor, end, header.unnamedValue) || !ReadBigEndianUInt32(cursor, end, header.headerSize))
        return kWebStreamHeaderIncomplete;
    // Until the whole header is here nothing is judged: the level test below comes after this one.
    if (header.headerSize > uint64_t(end - begin))
        return kWebStreamHeaderIncomplete;
    uint32_t levelCount = 0;
    if (!ReadBigEndianUInt32(cursor, end, header.levelsNeeded) || !ReadBigEndianUInt32(cursor, end, levelCount))
        return kWebStreamHeaderIncomplete;
    if (header.levelsNeeded > levelCount)
        return kWebStreamHeaderInvalid;
    // Each level takes 8 bytes: a count the bytes cannot hold is refused before the table is sized by it.
    if (uint64_t(levelCount) * 8 > uint64_t(end - cursor))
        return kWebStreamHeaderIncomplete;
    header.levels.resize(levelCount);
    for (auto& level : header.levels)
    {
        if (!ReadBigEndianUInt32(cursor, end, level.first) || !ReadBigEndianUInt32(cursor, end, level.second))
            return kWebStreamHeaderIncomplete;
    }
    header.completeSize = 0;
    if (header.streamVersion >= 2)
    {
        if (!ReadBigEndianUInt32(cursor, end, header.completeSize))
            return kWebStreamHeaderIncomplete;
        uint32_t reserved = 0;
        if (header.streamVersion >= 3 && !ReadBigEndianUInt32(cursor, end, reserved))
            return kWebStreamHeaderIncomplete;
    }
    header.complete = true;
    return kWebStreamHeaderParsed;
}

namespace
{
uint32_t s_CRC32Table[256];
std::once_flag s_CRC32TableOnce;

void BuildCRC32Table()
{
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        s_CRC32Table[i] = value;
    }
}
} // namespace

uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}

uint32_t CRC32Update(uint32_t crc, const uint8_t* bytes, size_t length)
{
    std::call_once(s_CRC32TableOnce, &BuildCRC32Table);
    for (size_t i = 0; i < length; ++i)
        crc = s_CRC32Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32Finish(uint32_t crc)
{
    return ~crc;
}
