#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The list the data builder writes beside the data files: each file's length and CRC-32, so that the player can
// tell a file damaged since the build (bytes overwritten, cut short) from one the build wrote, and a file the
// build wrote that has gone from one the data never had.
constexpr const char kDataChecksumsFile[] = "DataChecksums.txt";

struct DataFileChecksum
{
    uint64_t size = 0;
    uint32_t crc = 0;
    bool operator==(const DataFileChecksum& other) const { return size == other.size && crc == other.crc; }
};

class DataChecksumTable
{
public:
    // Names are relative to the data folder, '/' between folders.
    void Set(const std::string& name, const DataFileChecksum& checksum) { m_Files[name] = checksum; }
    const DataFileChecksum* Find(const std::string& name) const;
    bool IsEmpty() const { return m_Files.empty(); }
    const std::map<std::string, DataFileChecksum>& GetFiles() const { return m_Files; }

    // One "crc size name" line a file (the name last: it may hold spaces), after a comment line.
    std::string Format() const;
    // Empty when the text is a well-formed list, else what is wrong with it.
    std::string Parse(const std::string& text);

private:
    std::map<std::string, DataFileChecksum> m_Files;
};

// The reason a data file cannot be read as one (missing, a directory, a device or pipe), empty for a regular
// file. A missing file gives kDataFileMissing (the persistent manager's refusal of a missing file), so callers
// can tell absence from the rest.
constexpr const char kDataFileMissing[] = "the file is missing";
std::string DataFileKindProblem(const std::string& path);
// Length and CRC-32 of a regular file; empty when read, else the reason (from the system's error).
std::string ComputeDataFileChecksum(const std::string& path, DataFileChecksum& out);
// Empty when the file is there with the length the build wrote (its bytes are not read), else how it differs.
std::string CheckDataFileLength(const std::string& path, const DataFileChecksum& expected);
// Sums the files of the folder named and writes the list there (atomically); false with the reason.
bool WriteDataChecksums(const std::string& folder, const std::vector<std::string>& names, std::string* error);
// The part [offset, offset + length) of a regular file, or what of it there is: its CRC-32 and how many bytes were
// read. Empty when read, else the reason.
std::string SumDataFilePiece(const std::string& path, uint64_t offset, uint64_t length, uint32_t& crc, uint64_t& read);
// How a file's length differs from the one the build wrote.
std::string DescribeLengthDifference(uint64_t actual, uint64_t expected);
