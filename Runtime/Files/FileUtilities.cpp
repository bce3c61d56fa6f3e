/*
 * Offers operations on a whole path, so callers need not handle streams or directory handles
 * themselves. File contents go through a local File object: it is opened, used and closed within
 * one call, and its platform stream is borrowed for what File does not offer, such as measuring
 * the length. Directory work goes to the platform layer, and both the recursive delete and the
 * lock check walk a tree by calling themselves on each entry. No state is kept between calls.
 */
#include "Runtime/Files/FileUtilities.h"

#include "Platform/System/PlatformFile.h"
#include "Runtime/Files/File.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Utilities/WordUtilities.h"

#include <cstring>

// A macro rather than a function, so that __LINE__ gives the line of the failing operation.
#define FILE_ERROR(msg) LogMessage((msg), 0, "", __LINE__, kLogError)

namespace
{
// Reads the platform's last error, so call it straight after the failed call, before further
// platform calls.
std::string LastErrorText()
{
    return PlatformErrorText(PlatformLastError());
}

// The size test comes first because text.size() - suffix.size() would wrap around for a text
// shorter than the suffix.
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && CompareStringIgnoreCase(text.substr(text.size() - suffix.size()), suffix) == 0;
}

// The empty test must stay first, since name[0] and name.back() need a character. The dot test
// also drops "." and "..", which keeps the recursion in IsPathLockedImpl from looping or climbing
// to the parent.
bool IsSkippedDirectoryEntry(const std::string& name)
{
    return name.empty() || name[0] == '.' || CompareStringIgnoreCase(name, "cvs") == 0 || name.back() == '~' ||
           EndsWithIgnoreCase(name, ".tmp");
}

// Works depth first, because a directory can only be removed once it is empty. The first failure
// ends the whole run, and what was deleted before it stays deleted.
bool DeleteAbsolutePath(const std::string& path)
{
    // Asking without following links makes a link to a directory count as a link, so it is removed
    // like a file and its target keeps its contents.
    const PlatformPathKind kind = PlatformGetPathKind(path.c_str(), false);
    if (kind == PlatformPathKind::Missing)
    {
        FILE_ERROR("Deleting " + path + " failed: " + LastErrorText());
        return false;
    }
    if (kind != PlatformPathKind::Directory)
    {
        if (PlatformRemoveFile(path.c_str()))
            return true;
        FILE_ERROR("Deleting " + path + " failed: " + LastErrorText());
        return false;
    }

    PlatformDirectory* directory = PlatformOpenDirectory(path.c_str());
    if (directory == nullptr)
    {
        FILE_ERROR("Deleting " + path + " failed: " + LastErrorText());
        return false;
    }
    std::string name;
    // Reads the raw entries instead of using ListDirectory, which leaves out hidden and temporary
    // names; those would remain and make the directory's removal fail.
    while (PlatformReadDirectory(directory, name))
    {
        // Without this skip "." would recurse without end and ".." would delete the parent's
        // contents.
        if (name == "." || name == "..")
            continue;
        if (!DeleteAbsolutePath(JoinPath(path, name)))
        {
            // The nested call has already logged the cause, so only the open handle needs care
            // here.
            PlatformCloseDirectory(directory);
            return false;
        }
    }
    PlatformCloseDirectory(directory);
    if (PlatformRemoveDirectory(path.c_str()))
        return true;
    FILE_ERROR("Deleting " + path + " failed: " + LastErrorText());
    return false;
}

// followLink applies to the starting path alone. Entries further down are asked about with false,
// so a link there is neither a directory nor a regular file and ends in the last return, as a
// missing path does.
bool IsPathLockedImpl(const std::string& path, bool followLink)
{
    const PlatformPathKind kind = PlatformGetPathKind(MakeAbsolutePath(path).c_str(), followLink);
    if (kind == PlatformPathKind::Directory)
    {
        std::set<std::string> entries;
        if (!ListDirectory(path, entries))
            return false;
        for (const std::string& entry : entries)
            if (IsPathLockedImpl(entry, false))
                return true;
        return false;
    }
    if (kind == PlatformPathKind::RegularFile)
    {
        File file;
        if (!file.Open(path, FileModeRead))
            return true;
        // The question needs an open stream, so the answer is kept until the file has been closed.
        const bool refused = PlatformFileIsExclusiveLockRefused(file.GetPlatformStream());
        file.Close();
        return refused;
    }
    return false;
}
} // namespace

int32_t GetFileLength(const std::string& path)
{
    File file;
    if (!file.Open(path, FileModeRead))
        return 0;
    // The -1 stays when the seek fails and is returned as 0, so a result of 0 does not prove that
    // the file is empty.
    int64_t length = -1;
    if (PlatformFileSeek(file.GetPlatformStream(), 0, PlatformSeekOrigin::End))
        length = PlatformFileTell(file.GetPlatformStream());
    file.Close();
    // Open refuses files of 2 GiB or more, so the length fits.
    return length > 0 ? static_cast<int32_t>(length) : 0;
}

bool ReadFileBytes(const std::string& path, void* buffer, int32_t count)
{
    if (count < 0 || (buffer == nullptr && count > 0))
    {
        FILE_ERROR(FormatToString("Reading file at path: %s failed: invalid buffer or byte count %d", path.c_str(),
                                  static_cast<int>(count)));
        return false;
    }
    // Cleared before the open, so that the early returns below also leave zeros.
    if (count > 0)
        memset(buffer, 0, static_cast<size_t>(count));
    File file;
    if (!file.Open(path, FileModeRead))
        return false;
    // Checking the size first refuses a short file without reading it: 16 bytes asked of a 10-byte
    // file fail here.
    const int64_t length = PlatformFileSize(file.GetPlatformStream());
    if (length < count)
    {
        FILE_ERROR(FormatToString("Reading %d bytes from file at path: %s failed: the file holds only %lld bytes",
                                  static_cast<int>(count), path.c_str(), static_cast<long long>(length)));
        file.Close();
        return false;
    }
    const int32_t got = file.Read(buffer, count);
    file.Close();
    if (got == count)
        return true;
    // A read that stopped short has left real bytes at the front; they are wiped so that a false
    // result never comes with partial data.
    memset(buffer, 0, static_cast<size_t>(count));
    FILE_ERROR(FormatToString("Reading %d bytes from file at path: %s failed after %d bytes",
                              static_cast<int>(count), path.c_str(), static_cast<int>(got)));
    return false;
}

bool ReadFileToString(std::string& text, const std::string& path)
{
    File file;
    if (!file.Open(path, FileModeRead))
        return false;
    PlatformFileStream* stream = file.GetPlatformStream();
    int64_t length = -1;
    if (PlatformFileSeek(stream, 0, PlatformSeekOrigin::End))
        length = PlatformFileTell(stream);
    // Measuring moved the stream to its end without File's knowledge. It has to return to the
    // start, where File's own position still is, before Read is used.
    if (length < 0 || !PlatformFileSeek(stream, 0, PlatformSeekOrigin::Begin))
    {
        FILE_ERROR("Reading file at path: " + path + " failed: its length is unknown");
        file.Close();
        return false;
    }
    text.resize(static_cast<size_t>(length));
    const int32_t got = length > 0 ? file.Read(text.data(), static_cast<int32_t>(length)) : 0;
    file.Close();
    if (got < length)
    {
        text.clear();
        FILE_ERROR(FormatToString("Reading file at path: %s failed after %d of %lld bytes", path.c_str(),
                                  static_cast<int>(got), static_cast<long long>(length)));
        return false;
    }
    return true;
}

// Opening in write mode already empties the file, so a failure after that point does not bring the
// earlier contents back.
bool WriteBytesToFile(const void* data, int32_t count, const std::string& path)
{
    File file;
    if (!file.Open(path, FileModeWrite))
        return false;
    bool ok = file.Write(data, count);
    // Buffered bytes meet a full disk only when they are flushed; that must not pass as success.
    ok = ok && file.Flush();
    // Close returns true even when it fails, so success is decided by Write and Flush before it.
    file.Close();
    if (!ok)
        FILE_ERROR(FormatToString("Writing %d bytes to file at path: %s failed", static_cast<int>(count), path.c_str()));
    return ok;
}

bool FileExists(const std::string& path)
{
    return PlatformGetPathKind(MakeAbsolutePath(path).c_str(), true) == PlatformPathKind::RegularFile;
}

bool DirectoryExists(const std::string& path)
{
    return PlatformGetPathKind(MakeAbsolutePath(path).c_str(), true) == PlatformPathKind::Directory;
}

bool ListDirectory(const std::string& path, std::set<std::string>& entries)
{
    PlatformDirectory* directory = PlatformOpenDirectory(MakeAbsolutePath(path).c_str());
    if (directory == nullptr)
        return false;
    std::string name;
    while (PlatformReadDirectory(directory, name))
    {
        if (IsSkippedDirectoryEntry(name))
            continue;
        // The entry keeps the caller's form of the path, relative or absolute, so it can be passed
        // back to the functions here. Names already in the set stay.
        entries.insert(JoinPath(path, name));
    }
    PlatformCloseDirectory(directory);
    return true;
}

bool MakeDirectory(const std::string& path)
{
    const std::string absolute = MakeAbsolutePath(path);
    const PlatformPathKind kind = PlatformGetPathKind(absolute.c_str(), true);
    if (kind == PlatformPathKind::Directory)
        return true;
    if (kind == PlatformPathKind::RegularFile)
    {
        FILE_ERROR("Creating directory " + absolute + " failed: a file is in the way");
        return false;
    }
    if (PlatformMakeDirectory(absolute.c_str(), 0755))
        return true;
    FILE_ERROR("Creating directory " + absolute + " failed: " + LastErrorText());
    return false;
}

bool DeletePathRecursive(const std::string& path)
{
    return DeleteAbsolutePath(MakeAbsolutePath(path));
}

// Logs nothing itself, so reporting a false result is up to the caller.
bool RenamePath(const std::string& from, const std::string& to)
{
    return PlatformRenamePath(from.c_str(), to.c_str());
}

bool IsPathLocked(const std::string& path)
{
    return IsPathLockedImpl(path, true);
}
