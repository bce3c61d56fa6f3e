#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Serialize/DataChecksums.h"

class Thread;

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
