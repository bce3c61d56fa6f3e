/*
 * Declares the script-visible stream types: an abstract base, a file-backed stream and an
 * in-memory one. Callers hold a Stream pointer and use its operations, while the File and Memory
 * methods of matching purpose do the work for their own class. A stream moves one way from open to
 * closed: the file stream is open while its handle is set, the memory stream while its flag is
 * set. The CanRead, CanWrite and CanSeek answers of both derived classes come from that state and
 * turn false after closing.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"

struct PlatformFileStream;

// System.IO streams: the abstract Stream with its virtual Read, Write, Seek, Flush and length, a FileStream over
// a file of the game's data or save folder (see File.h), and a MemoryStream over a growing byte array. A closed
// stream raises System.ObjectDisposedException.

namespace System::IO
{

#define ORRIN_ENUM_SeekOrigin(ENTRY) \
    ENTRY(Begin, 0) \
    ENTRY(Current, 1) \
    ENTRY(End, 2)
enum class SeekOrigin : int32_t
{
    ORRIN_ENUM_SeekOrigin(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SeekOrigin);

#define ORRIN_ENUM_FileMode(ENTRY) \
    ENTRY(CreateNew, 1) \
    ENTRY(Create, 2) \
    ENTRY(Open, 3) \
    ENTRY(OpenOrCreate, 4) \
    ENTRY(Truncate, 5) \
    ENTRY(Append, 6)
enum class FileMode : int32_t
{
    ORRIN_ENUM_FileMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FileMode);

#define ORRIN_ENUM_FileAccess(ENTRY) \
    ENTRY(Read, 1) \
    ENTRY(Write, 2) \
    ENTRY(ReadWrite, 3)
// Read and Write are separate bits and ReadWrite is both (1 | 2 = 3), which is why FileStream can
// test a permission with a bitwise and.
enum class FileAccess : int32_t
{
    ORRIN_ENUM_FileAccess(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FileAccess);

// The operations are not C++ virtual functions, so a derived class cannot take one over by
// declaring a method of the same name.
class Stream : public Object, public IDisposable
{
    SCRIPT_CLASS(Stream)
public:
    // Virtual: dispatched through the class.
    int32_t Read(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    void Write(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    int64_t Seek(int64_t offset, SeekOrigin origin);
    void Flush();
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t value);
    bool get_CanRead();
    bool get_CanWrite();
    bool get_CanSeek();
    void Dispose();

    // -1 at the end.
    int32_t ReadByte();
    void WriteByte(uint8_t value);
    // Closing and disposing are the same operation, so code placed in one is reached through the
    // other.
    void Close() { Dispose(); }
    void CopyTo(Stream* destination);

protected:
    // Shared argument check for the buffer, offset and count triple that the read and write
    // methods take.
    static void CheckBuffer(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    void StreamDispose() {}
};

class FileStream : public Stream
{
    SCRIPT_CLASS(FileStream)
public:
    // The path is checked against the game's folders; a missing file raises System.IO.FileNotFoundException.
    FileStream(String* path, FileMode mode);
    FileStream(String* path, FileMode mode, FileAccess access);

    int32_t FileRead(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    void FileWrite(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    int64_t FileSeek(int64_t offset, SeekOrigin origin);
    void FileFlush();
    int64_t FileLength();
    int64_t FilePosition();
    void FileSetPosition(int64_t value);
    // Needs both an open file and the read bit. With ReadWrite, 3 & 1 is 1, so reading is allowed;
    // with Write, 2 & 1 is 0.
    bool FileCanRead() { return m_File && (int32_t(m_Access) & int32_t(FileAccess::Read)); }
    bool FileCanWrite() { return m_File && (int32_t(m_Access) & int32_t(FileAccess::Write)); }
    // Depends on the open file alone, whatever the access.
    bool FileCanSeek() { return m_File != nullptr; }
    void FileDispose();
    void FinalizeOverride();
    String* get_Name() { return m_Name; }

private:
    PlatformFileStream* Open() const;
    void Fail(const char* what) const;

    // Null means that the stream is closed; the three CanXxx methods above rely on this.
    PlatformFileStream* m_File;
    String* m_Name;
    FileAccess m_Access;
};

class MemoryStream : public Stream
{
    SCRIPT_CLASS(MemoryStream)
public:
    MemoryStream();
    explicit MemoryStream(int32_t capacity);
    // Over the array, fixed in size (writes go into it).
    explicit MemoryStream(ScriptRuntime::ArrayOf<uint8_t>* buffer);

    int32_t MemoryRead(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    void MemoryWrite(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    int64_t MemorySeek(int64_t offset, SeekOrigin origin);
    void MemoryFlush() {}
    int64_t MemoryLength();
    int64_t MemoryPosition();
    void MemorySetPosition(int64_t value);
    bool MemoryCanRead() { return m_Open; }
    bool MemoryCanWrite() { return m_Open; }
    bool MemoryCanSeek() { return m_Open; }
    // Only the flag changes: the buffer, length and position keep their values.
    void MemoryDispose() { m_Open = false; }
    ScriptRuntime::ArrayOf<uint8_t>* ToArray();

private:
    void CheckOpen() const;

    ScriptRuntime::ArrayOf<uint8_t>* m_Buffer;
    // Length and position are 32-bit although the interface uses 64-bit values, so a value from a
    // caller must be range-checked before it is stored here.
    int32_t m_Length;
    int32_t m_Position;
    bool m_Expandable;
    bool m_Open;
};

}
