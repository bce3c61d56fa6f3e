#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// File calls over buffered C streams and POSIX. Failures return false, -1 or null and leave errno set;
// callers above this layer decide what to log.

struct PlatformFileStream;
struct PlatformDirectory;

enum class PlatformSeekOrigin
{
    Begin,
    Current,
    End,
};

enum class PlatformPathKind
{
    Missing, // also any path that cannot be examined
    RegularFile,
    Directory,
    SymbolicLink, // only when links are not followed
    Other,        // devices, FIFOs, sockets
};

// Opens with a C mode text ("rb", "wb", "r+b", "ab"; "b" changes nothing). Directories, FIFOs and sockets are
// refused (errno EISDIR or ENXIO), so an open never blocks and a later read never fails on a directory.
PlatformFileStream* PlatformFileOpen(const char* path, const char* mode);
// Closes and frees the stream; false when flushing or closing failed (the stream is gone either way).
bool PlatformFileClose(PlatformFileStream* stream);

// Up to count bytes; streamError (when given) tells a read error from the end of the file.
size_t PlatformFileRead(PlatformFileStream* stream, void* buffer, size_t count, bool* streamError);
size_t PlatformFileWrite(PlatformFileStream* stream, const void* data, size_t count);
// Hands buffered output to the system; false when that failed (a full disk shows here, not at the write).
bool PlatformFileFlush(PlatformFileStream* stream);
bool PlatformFileSeek(PlatformFileStream* stream, int64_t offset, PlatformSeekOrigin origin);
int64_t PlatformFileTell(PlatformFileStream* stream);
// The size of the open file from the system, without moving the stream; -1 on failure.
int64_t PlatformFileSize(PlatformFileStream* stream);
// The whole of a regular file as PlatformFileOpen opens it for reading, at most maxBytes of it (0: no bound); false
// with errno set: ENOENT when it is missing, ENODEV when it is a device (whose reads need not end), EFBIG when it is
// larger than maxBytes.
bool PlatformReadWholeFile(const char* path, std::string& contents, size_t maxBytes = 0);
// Why PlatformReadWholeFile with that bound failed, in words for a message ("not a regular file" for devices, FIFOs
// and sockets, "larger than 1 MiB").
std::string PlatformReadFailureText(int error, size_t maxBytes = 0);

// Advisory whole-file locks on the stream's descriptor. Locks belong to one open of a file, so two streams
// of one process on the same file do conflict.
bool PlatformFileTryLockExclusive(PlatformFileStream* stream);
bool PlatformFileUnlock(PlatformFileStream* stream);
// Tries an exclusive lock without waiting and releases any lock again; true when the lock was refused
// (or could not be tried at all).
bool PlatformFileIsExclusiveLockRefused(PlatformFileStream* stream);

PlatformPathKind PlatformGetPathKind(const char* path, bool followLinks);
bool PlatformMakeDirectory(const char* path, unsigned permissions);
bool PlatformRemoveFile(const char* path);
bool PlatformRemoveDirectory(const char* path);
bool PlatformRenamePath(const char* from, const char* to);
// The canonical absolute form of an existing path, every symbolic link resolved.
bool PlatformRealPath(const char* path, std::string& resolved);
// The path made absolute against the working folder, "." and ".." resolved by the text alone (links are not
// followed, the path need not exist); the path as given when the working folder cannot be read.
std::string PlatformAbsolutePath(const char* path);

PlatformDirectory* PlatformOpenDirectory(const char* path);
// The next entry's name, "." and ".." included; false at the end or on an error.
bool PlatformReadDirectory(PlatformDirectory* directory, std::string& name);
void PlatformCloseDirectory(PlatformDirectory* directory);

// Bytes free to an unprivileged writer on the file system that holds the path; -1 when it cannot be told.
int64_t PlatformFreeDiskSpace(const char* path);

int PlatformLastError();
std::string PlatformErrorText(int error);
