#pragma once

#include <string>
#include <vector>

#include "Runtime/Files/File.h"
#include "Runtime/Web/CompressedFileStream.h"
#include "Runtime/Web/FileStream.h"

// What both disk-cached streams share: a temporary folder of the cache held by an open "__lock", one entry file
// open at a time, and the move of the folder into the cache once the container is complete.
class FileStreamDiskCacheWriter
{
public:
    FileStreamDiskCacheWriter(const std::string& url, int32_t cacheVersion);
    // Removes the temporary folder unless it was moved into place.
    ~FileStreamDiskCacheWriter();
    FileStreamDiskCacheWriter(const FileStreamDiskCacheWriter&) = delete;
    FileStreamDiskCacheWriter& operator=(const FileStreamDiskCacheWriter&) = delete;

    // False, with the error set, when the cache cannot make room for the size.
    bool ReserveSpace(FileStream& stream, uint32_t size);
    // Reads the directory from the first chunk; its names become file names, so any that could leave the
    // folder or stand for the cache's own files fail the stream.
    bool ReadDirectory(FileStream& stream, const uint8_t* chunk, uint32_t length);
    // Writes the chunk at chunkStart of the data block to the entry files it reaches.
    void Write(FileStream& stream, const uint8_t* chunk, uint32_t chunkStart, uint32_t length);
    void Complete(FileStream& stream);
    void Abort(FileStream& stream);

    const std::string& GetTemporaryFolder() const { return m_TemporaryFolder; }
    uint32_t GetBytesWritten() const { return m_BytesWritten; }

private:
    void RemoveExistingCacheFolder(FileStream& stream, bool& failed);

    File m_DataFile;
    File m_LockFile;
    std::string m_CurrentFileName;
    std::string m_TemporaryFolder;
    std::string m_Url;
    int32_t m_CacheVersion;
    uint32_t m_BytesWritten = 0;
};

// Whether a directory entry's name may be a file of a cache folder.
bool IsValidCacheEntryName(const std::string& name);

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int32_t cacheVersion) : m_Writer(url, cacheVersion) {}

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Complete() override;
    void Abort() override;
    int GetKind() const override { return kFileStreamCompressedDiskCache; }
    void ProcessDecompressedData(uint32_t length) override;

    const FileStreamDiskCacheWriter& GetWriter() const { return m_Writer; }

private:
    FileStreamDiskCacheWriter m_Writer;
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, int32_t cacheVersion) : m_Writer(url, cacheVersion) {}
    ~UncompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Complete() override;
    void Abort() override;
    void FeedData(const uint8_t* bytes, uint32_t length) override;
    int GetKind() const override { return kFileStreamUncompressedDiskCache; }
    bool RefreshDirectory(bool) override { return true; }

    const FileStreamDiskCacheWriter& GetWriter() const { return m_Writer; }

private:
    void WriteToCache(const uint8_t* chunk, uint32_t length);

    FileStreamDiskCacheWriter m_Writer;
    uint8_t* m_Staging = nullptr;
    bool m_DirectoryRead = false;
};
