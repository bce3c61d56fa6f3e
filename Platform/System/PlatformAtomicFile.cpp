#include "Platform/System/PlatformAtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::string_view kTemporaryEnding = ".tmp";
std::atomic<unsigned> g_TemporarySequence{0};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    const int error = errno;
    close(fd);
    errno = error;
    return ok;
}

int LockExclusive(int fd, int how)
{
    int result;
    while ((result = flock(fd, how)) != 0 && errno == EINTR)
    {
    }
    return result;
}

// A new temporary beside the target, created and locked. A sweep may remove it between the two; it is then made
// again under the next name. -1 with errno when none can be made.
int CreateTemporary(const std::string& target, unsigned permissions, std::string& temporary)
{
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        temporary = target + "." + std::to_string(getpid()) + "-" + std::to_string(g_TemporarySequence++) +
                    std::string(kTemporaryEnding);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(permissions));
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A file system without locks still gets its replacement; only the sweep cannot tell it is alive.
        if (LockExclusive(fd, LOCK_EX) != 0)
            return fd;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && stat(temporary.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

// "<pid>-<n>" of this writer, or the hexadecimal names earlier writers used.
bool IsTemporaryTag(std::string_view tag)
{
    if (tag.empty())
        return false;
    for (char c : tag)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-'))
            return false;
    return true;
}

bool IsTemporaryOf(std::string_view name, std::string_view leaf)
{
    if (name.size() < leaf.size() + kTemporaryEnding.size() || name.substr(0, leaf.size()) != leaf ||
        name.substr(name.size() - kTemporaryEnding.size()) != kTemporaryEnding)
        return false;
    std::string_view middle = name.substr(leaf.size(), name.size() - leaf.size() - kTemporaryEnding.size());
    if (middle.empty())
        return true;
    return middle.front() == '.' && IsTemporaryTag(middle.substr(1));
}

// Removed only while this process holds its lock: a writer that still lives holds it itself.
bool RemoveIfStale(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    const bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LockExclusive(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = stale && unlink(path.c_str()) == 0;
    close(fd);
    return removed;
}

template <class Match>
int RemoveStale(const std::string& folder, Match match)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir))
        if (match(std::string_view(entry->d_name)) && RemoveIfStale(folder + "/" + entry->d_name))
            ++removed;
    closedir(dir);
    return removed;
}
} // namespace

PlatformReplaceResult PlatformReplaceFile(const char* path, const void* data, size_t size, PlatformReplaceSync sync,
                                          unsigned permissions)
{
    if (path == nullptr || *path == '\0' || (data == nullptr && size != 0))
    {
        errno = EINVAL;
        return PlatformReplaceResult::Failed;
    }
    const std::string target(path);
    std::string temporary;
    const int fd = CreateTemporary(target, permissions, temporary);
    if (fd < 0)
        return PlatformReplaceResult::Failed;
    // The rename happens while the lock is held, so a sweep never takes a temporary that is about to be renamed.
    const bool durable = sync == PlatformReplaceSync::Durable;
    if (!WriteAll(fd, data, size) || (durable && fsync(fd) != 0) || rename(temporary.c_str(), path) != 0)
    {
        const int error = errno;
        unlink(temporary.c_str());
        close(fd);
        errno = error;
        return PlatformReplaceResult::Failed;
    }
    close(fd);
    // The rename is durable only once the folder's entry is on disk too.
    if (durable && !SyncFolder(FolderOf(target)))
        return PlatformReplaceResult::NotDurable;
    return PlatformReplaceResult::Replaced;
}

int PlatformRemoveStaleTemporaries(const char* path)
{
    if (path == nullptr || *path == '\0')
        return 0;
    const std::string leaf = LeafOf(path);
    return RemoveStale(FolderOf(path), [&leaf](std::string_view name) { return IsTemporaryOf(name, leaf); });
}

int PlatformRemoveStaleTemporariesIn(const char* folder)
{
    if (folder == nullptr || *folder == '\0')
        return 0;
    return RemoveStale(folder, [](std::string_view name) {
        return name.size() > kTemporaryEnding.size() &&
               name.substr(name.size() - kTemporaryEnding.size()) == kTemporaryEnding;
    });
}
