#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Web/WebFileWriter.h"

// Files of a test container: bytes that differ per file and per position, so a misplaced copy shows.
inline std::vector<WebFileWriterFile> WebFileTestFiles(const std::vector<std::pair<std::string, uint32_t>>& sizes)
{
    std::vector<WebFileWriterFile> files;
    uint32_t seed = 1;
    for (const auto& [name, size] : sizes)
    {
        WebFileWriterFile file{name, std::vector<uint8_t>(size)};
        for (uint32_t i = 0; i < size; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            // Half the bytes repeat, so the encoder has something to find.
            file.data[i] = (i & 64) ? uint8_t(i) : uint8_t(seed >> 16);
        }
        files.push_back(std::move(file));
        ++seed;
    }
    return files;
}

inline WebFileWriterOptions WebFileOptions(bool compressed, std::vector<uint32_t> levelEnds = {},
                                           uint32_t levelsNeeded = 0, uint32_t version = 2, bool noLevels = false)
{
    WebFileWriterOptions options;
    options.compressed = compressed;
    options.levelEnds = std::move(levelEnds);
    options.levelsNeeded = levelsNeeded;
    options.streamVersion = version;
    options.noLevels = noLevels;
    return options;
}

// Where the payload starts: the header size field, as a reader finds it.
inline uint32_t WebFileTestHeaderSize(const std::vector<uint8_t>& container)
{
    size_t at = 0;
    for (int text = 0; text < 3; ++text)
    {
        while (container[at] != 0)
            ++at;
        at += text == 0 ? 5 : 1;
    }
    at += 4;
    return uint32_t(container[at]) << 24 | uint32_t(container[at + 1]) << 16 | uint32_t(container[at + 2]) << 8 |
           container[at + 3];
}
