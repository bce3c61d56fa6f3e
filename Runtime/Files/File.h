#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PlatformFileStream;

// Index into the platform open-mode texts.
enum FileMode
{
    FileModeRead = 0,      // "rb"
    FileModeWrite = 1,     // "wb"
    FileModeReadWrite = 2, // "r+b"
    FileModeAppend = 3,    // "ab"
};

enum FileOpenFlags
{
    QuietOpen = 1, // a final failure is not logged
    RetryOpen = 2, // retry a failed open, up to five attempts in all
};

// Relative paths are resolved against this one process-wide folder (the data folder once the engine runs).
void SetBaseDirectory(std::string_view path);
void ClearBaseDirectory();
const std::string& GetBaseDirectory();

// A non-empty path starting with "/" is returned as it is; any other is joined to the base directory.
std::string MakeAbsolutePath(std::string_view path);
// The path as messages name it: from the base directory on when it lies below it, else as it is.
std::string PathFromBaseDirectory(std::string_view path);
// Opens MakeAbsolutePath(path) in the mode; null on failure (also for a mode outside FileMode).
PlatformFileStream* OpenFileWithMode(std::string_view path, FileMode mode);

// A file over a buffered platform stream that remembers its path and position. Offsets and sizes are 32-bit:
// opening a file of 2 GiB or more is refused, and so is a write that would grow one past that.
// Reads that stop short (end of file, stream error, failed seek) zero-fill the rest of the buffer, so a
// caller never sees stale bytes; the result tells how many bytes are real.
class File
{
public:
    File();
    // Closes a stream the owner left open.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, FileMode mode, int flags = 0);
    // Always true; a failed close is logged.
    bool Close();

    // Sequential operations at the stored position.
    int32_t Read(void* buffer, int32_t count);
    bool Write(const void* data, int32_t count);
    // Positioned operations; a failure sets the position to -1 (unknown).
    int32_t ReadAt(int32_t position, void* buffer, int32_t count);
    bool WriteAt(int32_t position, const void* data, int32_t count);
    // Hands buffered output to the system; false (and a message) when that failed.
    bool Flush();

    bool IsOpen() const { return m_Stream != nullptr; }
    int32_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    PlatformFileStream* GetPlatformStream() const { return m_Stream; }

private:
    enum class LastAccess : uint8_t
    {
        None,
        Read,
        Write,
    };

    bool CheckOpen(bool reading) const;
    bool CheckCount(const void* buffer, int32_t count, bool reading) const;
    void PrepareAccess(LastAccess access);
    int32_t ReadFromStream(void* buffer, int32_t count, bool positioned);
    bool WriteToStream(const void* data, int32_t count, bool positioned);
    void ResyncPosition();

    int32_t m_Position;
    std::string m_Path;
    PlatformFileStream* m_Stream;
    LastAccess m_LastAccess;
    bool m_Append;
};

// Tests replace the pause between open retries so that they need not wait; null restores ThreadSleep.
using FileRetrySleepFunction = void (*)(double seconds);
void SetFileRetrySleepFunction(FileRetrySleepFunction function);
