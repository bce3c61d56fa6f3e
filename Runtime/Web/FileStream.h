#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"

// One file of a container: the range [start, end) of the data block. Memory streams point every entry at their
// block table (blocks of kFileStreamBlockSize bytes); disk-cached streams leave it null.
struct FileStreamEntry
{
    std::string name;
    uint32_t end = 0;
    uint8_t** blocks = nullptr;
    uint32_t start = 0;
};

enum FileStreamKind
{
    kFileStreamCompressedMemory = 0,
    kFileStreamCompressedDiskCache = 1,
    kFileStreamUncompressedMemory = 2,
    kFileStreamUncompressedDiskCache = 3,
};

// Receives the payload of one container chunk by chunk on a decode thread and lists its files as they become
// whole. Errors are kept as text (empty: none); the first one stops the stream.
class FileStream
{
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    virtual ~FileStream() = default;

    // Lists the file when its bytes are all here.
    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    // After the last chunk: the directory read strictly and the CRC checked.
    virtual void Complete() = 0;
    virtual void Abort() = 0;
    virtual void FeedData(const uint8_t* bytes, uint32_t length) = 0;
    virtual int GetKind() const = 0;
    virtual uint32_t GetExpectedSize() const = 0;
    virtual uint32_t GetProcessedSize() const = 0;
    // Memory streams read the directory again from their first block; lenient leaves no error for a directory
    // that has not fully arrived. Disk-cached streams have nothing to refresh.
    virtual bool RefreshDirectory(bool lenient)
    {
        (void)lenient;
        return true;
    }

    // Rebuilds the list from the directory at begin. Only a strict read sets the error text; it also refuses
    // files that end past the expected size.
    bool ReadDirectory(const uint8_t* begin, uint32_t length, bool strict = false);
    void CheckCRC();

    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    const std::string& GetError() const { return m_Error; }
    bool HasError() const { return !m_Error.empty(); }
    void SetError(const std::string& error);

    // Readers hold the mutex while the decode thread may still rebuild the list.
    Mutex& GetDirectoryMutex() { return m_DirectoryMutex; }
    const std::vector<FileStreamEntry>& GetEntries() const { return m_Entries; }

protected:
    std::vector<FileStreamEntry> m_Entries;
    Mutex m_DirectoryMutex;
    std::string m_Error;
    uint32_t m_ExpectedCRC = 0;
};

// A data block held in memory, in blocks of kFileStreamBlockSize bytes. The table is sized for the expected
// size at once; each block is allocated when data first reaches it, so a size a container claims costs memory
// only as its data arrives.
class FileStreamBlocks
{
public:
    FileStreamBlocks() = default;
    FileStreamBlocks(const FileStreamBlocks&) = delete;
    FileStreamBlocks& operator=(const FileStreamBlocks&) = delete;
    ~FileStreamBlocks() { Free(); }

    // A table of size / block size + 1 blocks; false when memory runs out.
    bool Allocate(uint32_t size);
    void Free();
    bool IsAllocated() const { return m_Blocks != nullptr; }
    uint8_t** GetTable() const { return m_Blocks; }
    uint32_t GetCount() const { return m_Count; }
    // False, with what fitted written, when a block cannot be allocated.
    bool Write(uint32_t position, const uint8_t* bytes, uint32_t length);

private:
    uint8_t** m_Blocks = nullptr;
    uint32_t m_Count = 0;
};

// The stored payload of an "OrrinRaw" container, kept in memory.
class UncompressedFileStream : public FileStream
{
public:
    ~UncompressedFileStream() override = default;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Complete() override;
    void Abort() override {}
    void FeedData(const uint8_t* bytes, uint32_t length) override;
    int GetKind() const override { return kFileStreamUncompressedMemory; }
    uint32_t GetExpectedSize() const override { return m_ExpectedSize; }
    uint32_t GetProcessedSize() const override { return m_ReceivedSize.load(std::memory_order_acquire); }
    bool RefreshDirectory(bool lenient) override;

    void SetExpectedSize(uint32_t size) { m_ExpectedSize = size; }

protected:
    uint32_t m_ExpectedSize = 0;
    std::atomic<uint32_t> m_ReceivedSize{0};
    FileStreamBlocks m_Blocks;
};

// Reads the directory from the first block of a memory stream, as its RefreshDirectory does.
bool RefreshMemoryDirectory(FileStream& stream, const FileStreamBlocks& blocks, uint32_t processedSize, bool lenient);
