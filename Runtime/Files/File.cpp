/*
 * Reads and writes files through a platform stream while tracking a 32-bit position, and resolves
 * relative paths against one base directory shared by the whole process. Read and Write continue
 * where the stream stands, while ReadAt and WriteAt seek first unless m_Position already matches.
 * Both pairs end in ReadFromStream and WriteToStream, which update m_Position. After a failure the
 * position is asked from the stream again or set to -1, meaning unknown, which makes a positioned
 * access that follows directly seek.
 */
#include "Runtime/Files/File.h"

#include "Platform/System/PlatformFile.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"

#include <cstring>
#include <limits>

// The file layer's messages carry no source file name, only the line of the reporting call.
#define FILE_ERROR(msg) LogMessage((msg), 0, "", __LINE__, kLogError)

namespace
{
// Indexed by FileMode, so the order has to match the enum's values.
const char* const kModeTexts[] = {"rb", "wb", "r+b", "ab"};
constexpr int32_t kMaxOffset = std::numeric_limits<int32_t>::max();
// With the first try this makes up to five attempts and four pauses, 0.8 of waiting in total.
constexpr int kMaxOpenRetries = 4;
constexpr double kOpenRetryPause = 0.2;

std::string g_BaseDirectory;
FileRetrySleepFunction g_RetrySleep = nullptr;

void ZeroFill(void* buffer, size_t from, size_t to)
{
    if (buffer != nullptr && to > from)
        memset(static_cast<char*>(buffer) + from, 0, to - from);
}
} // namespace

void SetBaseDirectory(std::string_view path)
{
    g_BaseDirectory = path;
}

void ClearBaseDirectory()
{
    g_BaseDirectory.clear();
}

const std::string& GetBaseDirectory()
{
    return g_BaseDirectory;
}

// The prefix must end at a path separator: with base "/data/app/", "/data/app/a.txt" becomes
// "a.txt" but "/data/apple/x" stays whole. The folder itself also comes back unchanged, so the
// result is not cut down to an empty string.
std::string PathFromBaseDirectory(std::string_view path)
{
    std::string_view folder = g_BaseDirectory;
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    if (!folder.empty() && path.size() > folder.size() + 1 && path.substr(0, folder.size()) == folder &&
        path[folder.size()] == '/')
        return std::string(path.substr(folder.size() + 1));
    return std::string(path);
}

std::string MakeAbsolutePath(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return JoinPath(g_BaseDirectory, path);
}

PlatformFileStream* OpenFileWithMode(std::string_view path, FileMode mode)
{
    // Checked before the value is used as an index into kModeTexts.
    if (mode < FileModeRead || mode > FileModeAppend)
    {
        FILE_ERROR(FormatToString("Invalid file mode %d", static_cast<int>(mode)));
        return nullptr;
    }
    return PlatformFileOpen(MakeAbsolutePath(path).c_str(), kModeTexts[mode]);
}

void SetFileRetrySleepFunction(FileRetrySleepFunction function)
{
    g_RetrySleep = function;
}

File::File() : m_Position(0), m_Stream(nullptr), m_LastAccess(LastAccess::None), m_Append(false)
{
}

File::~File()
{
    if (m_Stream != nullptr)
        Close();
}

// Reopening closes the previous stream first. RetryOpen adds the waiting attempts; QuietOpen
// silences only the message about a failed open, not the one about size.
bool File::Open(const std::string& path, FileMode mode, int flags)
{
    if (m_Stream != nullptr)
        Close();
    m_Path = path;
    m_Stream = OpenFileWithMode(path, mode);
    m_Position = 0;
    m_LastAccess = LastAccess::None;
    m_Append = mode == FileModeAppend;

    for (int retries = 0; m_Stream == nullptr && (flags & RetryOpen) && retries < kMaxOpenRetries; ++retries)
    {
        if (g_RetrySleep)
            g_RetrySleep(kOpenRetryPause);
        else
            ThreadSleep(kOpenRetryPause);
        m_Stream = OpenFileWithMode(path, mode);
    }

    if (m_Stream == nullptr)
    {
        if (!(flags & QuietOpen))
            FILE_ERROR("Failed to open file at path: " + path);
        return false;
    }

    // Positions are 32-bit; a larger file would make them wrap.
    if (mode != FileModeWrite && PlatformFileSize(m_Stream) > kMaxOffset)
    {
        // A file of exactly 2147483647 bytes still opens. Write mode is exempt because "wb"
        // empties the file anyway.
        PlatformFileClose(m_Stream);
        m_Stream = nullptr;
        FILE_ERROR("Failed to open file at path: " + path + " (files of 2 GiB or more are not supported)");
        return false;
    }

    if (m_Append)
    {
        // C leaves the starting position of an append stream to the implementation, so the end is
        // sought explicitly before m_Position is read from it.
        PlatformFileSeek(m_Stream, 0, PlatformSeekOrigin::End);
        ResyncPosition();
    }
    return true;
}

// Returns true even when the platform close fails; that failure shows only in the log. The path is
// cleared last because the message needs it.
bool File::Close()
{
    if (m_Stream != nullptr)
    {
        if (!PlatformFileClose(m_Stream))
            FILE_ERROR("Closing file " + m_Path);
        m_Stream = nullptr;
    }
    m_Path.clear();
    m_LastAccess = LastAccess::None;
    return true;
}

bool File::CheckOpen(bool reading) const
{
    if (m_Stream != nullptr)
        return true;
    if (reading)
        FILE_ERROR("Reading failed because the file was not opened");
    else
        FILE_ERROR("Writing failed because the file was not opened");
    return false;
}

// A count of 0 passes even without a buffer; the callers return on it before any transfer.
bool File::CheckCount(const void* buffer, int32_t count, bool reading) const
{
    if (count == 0 || (count > 0 && buffer != nullptr))
        return true;
    FILE_ERROR(FormatToString("%s file %s failed: no buffer or a negative byte count (%d)",
                              reading ? "Reading" : "Writing", m_Path.c_str(), static_cast<int>(count)));
    return false;
}

void File::PrepareAccess(LastAccess access)
{
    // C streams need a seek between reading and writing in either order.
    if (m_LastAccess != LastAccess::None && m_LastAccess != access)
        PlatformFileSeek(m_Stream, 0, PlatformSeekOrigin::Current);
    m_LastAccess = access;
}

// A failed tell, or an offset that does not fit in 32 bits, leaves the position unknown.
void File::ResyncPosition()
{
    const int64_t offset = PlatformFileTell(m_Stream);
    m_Position = offset >= 0 && offset <= kMaxOffset ? static_cast<int32_t>(offset) : -1;
}

// A read close to the limit is shortened, not refused: at position 2147483600 a request for 100
// bytes asks the stream for 47. The part of the buffer that was not read is zeroed, so callers
// never see old contents. A stream error zeroes all of it and returns 0, the same value as at the
// end of the file.
int32_t File::ReadFromStream(void* buffer, int32_t count, bool positioned)
{
    int32_t wanted = count;
    if (m_Position >= 0 && wanted > kMaxOffset - m_Position)
        wanted = kMaxOffset - m_Position;

    PrepareAccess(LastAccess::Read);
    bool streamError = false;
    const size_t got = PlatformFileRead(m_Stream, buffer, static_cast<size_t>(wanted), &streamError);
    if (streamError)
    {
        ZeroFill(buffer, 0, static_cast<size_t>(count));
        // The stream may have moved by part of the request; the stored position must follow it.
        if (positioned)
            m_Position = -1;
        else
            ResyncPosition();
        return 0;
    }
    ZeroFill(buffer, got, static_cast<size_t>(count));
    m_Position += static_cast<int32_t>(got);
    return static_cast<int32_t>(got);
}

// Unlike a read, a write that would pass the limit is refused whole: at position 2147483600, 47
// bytes fit and 48 fail. After a short write false is returned, though part of the data may
// already be in the file.
bool File::WriteToStream(const void* data, int32_t count, bool positioned)
{
    if (m_Position >= 0 && count > kMaxOffset - m_Position)
    {
        FILE_ERROR("Writing to file " + m_Path + " failed: it would reach 2 GiB, which is not supported");
        return false;
    }
    PrepareAccess(LastAccess::Write);
    const size_t put = PlatformFileWrite(m_Stream, data, static_cast<size_t>(count));
    if (put != static_cast<size_t>(count))
    {
        if (positioned)
            m_Position = -1;
        else
            ResyncPosition();
        return false;
    }
    // Appending writes land at the end whatever the position was.
    if (m_Append)
        ResyncPosition();
    else
        m_Position += count;
    return true;
}

int32_t File::Read(void* buffer, int32_t count)
{
    if (!CheckOpen(true) || !CheckCount(buffer, count, true))
        return 0;
    if (count == 0)
        return 0;
    return ReadFromStream(buffer, count, false);
}

bool File::Write(const void* data, int32_t count)
{
    if (!CheckOpen(false) || !CheckCount(data, count, false))
        return false;
    if (count == 0)
        return true;
    return WriteToStream(data, count, false);
}

int32_t File::ReadAt(int32_t position, void* buffer, int32_t count)
{
    if (!CheckOpen(true) || !CheckCount(buffer, count, true))
        return 0;
    // A negative position is tested separately because -1 could equal an unknown m_Position and
    // skip the seek.
    if (position != m_Position || position < 0)
    {
        if (position < 0 || !PlatformFileSeek(m_Stream, position, PlatformSeekOrigin::Begin))
        {
            m_Position = -1;
            ZeroFill(buffer, 0, static_cast<size_t>(count));
            return 0;
        }
        m_Position = position;
        // The seek just made also serves as the one required between reading and writing, so
        // PrepareAccess need not add another.
        m_LastAccess = LastAccess::None;
    }
    // An empty request comes this far on purpose of its position: the seek has been done, and a
    // following Read continues from there.
    if (count == 0)
        return 0;
    return ReadFromStream(buffer, count, true);
}

bool File::WriteAt(int32_t position, const void* data, int32_t count)
{
    if (!CheckOpen(false) || !CheckCount(data, count, false))
        return false;
    if (position != m_Position || position < 0)
    {
        if (position < 0 || !PlatformFileSeek(m_Stream, position, PlatformSeekOrigin::Begin))
        {
            m_Position = -1;
            return false;
        }
        m_Position = position;
        m_LastAccess = LastAccess::None;
    }
    if (count == 0)
        return true;
    return WriteToStream(data, count, true);
}

bool File::Flush()
{
    if (!CheckOpen(false))
        return false;
    if (PlatformFileFlush(m_Stream))
        return true;
    // The error is fetched before ResyncPosition, whose own platform call could replace it.
    FILE_ERROR("Writing to file " + m_Path + " failed: " + PlatformErrorText(PlatformLastError()));
    ResyncPosition();
    return false;
}
