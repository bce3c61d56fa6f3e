#pragma once

// A data folder as one fuzz input: for each file of kFiles in order, a 32-bit little-endian length and that
// many bytes; a length past the input's end takes what is left, and files after the input's end are absent.
// The seed script (scripts/fuzz-seeds) writes build/Data in this form. The folder's checksum list is written to
// match the files, so that the readers behind the player's check meet the input's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Serialize/DataChecksums.h"

namespace DataFolderInput
{
inline constexpr const char* kFiles[] = {"mainData", "sharedassets0.assets", "resources.assets",
                                         "orrin default resources", "Resources/orrin_builtin_extra"};

// Replaces the folder's contents with the files the input holds. False when the folder cannot be written.
inline bool Write(const uint8_t* data, size_t size, const std::string& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder + "/Resources", error);
    if (error)
        return false;
    size_t offset = 0;
    std::vector<std::string> written;
    for (const char* name : kFiles)
    {
        if (size - offset < 4)
            break;
        written.push_back(name);
        uint32_t length = 0;
        std::memcpy(&length, data + offset, 4);
        offset += 4;
        const size_t taken = length < size - offset ? length : size - offset;
        std::ofstream file(folder + "/" + name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data + offset), std::streamsize(taken));
        if (!file)
            return false;
        offset += taken;
    }
    return WriteDataChecksums(folder, written, nullptr);
}
} // namespace DataFolderInput
