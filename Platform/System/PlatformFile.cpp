/*
 * Wraps C streams and POSIX calls behind two small heap-allocated handles, one for open files and
 * one for open folders. Files are opened by descriptor first, so that the type can be checked
 * before fdopen builds the buffered stream that the read, write and seek calls use. Size, locks
 * and the regular-file check go to the descriptor beneath that stream. The path calls keep no
 * state and answer null paths with a failure value or, for the absolute path, as an empty path.
 * Errors travel in errno, so cleanup that could overwrite it is followed by restoring the saved
 * value.
 */
#include "Platform/System/PlatformFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string_view>

struct PlatformFileStream
{
    FILE* file;
};

struct PlatformDirectory
{
    DIR* dir;
};

namespace
{
// Maps a C mode to open flags by its first letter and a '+' anywhere after it, so "r+b" and "rb+"
// both give O_RDWR. An unknown first letter returns false and leaves flags alone.
bool OpenFlagsForMode(const char* mode, int& flags)
{
    if (mode == nullptr)
        return false;
    const bool update = strchr(mode, '+') != nullptr;
    switch (mode[0])
    {
        case 'r': flags = update ? O_RDWR : O_RDONLY; return true;
        case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; return true;
        case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; return true;
        default: return false;
    }
}

// The link case can only come from lstat, since stat and fstat report what a link points to.
PlatformPathKind KindFromMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PlatformPathKind::RegularFile;
    if (S_ISDIR(mode))
        return PlatformPathKind::Directory;
    if (S_ISLNK(mode))
        return PlatformPathKind::SymbolicLink;
    return PlatformPathKind::Other;
}

// The -1 for a null stream makes the lock calls fail before they reach flock.
int Descriptor(PlatformFileStream* stream)
{
    return stream ? fileno(stream->file) : -1;
}
} // namespace

PlatformFileStream* PlatformFileOpen(const char* path, const char* mode)
{
    int flags = 0;
    if (path == nullptr || !OpenFlagsForMode(mode, flags))
    {
        errno = EINVAL;
        return nullptr;
    }
    // Non-blocking only for the open itself, so a FIFO cannot stall it; cleared again below.
    const int fd = open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;
    // Opening a directory for reading succeeds, so the type has to be looked up on the descriptor.
    // Asking the descriptor rather than the path also means the answer is about the very file that
    // was opened.
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        error = ENXIO;
    if (error != 0)
    {
        // close may change errno, so the reason is put back afterwards.
        close(fd);
        errno = error;
        return nullptr;
    }
    // Only the one flag is taken out of the current set, which keeps O_APPEND for "a" modes.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // fdopen neither creates nor truncates; for "w" modes open has already done both.
    FILE* file = fdopen(fd, mode);
    if (file == nullptr)
    {
        error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    return new PlatformFileStream{file};
}

bool PlatformFileClose(PlatformFileStream* stream)
{
    if (stream == nullptr)
        return true;
    // fclose writes out what is still buffered, so a late write error can first show here.
    const bool ok = fclose(stream->file) == 0;
    delete stream;
    return ok;
}

size_t PlatformFileRead(PlatformFileStream* stream, void* buffer, size_t count, bool* streamError)
{
    if (streamError)
        *streamError = false;
    if (stream == nullptr)
    {
        if (streamError)
            *streamError = true;
        return 0;
    }
    // A sticky end-of-file or error flag from an earlier call must not decide this read.
    clearerr(stream->file);
    // A zero count skips fread, returns 0 and leaves streamError false.
    const size_t n = count == 0 ? 0 : fread(buffer, 1, count, stream->file);
    if (n < count && streamError)
        *streamError = ferror(stream->file) != 0;
    return n;
}

size_t PlatformFileWrite(PlatformFileStream* stream, const void* data, size_t count)
{
    if (stream == nullptr || count == 0)
        return 0;
    clearerr(stream->file);
    return fwrite(data, 1, count, stream->file);
}

bool PlatformFileFlush(PlatformFileStream* stream)
{
    return stream != nullptr && fflush(stream->file) == 0;
}

bool PlatformFileSeek(PlatformFileStream* stream, int64_t offset, PlatformSeekOrigin origin)
{
    if (stream == nullptr)
        return false;
    const int whence = origin == PlatformSeekOrigin::Begin     ? SEEK_SET
                       : origin == PlatformSeekOrigin::Current ? SEEK_CUR
                                                               : SEEK_END;
    // C requires a seek or flush when an update stream turns from writing to reading, and a seek
    // when it turns back before the end of the file; this call serves for both.
    return fseeko(stream->file, static_cast<off_t>(offset), whence) == 0;
}

int64_t PlatformFileTell(PlatformFileStream* stream)
{
    return stream ? static_cast<int64_t>(ftello(stream->file)) : -1;
}

int64_t PlatformFileSize(PlatformFileStream* stream)
{
    struct stat st;
    // Bytes still in the stream's buffer are not counted until they are flushed.
    if (stream == nullptr || fstat(fileno(stream->file), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

// Collects the file in a local string and moves it into contents only on success, so a failed read
// leaves the caller's string as it was.
bool PlatformReadWholeFile(const char* path, std::string& contents, size_t maxBytes)
{
    PlatformFileStream* stream = PlatformFileOpen(path, "rb");
    if (stream == nullptr)
        return false;
    struct stat st;
    // The first failing check sets the error, and a nonzero error keeps the loop below from
    // running.
    int error = fstat(Descriptor(stream), &st) != 0 ? errno : !S_ISREG(st.st_mode) ? ENODEV : 0;
    if (error == 0 && maxBytes != 0 && uint64_t(st.st_size) > maxBytes)
        error = EFBIG;
    std::string bytes;
    char buffer[16384];
    bool failed = false;
    size_t n;
    // The size can change under the read: the bound holds for what is read, too.
    while (error == 0 && (n = PlatformFileRead(stream, buffer, sizeof buffer, &failed)) > 0)
    {
        if (maxBytes != 0 && bytes.size() + n > maxBytes)
            error = EFBIG;
        else
            bytes.append(buffer, n);
    }
    if (error == 0 && failed)
        error = errno != 0 ? errno : EIO;
    // The stream is closed on success and failure alike, before errno is set, because closing may
    // change it.
    PlatformFileClose(stream);
    if (error != 0)
    {
        errno = error;
        return false;
    }
    contents = std::move(bytes);
    return true;
}

// A bound of 1048576 reads "larger than 1 MiB", while 1000 is no whole number of MiB and reads
// "larger than 1000 bytes".
std::string PlatformReadFailureText(int error, size_t maxBytes)
{
    if (error == ENODEV || error == ENXIO)
        return "not a regular file";
    if (error == EFBIG && maxBytes != 0)
        return maxBytes % (size_t(1) << 20) == 0 ? "larger than " + std::to_string(maxBytes >> 20) + " MiB"
                                                  : "larger than " + std::to_string(maxBytes) + " bytes";
    return PlatformErrorText(error);
}

bool PlatformFileTryLockExclusive(PlatformFileStream* stream)
{
    const int fd = Descriptor(stream);
    // LOCK_NB makes a conflicting lock fail at once instead of waiting. Closing the stream gives
    // the lock up too.
    return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
}

bool PlatformFileUnlock(PlatformFileStream* stream)
{
    const int fd = Descriptor(stream);
    return fd >= 0 && flock(fd, LOCK_UN | LOCK_NB) == 0;
}

bool PlatformFileIsExclusiveLockRefused(PlatformFileStream* stream)
{
    const int fd = Descriptor(stream);
    if (fd < 0)
        return true;
    const bool refused = flock(fd, LOCK_EX | LOCK_NB) != 0;
    // This also drops a lock the same stream held before the call, so a holder must not use it to
    // probe its own file.
    flock(fd, LOCK_UN | LOCK_NB);
    return refused;
}

PlatformPathKind PlatformGetPathKind(const char* path, bool followLinks)
{
    struct stat st;
    // A dangling link is Missing when links are followed and SymbolicLink when they are not.
    if (path == nullptr || (followLinks ? stat(path, &st) : lstat(path, &st)) != 0)
        return PlatformPathKind::Missing;
    return KindFromMode(st.st_mode);
}

bool PlatformMakeDirectory(const char* path, unsigned permissions)
{
    return path != nullptr && mkdir(path, static_cast<mode_t>(permissions)) == 0;
}

bool PlatformRemoveFile(const char* path)
{
    // unlink removes a symbolic link itself, not its target.
    return path != nullptr && unlink(path) == 0;
}

bool PlatformRemoveDirectory(const char* path)
{
    // rmdir refuses a folder that still has entries.
    return path != nullptr && rmdir(path) == 0;
}

bool PlatformRenamePath(const char* from, const char* to)
{
    // An existing target file is replaced in one step; a move to another file system fails.
    return from != nullptr && to != nullptr && rename(from, to) == 0;
}

bool PlatformRealPath(const char* path, std::string& resolved)
{
    // With a null buffer realpath allocates the result, which is freed here after the copy.
    char* real = path ? realpath(path, nullptr) : nullptr;
    if (real == nullptr)
        return false;
    resolved = real;
    free(real);
    return true;
}

// Joins a relative path to the working folder, then rebuilds it part by part. In "/home/u",
// "../x/./y" becomes "/home/u/../x/./y": "home" and "u" are added, ".." removes "/u", "." is
// skipped, and the result is "/home/x/y".
std::string PlatformAbsolutePath(const char* path)
{
    std::string given = path != nullptr ? path : "";
    std::string absolute = given;
    if (given.empty() || given[0] != '/')
    {
        char* working = getcwd(nullptr, 0);
        if (working == nullptr)
            return given;
        absolute = std::string(working) + "/" + given;
        free(working);
    }
    std::string result;
    size_t start = 0;
    // start may equal the size, which gives one last empty part that is skipped; end + 1 then ends
    // the loop.
    while (start <= absolute.size())
    {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos)
            end = absolute.size();
        const std::string_view part(absolute.data() + start, end - start);
        if (part == "..")
        {
            // Cuts the last "/name". At the root the result is already empty and stays so, which
            // makes "/.." come out as "/".
            const size_t slash = result.find_last_of('/');
            result.erase(slash == std::string::npos ? 0 : slash);
        }
        else if (!part.empty() && part != ".")
            result.append("/").append(part);
        start = end + 1;
    }
    return result.empty() ? "/" : result;
}

PlatformDirectory* PlatformOpenDirectory(const char* path)
{
    DIR* dir = path ? opendir(path) : nullptr;
    return dir ? new PlatformDirectory{dir} : nullptr;
}

bool PlatformReadDirectory(PlatformDirectory* directory, std::string& name)
{
    if (directory == nullptr)
        return false;
    // readdir returns null both at the end and on an error; with errno cleared first,
    // PlatformLastError is 0 after a plain end.
    errno = 0;
    const dirent* entry = readdir(directory->dir);
    if (entry == nullptr)
        return false;
    // The entry belongs to the open folder and may be overwritten by the next read, so the name is
    // copied.
    name = entry->d_name;
    return true;
}

void PlatformCloseDirectory(PlatformDirectory* directory)
{
    if (directory == nullptr)
        return;
    closedir(directory->dir);
    delete directory;
}

int PlatformLastError()
{
    // errno is kept per thread and later calls may change it, so read it right after the failure.
    return errno;
}

std::string PlatformErrorText(int error)
{
    char buffer[256];
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return text ? std::string(text) : std::string("unknown error");
}

int64_t PlatformFreeDiskSpace(const char* path)
{
    struct statvfs status;
    if (path == nullptr || statvfs(path, &status) != 0)
        return -1;
    // f_bavail counts units of f_frsize bytes: 1000 units of 4096 give 4096000.
    return int64_t(status.f_bavail) * int64_t(status.f_frsize);
}
