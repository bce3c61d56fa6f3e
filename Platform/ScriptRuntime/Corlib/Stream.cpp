/*
 * Implements byte streams for scripts: an abstract base, one stream over a platform file and one
 * over a byte array. The base's Read, Write, Seek and similar calls hold no logic; they look up
 * the runtime slot of the abstract method and call whatever the object's class put there, so
 * native callers also reach streams written in script. ReadByte, WriteByte and CopyTo are built on
 * those calls. The File and Memory methods fill the slots through the registrations at the end,
 * and check arguments and the open state before touching the file or buffer.
 */
#include "Platform/ScriptRuntime/Corlib/Stream.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/System/PlatformFile.h"

#include <cerrno>
#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System::IO
{

namespace
{
// Finds the abstract method that the registration below declares on Stream itself. Name and
// parameter count must match that registration, because callers read the slot straight from the
// result.
const MethodInfo* StreamMethod(const char* name, int32_t count)
{
    return FindMethod(ClassOf<Stream>(), name, count, kFindDeclaredOnly | kFindInstanceOnly);
}

// Does not return, so callers can go on to use the file or buffer after their open check.
[[noreturn]] void RaiseClosed()
{
    Throw(ScriptRuntime::New<ObjectDisposedException>(String::New("Cannot access a closed Stream.")));
}
}

int32_t Stream::Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    // The lookup runs once and is kept in a static. The slot belongs to Stream's method but is
    // applied to this object, so a derived class's override is the one that runs. The other
    // forwarding methods below work the same way.
    static const MethodInfo* const s_Method = StreamMethod("Read", 3);
    return CallSlot<int32_t, ArrayOf<uint8_t>*, int32_t, int32_t>(this, s_Method->slot, buffer, offset, count);
}

void Stream::Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    static const MethodInfo* const s_Method = StreamMethod("Write", 3);
    CallSlot<void, ArrayOf<uint8_t>*, int32_t, int32_t>(this, s_Method->slot, buffer, offset, count);
}

int64_t Stream::Seek(int64_t offset, SeekOrigin origin)
{
    static const MethodInfo* const s_Method = StreamMethod("Seek", 2);
    return CallSlot<int64_t, int64_t, SeekOrigin>(this, s_Method->slot, offset, origin);
}

void Stream::Flush()
{
    static const MethodInfo* const s_Method = StreamMethod("Flush", 0);
    CallSlot<void>(this, s_Method->slot);
}

int64_t Stream::get_Length()
{
    static const MethodInfo* const s_Method = StreamMethod("get_Length", 0);
    return CallSlot<int64_t>(this, s_Method->slot);
}

int64_t Stream::get_Position()
{
    static const MethodInfo* const s_Method = StreamMethod("get_Position", 0);
    return CallSlot<int64_t>(this, s_Method->slot);
}

void Stream::set_Position(int64_t value)
{
    static const MethodInfo* const s_Method = StreamMethod("set_Position", 1);
    CallSlot<void, int64_t>(this, s_Method->slot, value);
}

bool Stream::get_CanRead()
{
    static const MethodInfo* const s_Method = StreamMethod("get_CanRead", 0);
    return CallSlot<bool>(this, s_Method->slot);
}

bool Stream::get_CanWrite()
{
    static const MethodInfo* const s_Method = StreamMethod("get_CanWrite", 0);
    return CallSlot<bool>(this, s_Method->slot);
}

bool Stream::get_CanSeek()
{
    static const MethodInfo* const s_Method = StreamMethod("get_CanSeek", 0);
    return CallSlot<bool>(this, s_Method->slot);
}

void Stream::Dispose()
{
    // Dispatches through StreamDispose, the method registered under the name "Dispose", so the
    // overrides in FileStream and MemoryStream are reached from here.
    CallVirtual<&Stream::StreamDispose>(this);
}

int32_t Stream::ReadByte()
{
    auto* one = ArrayOf<uint8_t>::New(1);
    // A byte comes back as 0 to 255, which leaves -1 free to mean that nothing was read.
    return Read(one, 0, 1) == 1 ? one->Data()[0] : -1;
}

void Stream::WriteByte(uint8_t value)
{
    auto* one = ArrayOf<uint8_t>::New(1);
    one->Data()[0] = value;
    Write(one, 0, 1);
}

void Stream::CopyTo(Stream* destination)
{
    if (!destination)
        RaiseArgumentNullException("destination");
    // One buffer serves the whole copy, which starts at this stream's current position and ends at
    // the first read that returns 0. Only the bytes just read are written, since a short read
    // leaves older data in the rest of the buffer. Neither stream is flushed or closed.
    auto* buffer = ArrayOf<uint8_t>::New(81920);
    for (int32_t read; (read = Read(buffer, 0, buffer->get_Length())) > 0;)
        destination->Write(buffer, 0, read);
}

void Stream::CheckBuffer(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    if (!buffer)
        RaiseArgumentNullException("buffer");
    if (offset < 0)
        RaiseArgumentOutOfRangeException("offset", "Non-negative number required.");
    if (count < 0)
        RaiseArgumentOutOfRangeException("count", "Non-negative number required.");
    // Subtracting instead of adding offset and count avoids an overflow. With length 10, offset 8
    // and count 3, 2 < 3 raises; offset 10 with count 0 passes. An offset beyond the end gives a
    // negative difference, which is below any count that got this far.
    if (buffer->get_Length() - offset < count)
        RaiseArgumentException("Offset and length were out of bounds for the array or count is greater than the "
                               "number of elements from index to the end of the source collection.");
}

// Append defaults to write access only; the other modes get both reading and writing.
FileStream::FileStream(String* path, FileMode mode) : FileStream(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite)
{
}

FileStream::FileStream(String* path, FileMode mode, FileAccess access) : m_File(nullptr), m_Name(nullptr), m_Access(access)
{
    // A script can cast any integer to an enum, so the ranges are checked before the switch relies
    // on them.
    if (int32_t(mode) < 1 || int32_t(mode) > 6)
        RaiseArgumentOutOfRangeException("mode", "Enum value was out of legal range.");
    if (int32_t(access) < 1 || int32_t(access) > 3)
        RaiseArgumentOutOfRangeException("access", "Enum value was out of legal range.");
    const bool writes = int32_t(access) & int32_t(FileAccess::Write);
    // Without write access only the two modes that can open an existing file unchanged are
    // accepted; the others create, empty or extend one.
    if (!writes && mode != FileMode::Open && mode != FileMode::OpenOrCreate)
        RaiseArgumentException("Combining FileMode and FileAccess values is invalid.");
    // The second argument is true whenever the call may create or change a file, so it is false
    // only for a read-only Open.
    const std::string resolved = ResolveScriptPath(path, writes || mode != FileMode::Open);
    m_Name = path;
    // Only a regular file counts as existing. A directory of that name is treated as absent, so
    // Open and Truncate report ENOENT for it.
    const bool exists = PlatformGetPathKind(resolved.c_str(), true) == PlatformPathKind::RegularFile;
    const char* openMode = "rb";
    switch (mode)
    {
    case FileMode::CreateNew:
        if (exists)
            RaiseFileError(path, EEXIST);
        // The x asks for exclusive creation, so a file that appears after the check above makes
        // the open fail instead of being emptied.
        openMode = "w+bx";
        break;
    case FileMode::Create: openMode = "w+b"; break;
    case FileMode::Open:
        if (!exists)
            RaiseFileError(path, ENOENT);
        // Both forms keep the contents; "r+b" adds writing without truncating.
        openMode = writes ? "r+b" : "rb";
        break;
    // An existing file must not be opened with "w+b", which would empty it. A missing one needs
    // that mode even for read-only access, because "rb" does not create files.
    case FileMode::OpenOrCreate: openMode = exists ? (writes ? "r+b" : "rb") : "w+b"; break;
    case FileMode::Truncate:
        // "w+b" would create a missing file, so its absence has to be caught first.
        if (!exists)
            RaiseFileError(path, ENOENT);
        openMode = "w+b";
        break;
    // Creates the file when it is missing, and puts each write at the end of the file.
    case FileMode::Append: openMode = "ab"; break;
    }
    m_File = PlatformFileOpen(resolved.c_str(), openMode);
    if (!m_File)
        RaiseFileError(path, PlatformLastError());
}

// Raises an IOException whose text includes the platform's last error. Call it directly after the
// operation that failed, before another platform call can replace that error.
void FileStream::Fail(const char* what) const
{
    const std::string message = std::string(what) + " '" + ToUtf8(m_Name) + "' failed: " +
                                PlatformErrorText(PlatformLastError());
    Throw(ScriptRuntime::New<IOException>(String::New(message)));
}

int32_t FileStream::FileRead(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBuffer(buffer, offset, count);
    // Tested before the access check, so a closed stream is reported as closed and not as one that
    // cannot be read.
    if (!m_File)
        RaiseClosed();
    if (!FileCanRead())
        RaiseNotSupportedException("Stream does not support reading.");
    bool error = false;
    // The count may be smaller than asked for, so failure is told by the separate flag and not by
    // a short result.
    const size_t read = PlatformFileRead(m_File, buffer->Data() + offset, size_t(count), &error);
    if (error)
        Fail("Reading");
    return int32_t(read);
}

void FileStream::FileWrite(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBuffer(buffer, offset, count);
    if (!m_File)
        RaiseClosed();
    if (!FileCanWrite())
        RaiseNotSupportedException("Stream does not support writing.");
    // Unlike a read, a write must be complete: anything less than count is raised as an error.
    if (PlatformFileWrite(m_File, buffer->Data() + offset, size_t(count)) != size_t(count))
        Fail("Writing");
}

int64_t FileStream::FileSeek(int64_t offset, SeekOrigin origin)
{
    if (!m_File)
        RaiseClosed();
    // An origin that is neither Begin nor Current is taken as End.
    const PlatformSeekOrigin from = origin == SeekOrigin::Begin     ? PlatformSeekOrigin::Begin
                                    : origin == SeekOrigin::Current ? PlatformSeekOrigin::Current
                                                                    : PlatformSeekOrigin::End;
    if (!PlatformFileSeek(m_File, offset, from))
    {
        // EINVAL is reported as a move before the start of the file; other errors get the general
        // message with the platform's text.
        if (PlatformLastError() == EINVAL)
            Throw(ScriptRuntime::New<IOException>(
                String::New("An attempt was made to move the position before the beginning of the stream.")));
        Fail("Seeking in");
    }
    // The new position is read back from the file, since the offset may be relative to the current
    // position or the end.
    return PlatformFileTell(m_File);
}

void FileStream::FileFlush()
{
    if (!m_File)
        RaiseClosed();
    if (!PlatformFileFlush(m_File))
        Fail("Flushing");
}

int64_t FileStream::FileLength()
{
    if (!m_File)
        RaiseClosed();
    // Buffered writes count as well.
    PlatformFileFlush(m_File);
    return PlatformFileSize(m_File);
}

int64_t FileStream::FilePosition()
{
    if (!m_File)
        RaiseClosed();
    return PlatformFileTell(m_File);
}

void FileStream::FileSetPosition(int64_t value)
{
    if (value < 0)
        RaiseArgumentOutOfRangeException("value", "Non-negative number required.");
    // FileSeek does the check for a closed stream, so a negative value is reported first even when
    // the stream is closed.
    FileSeek(value, SeekOrigin::Begin);
}

void FileStream::FileDispose()
{
    if (m_File)
    {
        PlatformFileStream* file = m_File;
        // Cleared before closing, because Fail raises: if the close fails, the stream still counts
        // as closed, and neither a second Dispose nor the finalizer closes the same handle again.
        m_File = nullptr;
        if (!PlatformFileClose(file))
            Fail("Closing");
    }
}

// Closes a file that was never disposed. The result of the close is ignored here, whereas
// FileDispose raises when it fails.
void FileStream::FinalizeOverride()
{
    if (m_File)
        PlatformFileClose(m_File);
    m_File = nullptr;
}

MemoryStream::MemoryStream() : MemoryStream(0)
{
}

MemoryStream::MemoryStream(int32_t capacity)
    : m_Buffer(nullptr), m_Length(0), m_Position(0), m_Expandable(true), m_Open(true)
{
    if (capacity < 0)
        RaiseArgumentOutOfRangeException("capacity", "Capacity must be positive.");
    // Capacity only reserves room and the length stays 0. With capacity 0 there is no buffer until
    // a write needs one, so m_Buffer may be null while the stream is empty.
    if (capacity > 0)
        m_Buffer = ArrayOf<uint8_t>::New(capacity);
}

// Works directly on the caller's array, so writes show up in it. The whole array counts as
// contents from the start, and the stream can never grow past it. The length is set in the body
// because the array must first be checked for null.
MemoryStream::MemoryStream(ArrayOf<uint8_t>* buffer)
    : m_Buffer(buffer), m_Length(0), m_Position(0), m_Expandable(false), m_Open(true)
{
    if (!buffer)
        RaiseArgumentNullException("buffer");
    m_Length = buffer->get_Length();
}

void MemoryStream::CheckOpen() const
{
    if (!m_Open)
        RaiseClosed();
}

int32_t MemoryStream::MemoryRead(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBuffer(buffer, offset, count);
    CheckOpen();
    // Negative when a seek has moved the position beyond the end; the read then returns 0 and
    // leaves the position where it is. With length 10 and position 7, a request for 5 bytes
    // returns 3.
    const int32_t available = m_Length - m_Position;
    const int32_t read = available < count ? (available > 0 ? available : 0) : count;
    // Also keeps the copy away from m_Buffer when the stream is empty and has no buffer.
    if (read > 0)
        std::memcpy(buffer->Data() + offset, m_Buffer->Data() + m_Position, size_t(read));
    m_Position += read;
    return read;
}

void MemoryStream::MemoryWrite(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBuffer(buffer, offset, count);
    CheckOpen();
    // Written as a subtraction so that the test itself cannot overflow; after it, position plus
    // count fits in 32 bits.
    if (m_Position > INT32_MAX - count)
        Throw(ScriptRuntime::New<IOException>(String::New("Stream was too long.")));
    const int32_t end = m_Position + count;
    const int32_t capacity = m_Buffer ? m_Buffer->get_Length() : 0;
    if (end > capacity)
    {
        if (!m_Expandable)
            RaiseNotSupportedException("Memory stream is not expandable.");
        // Doubling keeps a run of small writes from copying the contents each time. A first write
        // of 10 bytes gives 256; at capacity 256, an end of 260 gives 512 and an end of 1000 gives
        // exactly 1000. Above half the 32-bit range, doubling would overflow, so the size goes to
        // the maximum.
        int32_t grown = capacity < 256 ? 256 : capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2;
        if (grown < end)
            grown = end;
        auto* bigger = ArrayOf<uint8_t>::New(grown);
        // Only the used part is carried over, and nothing when the length is 0, where m_Buffer may
        // still be null.
        if (m_Length > 0)
            std::memcpy(bigger->Data(), m_Buffer->Data(), size_t(m_Length));
        m_Buffer = bigger;
    }
    // A seek beyond the end leaves a gap, which must read as zeros. With length 4 and position 10,
    // bytes 4 to 9 are cleared before the new data goes in at 10.
    if (m_Position > m_Length)
        std::memset(m_Buffer->Data() + m_Length, 0, size_t(m_Position - m_Length));
    std::memcpy(m_Buffer->Data() + m_Position, buffer->Data() + offset, size_t(count));
    m_Position = end;
    // Overwriting inside the contents keeps the length: 4 bytes written at position 2 of a 10-byte
    // stream move the position to 6 and leave the length at 10.
    if (end > m_Length)
        m_Length = end;
}

int64_t MemoryStream::MemorySeek(int64_t offset, SeekOrigin origin)
{
    CheckOpen();
    // The sum is made in 64 bits so it can be compared with the 32-bit limit before narrowing.
    // With length 10, offset -3 from the end gives 7.
    const int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? m_Position : m_Length;
    const int64_t target = base + offset;
    if (target < 0)
        Throw(ScriptRuntime::New<IOException>(
            String::New("An attempt was made to move the position before the beginning of the stream.")));
    if (target > INT32_MAX)
        RaiseArgumentOutOfRangeException("offset", "MemoryStream length must be non-negative and less than 2^31 - 1 - origin.");
    // A target beyond the length is allowed and changes only the position; the length grows at the
    // next write.
    m_Position = int32_t(target);
    return m_Position;
}

int64_t MemoryStream::MemoryLength()
{
    CheckOpen();
    return m_Length;
}

int64_t MemoryStream::MemoryPosition()
{
    CheckOpen();
    return m_Position;
}

void MemoryStream::MemorySetPosition(int64_t value)
{
    if (value < 0)
        RaiseArgumentOutOfRangeException("value", "Non-negative number required.");
    // MemorySeek adds the open check and the upper limit.
    MemorySeek(value, SeekOrigin::Begin);
}

// Copies the contents from the start up to the length, whatever the position, and leaves out
// unused capacity. It makes no open check, unlike the methods around it.
ArrayOf<uint8_t>* MemoryStream::ToArray()
{
    auto* bytes = ArrayOf<uint8_t>::New(m_Length);
    if (m_Length > 0)
        std::memcpy(bytes->Data(), m_Buffer->Data(), size_t(m_Length));
    return bytes;
}

}


SCRIPT_DEFINE_ENUM_TABLE(System::IO, SeekOrigin, "System.IO", "SeekOrigin", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_SeekOrigin)

SCRIPT_DEFINE_ENUM_TABLE(System::IO, FileMode, "System.IO", "FileMode", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_FileMode)

SCRIPT_DEFINE_FLAGS_ENUM_TABLE(System::IO, FileAccess, "System.IO", "FileAccess",
                               ScriptRuntime::GetCorlibImage, ORRIN_ENUM_FileAccess)

SCRIPT_DEFINE_ABSTRACT_CLASS(System::IO::Stream, System::Object, "System.IO", "Stream", ScriptRuntime::GetCorlibImage)
{
    using System::IO::SeekOrigin;
    using System::IO::Stream;
    using Bytes = ArrayOf<uint8_t>*;
    builder.Implements<System::IDisposable>();
    // The names and parameter counts of these abstract methods are what StreamMethod searches for,
    // so a change here needs the same change in the forwarding methods above.
    builder.AbstractMethod<int32_t(Bytes, int32_t, int32_t)>("Read");
    builder.AbstractMethod<void(Bytes, int32_t, int32_t)>("Write");
    builder.AbstractMethod<int64_t(int64_t, SeekOrigin)>("Seek");
    builder.AbstractMethod<void()>("Flush");
    builder.AbstractMethod<int64_t()>("get_Length");
    builder.AbstractMethod<int64_t()>("get_Position");
    builder.AbstractMethod<void(int64_t)>("set_Position");
    builder.AbstractMethod<bool()>("get_CanRead");
    builder.AbstractMethod<bool()>("get_CanWrite");
    builder.AbstractMethod<bool()>("get_CanSeek");
    // StreamDispose fills the slot, not Dispose, because Dispose is itself the call that
    // dispatches to it.
    builder.Virtual<&Stream::StreamDispose>("Dispose");
    builder.Method<&Stream::ReadByte>("ReadByte");
    builder.Method<&Stream::WriteByte>("WriteByte");
    builder.Method<&Stream::Close>("Close");
    builder.Method<&Stream::CopyTo>("CopyTo");
}

SCRIPT_DEFINE_CLASS(System::IO::FileStream, System::IO::Stream, "System.IO", "FileStream", ScriptRuntime::GetCorlibImage)
{
    using System::String;
    using System::IO::FileAccess;
    using System::IO::FileMode;
    using System::IO::FileStream;
    builder.Field<&FileStream::m_Name>("name", kFieldPrivate);
    builder.Constructor<String*, FileMode>();
    builder.Constructor<String*, FileMode, FileAccess>();
    // Each override must keep the name and signature of the abstract method it replaces, so that
    // it takes over the slot the base calls through.
    builder.Override<&FileStream::FileRead>("Read");
    builder.Override<&FileStream::FileWrite>("Write");
    builder.Override<&FileStream::FileSeek>("Seek");
    builder.Override<&FileStream::FileFlush>("Flush");
    builder.Override<&FileStream::FileLength>("get_Length");
    builder.Override<&FileStream::FilePosition>("get_Position");
    builder.Override<&FileStream::FileSetPosition>("set_Position");
    builder.Override<&FileStream::FileCanRead>("get_CanRead");
    builder.Override<&FileStream::FileCanWrite>("get_CanWrite");
    builder.Override<&FileStream::FileCanSeek>("get_CanSeek");
    builder.Override<&FileStream::FileDispose>("Dispose");
    builder.Override<&FileStream::FinalizeOverride>("Finalize", kMethodFamily);
    builder.Method<&FileStream::get_Name>("get_Name");
}

SCRIPT_DEFINE_CLASS(System::IO::MemoryStream, System::IO::Stream, "System.IO", "MemoryStream",
                    ScriptRuntime::GetCorlibImage)
{
    using System::IO::MemoryStream;
    builder.Field<&MemoryStream::m_Buffer>("_buffer", kFieldPrivate);
    builder.Field<&MemoryStream::m_Length>("_length", kFieldPrivate);
    builder.Field<&MemoryStream::m_Position>("_position", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    builder.Constructor<ArrayOf<uint8_t>*>();
    builder.Override<&MemoryStream::MemoryRead>("Read");
    builder.Override<&MemoryStream::MemoryWrite>("Write");
    builder.Override<&MemoryStream::MemorySeek>("Seek");
    builder.Override<&MemoryStream::MemoryFlush>("Flush");
    builder.Override<&MemoryStream::MemoryLength>("get_Length");
    builder.Override<&MemoryStream::MemoryPosition>("get_Position");
    builder.Override<&MemoryStream::MemorySetPosition>("set_Position");
    builder.Override<&MemoryStream::MemoryCanRead>("get_CanRead");
    builder.Override<&MemoryStream::MemoryCanWrite>("get_CanWrite");
    builder.Override<&MemoryStream::MemoryCanSeek>("get_CanSeek");
    builder.Override<&MemoryStream::MemoryDispose>("Dispose");
    builder.Method<&MemoryStream::ToArray>("ToArray");
}
