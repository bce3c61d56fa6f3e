#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

// The disk cache of downloaded asset bundles: one folder per URL and version below the shared cache folder,
// each holding the container's files and an "__info" file naming them with their last use. Downloads write
// into temporary folders of their own and move them into place when complete.

struct CacheEntry
{
    std::string path;
    int32_t size = 0;
    int32_t version = 0;
    int32_t lastUse = 0;
};

struct CacheEntryLastUseOrder
{
    bool operator()(const CacheEntry& a, const CacheEntry& b) const { return a.lastUse < b.lastUse; }
};

class Caching
{
public:
    Caching() = default;
    Caching(const Caching&) = delete;
    Caching& operator=(const Caching&) = delete;
    // Asks a running scan to stop and joins it.
    ~Caching();

    // Always true; with startScan the index is built on a thread of its own, else it is ready (and empty) at once.
    bool Open(const std::string& folder, bool startScan);
    void RegisterEntry(const std::string& path, int32_t size);
    // Moves an indexed folder to the most recently used end; an unknown path changes nothing.
    void TouchEntry(const std::string& path, int32_t time);
    // Deletes least recently used folders that are not in use until the bytes fit; false when they cannot.
    bool FreeSpace(uint32_t bytes);
    void WriteInfoFile(bool updateExpiration);
    static bool ReadInfoFile(const std::string& path, int32_t* expiration, int32_t* oldest);

    const std::string& GetFolder() const { return m_Folder; }
    // Read without the lock by the disk-cached streams.
    int64_t GetUsedSize() const { return m_UsedSize.load(std::memory_order_acquire); }
    int64_t GetMaximumSize() const { return m_MaximumSize; }
    void SetMaximumSize(int64_t size) { m_MaximumSize = size; }
    int32_t GetExpirationTime() const { return m_ExpirationTime; }
    bool IsIndexReady() const { return m_IndexReady.load(std::memory_order_acquire); }
    // Waits for the scan; for tests and for callers that must see the whole index.
    void WaitForIndex();
    // A copy of the index, least recently used first.
    std::vector<CacheEntry> GetEntries();

private:
    static int32_t ScanThreadMain(void* userData);
    void Scan();

    std::string m_Folder;
    int32_t m_ExpirationTime = 2147483647;
    std::atomic<int64_t> m_UsedSize{0};
    int64_t m_MaximumSize = 0;
    int32_t m_ExpirationDelay = 12960000;
    Thread m_ScanThread;
    Mutex m_Lock;
    std::atomic<bool> m_IndexReady{true};
    std::multiset<CacheEntry, CacheEntryLastUseOrder> m_Index;
};

// Owns the one cache of the process, the shared cache "Shared" without a size limit.
class CachingManager
{
public:
    void Initialize();
    void CreateCache(const std::string& folder, int64_t maximumSize);
    Caching& GetCurrentCache() { return *m_Current; }
    bool IsReady() const { return m_Ready; }

private:
    std::unique_ptr<Caching> m_Current;
    bool m_Ready = false;
};

// Created and initialised on the first call, which comes from the main thread.
CachingManager& GetCachingManager();
// For tests: the next GetCachingManager starts over (the current cache is destroyed).
void ResetCachingManager();

// Where the cache lives: "OrrinCache" in the user's Library folder (kept, unlike the cache folder, but out of
// backups), or in the folder given here (tests; empty returns to the user's). The clock gives seconds since 1970; tests give their own.
void SetCachingBaseFolder(const std::string& folder);
void SetCachingClock(std::function<int32_t()> clock);
int32_t GetCachingTime();

std::string GetCachingRootPath();
// Root joined with the relative path; with create the folders are made, and a failure gives the empty path.
std::string GetCachingPath(const std::string& relative, bool create);
std::string GetCachePath(const Caching& cache, const std::string& name, bool create);
// The bundle folder's name: the SHA-1 of the whole URL without its query, with "@version" when not 0.
std::string GetCacheFolderName(const std::string& url, int32_t version);
int32_t GetFolderSize(const std::string& path);
std::string ComputeSHA1HexString(const void* bytes, size_t length);

bool ReadBundleInfoFile(const std::string& folder, int32_t* time, std::vector<std::string>* names);
// The bytes written, 0 on failure.
int32_t WriteBundleInfoFile(const std::string& folder, const std::vector<std::string>& names, int32_t time);
int32_t WriteBundleInfoFileNow(const std::string& folder, const std::vector<std::string>& names);

// A new folder below root/"Temp", empty on failure.
std::string CreateCacheTempFolder();
// Deletes every temporary folder that no download holds ("__lock" present and locked).
void CleanCacheTempFolders();
bool CreateDirectoryRecursive(const std::string& path);
