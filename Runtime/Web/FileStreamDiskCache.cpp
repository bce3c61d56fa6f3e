/*
 * Unpacks a container straight into files of a temporary cache folder, one per directory entry,
 * then moves the folder into place. Both streams read the directory from the first chunk, reserve
 * cache space and pass chunks to the shared writer, which cuts them along the entries' ranges.
 * Chunks must come in data order without gaps, because an entry file stays open from one chunk to
 * the next. Complete moves the folder only if the stream has no error; otherwise the writer's
 * destructor removes it.
 */
#include "Runtime/Web/FileStreamDiskCache.h"

#include "Platform/Host/HostUserFolders.h"
#include "Platform/System/PlatformFile.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Web/Caching.h"
#include "Runtime/Web/WebFileFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kDiskCacheStagingSize = 0x40000;
} // namespace

bool IsValidCacheEntryName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name == "__info" || name == "__lock")
        return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string
    // would end before it. "sub/a" is refused, "..a" is accepted.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

FileStreamDiskCacheWriter::FileStreamDiskCacheWriter(const std::string& url, int32_t cacheVersion)
    : m_TemporaryFolder(CreateCacheTempFolder()), m_Url(url), m_CacheVersion(cacheVersion)
{
    // The constructor has no stream to report to; ReadDirectory turns the empty folder name into
    // an error.
    if (m_TemporaryFolder.empty())
        return;
    // Held locked for the stream's life, so the clean-up of temporary folders spares this one.
    if (m_LockFile.Open(JoinPath(m_TemporaryFolder, "__lock"), FileModeWrite))
        PlatformFileTryLockExclusive(m_LockFile.GetPlatformStream());
}

FileStreamDiskCacheWriter::~FileStreamDiskCacheWriter()
{
    // After a successful Complete the folder has been renamed, so the old path no longer exists
    // and nothing is deleted.
    if (m_TemporaryFolder.empty() || !DirectoryExists(m_TemporaryFolder))
        return;
    // Both files are closed first, since some platforms refuse to delete open files.
    m_DataFile.Close();
    m_LockFile.Close();
    DeletePathRecursive(m_TemporaryFolder);
}

bool FileStreamDiskCacheWriter::ReserveSpace(FileStream& stream, uint32_t size)
{
    Caching& cache = GetCachingManager().GetCurrentCache();
    // FreeSpace is asked only when the room left is too small: with a maximum of 100, 70 used and
    // a size of 40, 30 < 40 leads to FreeSpace(40), the whole size and not the shortfall.
    if (cache.GetMaximumSize() - cache.GetUsedSize() < int64_t(size) && !cache.FreeSpace(size))
    {
        stream.SetError("Not enough space in cache to write file.");
        return false;
    }
    return true;
}

bool FileStreamDiskCacheWriter::ReadDirectory(FileStream& stream, const uint8_t* chunk, uint32_t length)
{
    if (m_TemporaryFolder.empty())
    {
        stream.SetError("Couldn't write to cache file!");
        return false;
    }
    if (!stream.ReadDirectory(chunk, length, true))
        return false;
    // Every name is checked before any entry file is opened, so one bad name stops the stream
    // before it writes.
    for (const FileStreamEntry& entry : stream.GetEntries())
    {
        if (!IsValidCacheEntryName(entry.name))
        {
            stream.SetError("Invalid Orrin Web File (A file name can't be stored in the cache).");
            return false;
        }
    }
    return true;
}

void FileStreamDiskCacheWriter::Write(FileStream& stream, const uint8_t* chunk, uint32_t chunkStart, uint32_t length)
{
    const std::vector<FileStreamEntry>& entries = stream.GetEntries();
    const uint64_t chunkEnd = uint64_t(chunkStart) + length;
    // The entries the chunk reaches, in data order: the directory may list them in any order, and taken by
    // their start, each is finished before the next one opens. A file opens with its first byte, an empty
    // one when the data reaches its place.
    std::vector<const FileStreamEntry*> reached;
    for (const FileStreamEntry& entry : entries)
    {
        const bool empty = entry.start == entry.end;
        // Both ends count for an empty file, because one at the very end of the data has no later
        // chunk to start at it. One on a boundary between chunks is reached twice and simply made
        // again.
        if (empty ? (entry.start >= chunkStart && entry.start <= chunkEnd)
                  : (entry.start < chunkEnd && entry.end > chunkStart))
            reached.push_back(&entry);
    }
    std::stable_sort(reached.begin(), reached.end(),
                     [](const FileStreamEntry* a, const FileStreamEntry* b) { return a->start < b->start; });
    for (const FileStreamEntry* entry : reached)
    {
        if (entry->start == entry->end)
        {
            // Empty files may sit inside another's range: made on their own, beside the open one.
            File empty;
            if (!empty.Open(JoinPath(m_TemporaryFolder, entry->name), FileModeWrite))
                stream.SetError("Couldn't write to cache file!");
            empty.Close();
            continue;
        }
        if (entry->name != m_CurrentFileName)
        {
            if (m_DataFile.IsOpen())
            {
                // Only overlapping entries get here, and the directory refuses those.
                stream.SetError("Couldn't write to cache file!");
                return;
            }
            if (!m_DataFile.Open(JoinPath(m_TemporaryFolder, entry->name), FileModeWrite))
            {
                stream.SetError("Couldn't write to cache file!");
                continue;
            }
            m_CurrentFileName = entry->name;
        }
        const uint32_t size = entry->end - entry->start;
        // For an entry [100, 400), a chunk [0, 250) gives fileOffset 0, chunkOffset 100 and count
        // min(150, 300) = 150. The next chunk [250, 500) gives fileOffset 150, chunkOffset 0 and
        // count min(250, 150) = 150, which reaches the size of 300 and closes the file.
        const uint32_t fileOffset = chunkStart > entry->start ? chunkStart - entry->start : 0;
        const uint32_t chunkOffset = entry->start > chunkStart ? entry->start - chunkStart : 0;
        const uint32_t count = std::min(length - std::min(length, chunkOffset), size - std::min(size, fileOffset));
        if (count > 0)
        {
            m_DataFile.WriteAt(int32_t(fileOffset), chunk + chunkOffset, int32_t(count));
            m_BytesWritten += count;
        }
        if (fileOffset + count == size)
        {
            m_DataFile.Close();
            m_CurrentFileName.clear();
        }
    }
}

// A folder that does not exist is no failure; failed is set only when an existing one cannot be
// deleted.
void FileStreamDiskCacheWriter::RemoveExistingCacheFolder(FileStream& stream, bool& failed)
{
    Caching& cache = GetCachingManager().GetCurrentCache();
    const std::string folder = GetCachePath(cache, GetCacheFolderName(m_Url, m_CacheVersion), false);
    failed = false;
    if (!folder.empty() && DirectoryExists(folder) && !DeletePathRecursive(folder))
    {
        stream.SetError("Couldn't remove existing cached file.");
        failed = true;
    }
}

void FileStreamDiskCacheWriter::Complete(FileStream& stream)
{
    if (stream.HasError())
        return;
    Caching& cache = GetCachingManager().GetCurrentCache();
    GetCachePath(cache, "", true);
    std::vector<std::string> names;
    for (const FileStreamEntry& entry : stream.GetEntries())
        names.push_back(entry.name);
    // Written into the temporary folder before the move, so that the info file arrives in the
    // cache together with the entry files.
    const int32_t infoSize = WriteBundleInfoFileNow(m_TemporaryFolder, names);
    if (infoSize == 0)
    {
        stream.SetError("Couldn't write cache header file.");
        return;
    }
    m_BytesWritten += uint32_t(infoSize);
    bool failed = false;
    // The old folder must go before the rename, as both use the same name for this URL and
    // version.
    RemoveExistingCacheFolder(stream, failed);
    if (failed)
        return;
    const std::string folder = GetCachePath(cache, GetCacheFolderName(m_Url, m_CacheVersion), false);
    // The lock is closed and deleted before the move, so that it does not travel into the cache.
    m_LockFile.Close();
    DeletePathRecursive(JoinPath(m_TemporaryFolder, "__lock"));
    if (folder.empty() || !RenamePath(m_TemporaryFolder, folder))
    {
        stream.SetError("Couldn't move cache data into place.");
        return;
    }
    for (const std::string& name : names)
        ExcludeFromBackup(JoinPath(folder, name));
    // A run's output names no absolute path: the folder is given from the cache root's own name on.
    const std::string root = GetCachingRootPath();
    // With root "/data/Cache", a folder "/data/Cache/ab" is shown as "Cache/ab"; one outside the
    // root is shown in full.
    const std::string shown = folder.compare(0, root.size(), root) == 0
                                  ? GetPathLeaf(root) + folder.substr(root.size())
                                  : folder;
    LogPrintf("%s cached to %s\n", m_Url.c_str(), shown.c_str());
    cache.RegisterEntry(folder, int32_t(m_BytesWritten));
}

// Deletes what the cache already holds for this URL and version; the temporary folder is left to
// the destructor.
void FileStreamDiskCacheWriter::Abort(FileStream& stream)
{
    bool failed = false;
    RemoveExistingCacheFolder(stream, failed);
}

// Lists each file at once, arrived or not, because Write needs the whole directory from the first
// chunk on. The null table means the bytes are not in memory, and CheckCRC skips such entries.
void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    m_Entries.push_back({name, end, nullptr, start});
}

void CompressedFileStreamDiskCache::Complete()
{
    m_Writer.Complete(*this);
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::Abort()
{
    m_Writer.Abort(*this);
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::ProcessDecompressedData(uint32_t length)
{
    // Taken as the place of this chunk in the data block, so it must not yet include length.
    const uint32_t decoded = GetProcessedSize();
    if (decoded == 0)
    {
        if (!m_Writer.ReserveSpace(*this, GetExpectedSize()))
            return;
        // The directory must lie within the first decoded chunk.
        if (!m_Writer.ReadDirectory(*this, m_OutputBuffer, length))
            return;
    }
    // Bytes past the expected size are dropped: with 1000 expected and 900 decoded, a chunk of 256
    // is cut to 100.
    length = std::min(length, GetExpectedSize() - decoded);
    m_Writer.Write(*this, m_OutputBuffer, decoded, length);
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache()
{
    ORRIN_FREE(kMemFile, m_Staging);
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    m_Entries.push_back({name, end, nullptr, start});
}

void UncompressedFileStreamDiskCache::Complete()
{
    m_Writer.Complete(*this);
}

void UncompressedFileStreamDiskCache::Abort()
{
    m_Writer.Abort(*this);
}

void UncompressedFileStreamDiskCache::FeedData(const uint8_t* bytes, uint32_t length)
{
    if (HasError())
        return;
    if (m_Staging == nullptr)
    {
        m_Staging = static_cast<uint8_t*>(ORRIN_MALLOC_NULL(kMemFile, kDiskCacheStagingSize));
        if (m_Staging == nullptr)
        {
            SetError("Invalid Orrin Web File (Out of memory for the data block).");
            return;
        }
    }
    uint32_t received = GetProcessedSize();
    if (received > m_ExpectedSize || length == 0)
        return;
    while (length > 0 && !HasError())
    {
        // A call with 600000 bytes is staged as runs of 262144, 262144 and 75712.
        const uint32_t run = std::min(length, kDiskCacheStagingSize);
        std::memcpy(m_Staging, bytes, run);
        WriteToCache(m_Staging, run);
        // The count moves on only after WriteToCache, which reads it as the start of the run. It
        // stops at UINT32_MAX, since a wrapped value would look like an earlier position.
        received = uint32_t(std::min<uint64_t>(uint64_t(received) + run, UINT32_MAX));
        m_ReceivedSize.store(received, std::memory_order_release);
        bytes += run;
        length -= run;
    }
}

void UncompressedFileStreamDiskCache::WriteToCache(const uint8_t* chunk, uint32_t length)
{
    const uint32_t received = GetProcessedSize();
    if (!m_DirectoryRead)
    {
        // Only the first chunk starts with the directory; one that does not fit it fails the stream, which
        // the web stream then decodes into memory.
        if (received != 0 || !m_Writer.ReadDirectory(*this, chunk, length))
        {
            // If ReadDirectory already set a more exact error, that one stays, because SetError
            // keeps the first.
            SetError(kWebFileDirectoryError);
            return;
        }
        if (!m_Writer.ReserveSpace(*this, m_ExpectedSize))
            return;
        m_DirectoryRead = true;
    }
    // Keeps the subtraction below from wrapping.
    if (received >= m_ExpectedSize)
        return;
    m_Writer.Write(*this, chunk, received, std::min(length, m_ExpectedSize - received));
}
