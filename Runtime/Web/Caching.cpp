/*
 * Turns a URL and version into a folder on disk, reads and writes the small text files that record
 * last use, and keeps the index from which old folders are evicted. The manager opens a cache up
 * to twice: first to renew the cache's own "__info", then to start a thread that walks the folder,
 * deletes expired entries and indexes the rest. Index and used size change under the cache's lock,
 * which the scan thread and the callers share. The base folder and the clock have no lock, so they
 * must be set before a scan starts.
 */
#include "Runtime/Web/Caching.h"

#include "Platform/Host/HostUserFolders.h"
#include "Platform/System/PlatformDigest.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/GUID.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Utilities/WordUtilities.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace
{
constexpr int64_t kSharedCacheMaximumSize = INT64_MAX;

std::string s_CachingBaseFolder;
std::function<int32_t()> s_CachingClock;
CachingManager* s_CachingManager = nullptr;

// Written whole, quietly and with retries: another process may hold the file a moment.
bool WriteCacheInfoText(const std::string& path, const std::string& text)
{
    File file;
    if (!file.Open(path, FileModeWrite, QuietOpen | RetryOpen))
        return false;
    const bool written = file.Write(text.data(), int32_t(text.size()));
    file.Close();
    if (written)
        ExcludeFromBackup(path);
    return written;
}

// False for a missing file as for an unreadable one; lines is then left as it was.
bool ReadCacheInfoLines(const std::string& path, std::vector<std::string>& lines)
{
    if (!FileExists(path))
        return false;
    std::string text;
    if (!ReadFileToString(text, path))
        return false;
    lines = SplitString(text, '\n');
    return true;
}

// Takes the number after the last '@' of the folder's own name: "abc@12" gives 12, "abc" gives 0.
// An '@' higher up in the path does not count.
int32_t CacheFolderVersion(const std::string& path)
{
    const std::string leaf = GetPathLeaf(path);
    const size_t at = leaf.rfind('@');
    return at == std::string::npos ? 0 : StringToInt(std::string_view(leaf).substr(at + 1));
}
} // namespace

void SetCachingBaseFolder(const std::string& folder)
{
    s_CachingBaseFolder = folder;
}

void SetCachingClock(std::function<int32_t()> clock)
{
    s_CachingClock = std::move(clock);
}

int32_t GetCachingTime()
{
    return s_CachingClock ? s_CachingClock() : int32_t(std::time(nullptr));
}

// Empty when there is neither a set folder nor a Library path. GetCachingPath passes that on, so
// callers must test for the empty path before building on it.
std::string GetCachingRootPath()
{
    const std::string base = s_CachingBaseFolder.empty() ? GetUserLibraryPath() : s_CachingBaseFolder;
    return base.empty() ? std::string() : JoinPath(base, "OrrinCache");
}

std::string GetCachingPath(const std::string& relative, bool create)
{
    const std::string root = GetCachingRootPath();
    if (root.empty())
        return std::string();
    if (relative.empty() && !create)
        return root;
    const std::string full = relative.empty() ? root : JoinPath(root, relative);
    if (!create)
        return full;
    return CreateDirectoryRecursive(full) ? full : std::string();
}

std::string GetCachePath(const Caching& cache, const std::string& name, bool create)
{
    return GetCachingPath(name.empty() ? cache.GetFolder() : JoinPath(cache.GetFolder(), name), create);
}

std::string ComputeSHA1HexString(const void* bytes, size_t length)
{
    uint8_t digest[20] = {};
    PlatformComputeDigest(PlatformDigestKind::SHA1, bytes, length, digest, sizeof(digest));
    return BytesToHexString(digest, sizeof(digest));
}

std::string GetCacheFolderName(const std::string& url, int32_t version)
{
    // The whole URL, so two hosts serving the same file name keep apart; the query is dropped, so a token
    // in it does not make every request a new folder.
    std::string key = url.substr(0, url.find('?'));
    // For "a/b?t=1" and version 3 the hashed text is "a/b@3"; for version 0 it is "a/b". A change
    // to this text would leave the folders already on disk unfindable.
    if (version != 0)
        key += "@" + std::to_string(version);
    return ComputeSHA1HexString(key.data(), key.size());
}

int32_t GetFolderSize(const std::string& path)
{
    if (!DirectoryExists(path))
        return 0;
    std::set<std::string> entries;
    ListDirectory(path, entries);
    int64_t size = 0;
    for (const std::string& entry : entries)
        size += DirectoryExists(entry) ? GetFolderSize(entry) : GetFileLength(entry);
    return int32_t(size);
}

bool CreateDirectoryRecursive(const std::string& path)
{
    const std::string parent = GetPathDirectory(path);
    if (!parent.empty() && DirectoryExists(parent))
    {
        if (DirectoryExists(path))
            return true;
        if (FileExists(path))
            return false;
        return MakeDirectory(path);
    }
    // The climb ends at a path that is its own parent or has none; without this the recursion
    // would not stop.
    if (parent.empty() || parent == path)
        return false;
    // For a/b/c with only a present, the first call makes a/b; the second then finds the parent in
    // place and makes c.
    return CreateDirectoryRecursive(parent) && CreateDirectoryRecursive(path);
}

// The lines are a negative number, the last use, the count of names and the names. The time is
// handed out before the rest is checked, so it can be set even when the result is false;
// RegisterEntry ignores the result and looks at the time alone.
bool ReadBundleInfoFile(const std::string& folder, int32_t* time, std::vector<std::string>* names)
{
    std::vector<std::string> lines;
    if (!ReadCacheInfoLines(JoinPath(folder, "__info"), lines))
        return false;
    if (lines.empty() || StringToInt(lines[0]) >= 0 || lines.size() == 1)
        return false;
    if (time != nullptr)
        *time = StringToInt(lines[1]);
    if (lines.size() == 2)
        return false;
    // Without a list to fill, the count is not compared with the names present.
    if (names == nullptr)
        return true;
    const int32_t count = StringToInt(lines[2]);
    // The list is sized by the names the file holds, not by the count it claims.
    const size_t listed = lines.size() - 3;
    names->assign(std::min(size_t(count > 0 ? count : 0), listed), std::string());
    if (lines.size() < 4)
        return false;
    if (count < 1)
        return true;
    for (size_t i = 0; i < names->size(); ++i)
        (*names)[i] = lines[i + 3];
    // A count of 5 with 2 lines after it fills 2 names and answers false, so a file cut short is
    // noticed.
    return size_t(count) <= listed;
}

// A name must not contain a line break, since it would be read back as two names.
int32_t WriteBundleInfoFile(const std::string& folder, const std::vector<std::string>& names, int32_t time)
{
    std::string text = "-1\n" + std::to_string(time) + "\n" + std::to_string(names.size()) + "\n";
    for (const std::string& name : names)
        text += name + "\n";
    return WriteCacheInfoText(JoinPath(folder, "__info"), text) ? int32_t(text.size()) : 0;
}

int32_t WriteBundleInfoFileNow(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteBundleInfoFile(folder, names, GetCachingTime());
}

std::string CreateCacheTempFolder()
{
    return GetCachingPath(JoinPath("Temp", GUIDToString(CreateGUID())), true);
}

void CleanCacheTempFolders()
{
    const std::string temp = GetCachingPath("Temp", false);
    if (temp.empty() || !DirectoryExists(temp))
        return;
    std::set<std::string> entries;
    ListDirectory(temp, entries);
    for (const std::string& entry : entries)
    {
        // A "__lock" file alone does not keep a folder: if nobody holds it, it goes with the rest.
        if (FileExists(JoinPath(entry, "__lock")) && IsPathLocked(entry))
            continue;
        DeletePathRecursive(entry);
    }
}

Caching::~Caching()
{
    // Scan leaves its loop when it sees this flag, so the join waits for the entry in hand and not
    // for the whole folder. The index is cleared only after the join, when the thread can no
    // longer add to it.
    m_IndexReady = true;
    if (m_ScanThread.IsRunning())
        m_ScanThread.Join(true);
    Mutex::AutoLock lock(m_Lock);
    m_Index.clear();
}

bool Caching::Open(const std::string& folder, bool startScan)
{
    m_Folder = folder;
    // A default for a cache without a readable info file; the read below replaces it with the
    // stored time.
    m_ExpirationTime = GetCachingTime() + m_ExpirationDelay;
    ReadInfoFile(GetCachePath(*this, "", false), &m_ExpirationTime, nullptr);
    if (!startScan)
    {
        m_IndexReady = true;
        return true;
    }
    // Must be false before the thread starts: Scan takes true as the sign to stop and would index
    // nothing.
    m_IndexReady = false;
    {
        Mutex::AutoLock lock(m_Lock);
        m_UsedSize = 0;
        m_Index.clear();
    }
    m_ScanThread.SetName("OrrinCacheScan");
    m_ScanThread.Start(&Caching::ScanThreadMain, this);
    return true;
}

int32_t Caching::ScanThreadMain(void* userData)
{
    static_cast<Caching*>(userData)->Scan();
    return 0;
}

void Caching::Scan()
{
    std::set<std::string> entries;
    ListDirectory(GetCachePath(*this, "", false), entries);
    for (const std::string& entry : entries)
    {
        if (m_IndexReady)
            break;
        if (DirectoryExists(entry))
            RegisterEntry(entry, GetFolderSize(entry));
        if (m_ScanThread.IsQuitSignaled())
            break;
    }
    // WriteInfoFile takes this lock again on the same thread, so the mutex must allow nested
    // locking.
    Mutex::AutoLock lock(m_Lock);
    WriteInfoFile(false);
    m_IndexReady = true;
}

void Caching::WaitForIndex()
{
    // The scan thread must not wait here, as it would be joining itself.
    if (m_ScanThread.IsRunning() && !m_ScanThread.IsCurrentThread())
        m_ScanThread.Join(false);
}

void Caching::RegisterEntry(const std::string& path, int32_t size)
{
    int32_t time = 0;
    ReadBundleInfoFile(path, &time, nullptr);
    // The delay of 12960000 seconds is 150 days: with the clock at 1700000000, a last use before
    // 1687040000 has expired. A time of 0, left by a missing or unreadable info file, does not
    // expire; such a folder is indexed at the least recently used end.
    if (time >= 1 && time < GetCachingTime() - m_ExpirationDelay)
    {
        DeletePathRecursive(path);
        return;
    }
    Mutex::AutoLock lock(m_Lock);
    m_UsedSize += size;
    m_Index.insert(CacheEntry{path, size, CacheFolderVersion(path), time});
}

void Caching::TouchEntry(const std::string& path, int32_t time)
{
    Mutex::AutoLock lock(m_Lock);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->path != path)
            continue;
        // The set is ordered by last use, so the time cannot be changed in place: the entry is
        // copied, removed and inserted again. The path is not the key, hence the search from the
        // start.
        CacheEntry entry = *it;
        m_Index.erase(it);
        entry.lastUse = time;
        m_Index.insert(entry);
        return;
    }
}

bool Caching::FreeSpace(uint32_t bytes)
{
    Mutex::AutoLock lock(m_Lock);
    auto enough = [&] {
        // With a maximum of 100, 90 used and 30 wanted, 10 are free; evicting a folder of 25
        // leaves 65 used and 35 free, which ends the loop.
        const int64_t free = m_MaximumSize - m_UsedSize;
        return free >= 0 && free >= int64_t(bytes);
    };
    for (auto it = m_Index.begin(); !enough() && it != m_Index.end();)
    {
        // A folder already gone from disk only has its entry and size taken off. One that is
        // locked or cannot be deleted stays indexed and counted, and the next is tried.
        const bool exists = DirectoryExists(it->path);
        if (exists && (IsPathLocked(it->path) || !DeletePathRecursive(it->path)))
        {
            ++it;
            continue;
        }
        m_UsedSize -= it->size;
        it = m_Index.erase(it);
    }
    return enough();
}

// Writes the expiration, the format number 1 and the oldest last use, 0 for an empty index. Open
// must have set the folder first, else the path would be the cache root.
void Caching::WriteInfoFile(bool updateExpiration)
{
    const std::string path = GetCachePath(*this, "", false);
    if (path.empty() || !DirectoryExists(path))
        return;
    if (updateExpiration)
        m_ExpirationTime = GetCachingTime() + m_ExpirationDelay;
    uint64_t oldest = 0;
    {
        Mutex::AutoLock lock(m_Lock);
        if (!m_Index.empty())
            oldest = uint64_t(int64_t(m_Index.begin()->lastUse));
    }
    char text[96];
    std::snprintf(text, sizeof(text), "%" PRIu64 "\n%d\n%" PRIu64 "\n", uint64_t(int64_t(m_ExpirationTime)), 1, oldest);
    WriteCacheInfoText(JoinPath(path, "__info"), text);
}

bool Caching::ReadInfoFile(const std::string& path, int32_t* expiration, int32_t* oldest)
{
    std::vector<std::string> lines;
    if (path.empty() || !ReadCacheInfoLines(JoinPath(path, "__info"), lines) || lines.empty())
        return false;
    if (expiration != nullptr)
        *expiration = int32_t(std::strtoll(lines[0].c_str(), nullptr, 10));
    if (lines.size() == 1)
        return true;
    // The expiration may already be set when this answers false. A file with just the first line
    // was accepted above.
    if (StringToInt(lines[1]) < 1 || lines.size() == 2)
        return false;
    if (oldest != nullptr)
        *oldest = int32_t(std::strtoll(lines[2].c_str(), nullptr, 10));
    return true;
}

std::vector<CacheEntry> Caching::GetEntries()
{
    Mutex::AutoLock lock(m_Lock);
    return std::vector<CacheEntry>(m_Index.begin(), m_Index.end());
}

void CachingManager::Initialize()
{
    m_Current.reset();
    CreateCache("Shared", kSharedCacheMaximumSize);
    CleanCacheTempFolders();
    m_Ready = true;
}

void CachingManager::CreateCache(const std::string& folder, int64_t maximumSize)
{
    // The old cache goes first, so its scan thread has ended before a new one starts.
    m_Current.reset();
    m_Current = std::make_unique<Caching>();
    const std::string path = GetCachingPath(folder, false);
    if (!path.empty() && DirectoryExists(path))
    {
        // The folder is known before Open, so the info file can be rewritten with a fresh expiration.
        m_Current->Open(folder, false);
        m_Current->WriteInfoFile(true);
    }
    m_Current->SetMaximumSize(maximumSize);
    m_Current->Open(folder, true);
}

CachingManager& GetCachingManager()
{
    if (s_CachingManager == nullptr)
    {
        s_CachingManager = new CachingManager();
        s_CachingManager->Initialize();
    }
    return *s_CachingManager;
}

// Waits for a running scan through the cache's destructor. References taken earlier from
// GetCachingManager or GetCurrentCache dangle afterwards.
void ResetCachingManager()
{
    delete s_CachingManager;
    s_CachingManager = nullptr;
}
