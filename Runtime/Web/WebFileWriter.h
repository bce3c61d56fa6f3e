#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes streamed web-file containers: what the data builder packs bundles into, and what tests feed the
// readers with.
struct WebFileWriterFile
{
    std::string name;
    std::vector<uint8_t> data;
};

struct WebFileWriterOptions
{
    bool compressed = true;
    uint32_t streamVersion = 2;
    // Decoded sizes at which the levels are complete; empty: one level, the whole data block, unless
    // noLevels asks for an empty table.
    std::vector<uint32_t> levelEnds;
    bool noLevels = false;
    // 0: every level.
    uint32_t levelsNeeded = 0;
    uint32_t dictionarySize = 1u << 20;
};

// The directory (count, then name, offset and size of each file) followed by the files' bytes.
std::vector<uint8_t> WriteWebFileDataBlock(const std::vector<WebFileWriterFile>& files);
// Empty when the encoder fails.
std::vector<uint8_t> WriteWebFile(const std::vector<WebFileWriterFile>& files, const WebFileWriterOptions& options);
// The CRC a download of the container is checked against.
uint32_t ComputeWebFileCRC(const std::vector<WebFileWriterFile>& files);
// The LZMA payload of a data block: the 5 property bytes, the 8-byte size, then the stream.
std::vector<uint8_t> EncodeWebFileLZMA(const std::vector<uint8_t>& block, uint32_t dictionarySize);
