#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Thread;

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
// file. A missing file gives kDataFileMissing, so callers can tell absence from the rest.
constexpr const char kDataFileMissing[] = "the file is missing";
std::string DataFileKindProblem(const std::string& path);
// Length and CRC-32 of a regular file; empty when read, else the reason (from the system's error).
std::string ComputeDataFileChecksum(const std::string& path, DataFileChecksum& out);
// Empty when the file is there with the length the build wrote (its bytes are not read), else how it differs.
std::string CheckDataFileLength(const std::string& path, const DataFileChecksum& expected);
// Sums the files of the folder named and writes the list there (atomically); false with the reason.
bool WriteDataChecksums(const std::string& folder, const std::vector<std::string>& names, std::string* error);

// Sums the listed files of a data folder on a thread of its own from its making on, so that the start-up's own work
// hides the reading. Files are summed in pieces: one asked for before the thread is done with it has its pieces
// not yet begun summed by the asker, so that a thread kept from a core costs the asker no more than a piece.
class DataFileVerifier
{
public:
    DataFileVerifier(const std::string& folder, const DataChecksumTable& table);
    // Waits for the pieces under way, and starts no other.
    ~DataFileVerifier();
    DataFileVerifier(const DataFileVerifier&) = delete;
    DataFileVerifier& operator=(const DataFileVerifier&) = delete;

    bool IsListed(const std::string& name) const { return m_Table.Find(name) != nullptr; }
    // Empty when the file is what the build wrote or the list does not name it, else how it differs.
    std::string Verify(const std::string& name);
    // Waits for every sum: "'name' is damaged: how it differs" for the first listed file that differs, else empty.
    std::string FindDifferentFile();

private:
    enum class State
    {
        Waiting,
        Summing,
        Done,
    };
    struct Piece
    {
        size_t file = 0;
        uint64_t offset = 0;
        // The last piece reads one byte more, to tell a file grown since the list.
        uint64_t length = 0;
        State state = State::Waiting;
        uint32_t crc = 0;
        uint64_t read = 0;
        std::string problem;
    };
    struct File
    {
        std::string name;
        DataFileChecksum expected;
        size_t firstPiece = 0;
        size_t pieceCount = 0;
    };
    static int32_t SumInTurn(void* verifier);
    // Sums the piece when no one has begun it; the caller holds no lock.
    void SumIfWaiting(size_t piece);
    // The file's verdict from its pieces, all done; the caller holds the lock.
    std::string Judge(const File& file) const;

    std::string m_Folder;
    DataChecksumTable m_Table;
    std::vector<File> m_Files;
    std::map<std::string, size_t> m_FileIndex;
    std::vector<Piece> m_Pieces;
    std::mutex m_Lock;
    std::condition_variable m_Summed;
    bool m_Stopping = false;
    std::unique_ptr<Thread> m_Thread;
};
