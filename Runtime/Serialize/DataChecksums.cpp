/*
 * Sums data files with CRC-32 and keeps sums and lengths in a text list in their folder, against
 * which the files can be compared later. WriteDataChecksums sums every named file into a table and
 * saves its formatted text, which Parse turns back into a table. Lengths can be compared without
 * reading contents, and a file can be summed in separate pieces. Functions that return a string
 * give the problem as text, or an empty string on success.
 */
#include "Runtime/Serialize/DataChecksums.h"

#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <memory>

#include "Platform/System/PlatformFile.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/PathUtilities.h"

namespace
{
// Starts with '#' so that Parse skips it; without that mark the list would fail on its own first
// line.
constexpr char kListHeader[] = "# CRC-32, length and name of each data file as the build wrote it\n";
// Reads go through the page cache in pieces of this size.
constexpr size_t kReadPiece = 1 << 20;

// Takes exactly what "%08x" writes: eight digits, lowercase only, which just fill 32 bits.
// "0000001f" gives 1 * 16 + 15 = 31. After a failure the value may be partly filled.
bool ParseHex(const std::string& text, uint32_t& value)
{
    if (text.size() != 8)
        return false;
    value = 0;
    for (char c : text)
    {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        value = value << 4 | uint32_t(digit);
    }
    return true;
}

bool ParseLength(const std::string& text, uint64_t& value)
{
    // Fifteen digits stay far below the 64-bit limit, so the sum below cannot overflow.
    if (text.empty() || text.size() > 15)
        return false;
    value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return true;
}


// Lets a stream close on every return path; unique_ptr does not call it for a null stream, so a
// failed open needs no extra care.
struct StreamCloser
{
    void operator()(PlatformFileStream* stream) const { PlatformFileClose(stream); }
};
using Stream = std::unique_ptr<PlatformFileStream, StreamCloser>;

// The file opened for reading when it is a regular file; else the reason it is not read.
std::string OpenDataFile(const std::string& path, Stream& stream)
{
    const std::string kind = DataFileKindProblem(path);
    if (!kind.empty())
        return kind;
    stream.reset(PlatformFileOpen(path.c_str(), "rb"));
    return stream ? std::string() : "it cannot be opened: " + PlatformErrorText(PlatformLastError());
}
} // namespace

// The pointer leads into the table, so it must not be used after a Parse, which clears the
// entries.
const DataFileChecksum* DataChecksumTable::Find(const std::string& name) const
{
    auto found = m_Files.find(name);
    return found != m_Files.end() ? &found->second : nullptr;
}

std::string DataChecksumTable::Format() const
{
    std::string text = kListHeader;
    // The name goes last because it may contain spaces, and it is appended outside the format
    // string.
    for (const auto& [name, checksum] : m_Files)
        text += FormatToString("%08x %" PRIu64 " ", unsigned(checksum.crc), checksum.size) + name + "\n";
    return text;
}

std::string DataChecksumTable::Parse(const std::string& text)
{
    // Earlier entries are dropped first. When a line is refused, the rows before it remain in the
    // table, so callers must go by the returned text.
    m_Files.clear();
    size_t at = 0;
    for (int line = 1; at < text.size(); ++line)
    {
        // Requiring the final line end means a list cut off in its last row is refused instead of
        // yielding a shortened name.
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return FormatToString("line %d has no line end", line);
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        if (row.empty() || row[0] == '#')
            continue;
        // Only the first two spaces separate fields. In "0000001f 1024 a b" they are at 8 and 13,
        // so the length is the 4 characters from 9 and the name is "a b".
        const size_t first = row.find(' ');
        const size_t second = first == std::string::npos ? first : row.find(' ', first + 1);
        DataFileChecksum checksum;
        if (second == std::string::npos || second + 1 >= row.size() || !ParseHex(row.substr(0, first), checksum.crc) ||
            !ParseLength(row.substr(first + 1, second - first - 1), checksum.size))
            return FormatToString("line %d is not 'crc length name'", line);
        // The check below also refuses a carriage return, so a list saved with CRLF line ends
        // fails. The cast to uint8_t lets bytes from 0x80 up pass, as UTF-8 names need.
        const std::string name = row.substr(second + 1);
        // A file name of the data holds no control character (NUL among them).
        if (std::any_of(name.begin(), name.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; }))
            return FormatToString("line %d names a file with a control character", line);
        if (!m_Files.emplace(name, checksum).second)
            return FormatToString("line %d names '%s' a second time", line, name.c_str());
    }
    return std::string();
}

std::string DataFileKindProblem(const std::string& path)
{
    switch (PlatformGetPathKind(path.c_str(), true))
    {
    case PlatformPathKind::RegularFile:
        return std::string();
    case PlatformPathKind::Missing:
        return kDataFileMissing;
    case PlatformPathKind::Directory:
        return "it is a folder, not a file";
    default:
        // Devices and pipes are refused before they are opened: a read of one might never end.
        return "it is not a regular file";
    }
}

std::string ComputeDataFileChecksum(const std::string& path, DataFileChecksum& out)
{
    Stream stream;
    const std::string refusal = OpenDataFile(path, stream);
    if (!refusal.empty())
        return refusal;
    std::unique_ptr<uint8_t[]> piece(new uint8_t[kReadPiece]);
    // Starts from zlib's initial value; feeding the pieces in order gives the same sum as one call
    // over the whole file. An empty file ends with sum 0 and length 0, which is a success.
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t size = 0;
    for (;;)
    {
        bool failed = false;
        const size_t read = PlatformFileRead(stream.get(), piece.get(), kReadPiece, &failed);
        // Tested before the count, because a failed read that returned 0 bytes would otherwise
        // pass for the end of the file.
        if (failed)
            return "it cannot be read: " + PlatformErrorText(PlatformLastError());
        if (read == 0)
            break;
        crc = crc32(crc, piece.get(), uInt(read));
        size += read;
    }
    // Written only after the whole file was read, so a failure leaves the caller's value as it
    // was.
    out.size = size;
    out.crc = uint32_t(crc);
    return std::string();
}

// Never reads the contents, so it is quick but cannot notice a change that keeps the length.
std::string CheckDataFileLength(const std::string& path, const DataFileChecksum& expected)
{
    Stream stream;
    const std::string refusal = OpenDataFile(path, stream);
    if (!refusal.empty())
        return refusal;
    const int64_t size = PlatformFileSize(stream.get());
    // Must precede the cast below, where a negative result would turn into a huge length.
    if (size < 0)
        return "its length cannot be read: " + PlatformErrorText(PlatformLastError());
    if (uint64_t(size) != expected.size)
        return DescribeLengthDifference(uint64_t(size), expected.size);
    return std::string();
}

bool WriteDataChecksums(const std::string& folder, const std::vector<std::string>& names, std::string* error)
{
    // Everything is summed before the list is written, so one unreadable file ends the call with
    // any existing list untouched.
    DataChecksumTable table;
    for (const std::string& name : names)
    {
        DataFileChecksum checksum;
        const std::string problem = ComputeDataFileChecksum(JoinPath(folder, name), checksum);
        if (!problem.empty())
        {
            if (error != nullptr)
                *error = "'" + name + "' cannot be summed: " + problem;
            return false;
        }
        table.Set(name, checksum);
    }
    const std::string text = table.Format();
    if (!WriteDataFileAtomically(JoinPath(folder, kDataChecksumsFile), text.data(), text.size()))
    {
        if (error != nullptr)
            *error = std::string("cannot write '") + kDataChecksumsFile + "'";
        return false;
    }
    return true;
}

// Opens the file anew on each call and starts a fresh sum, so pieces can be handled independently,
// though their sums must be combined to get the whole file's. The length is allocated at once and
// must fit zlib's unsigned int.
std::string SumDataFilePiece(const std::string& path, uint64_t offset, uint64_t length, uint32_t& crc, uint64_t& read)
{
    Stream stream;
    const std::string refusal = OpenDataFile(path, stream);
    if (!refusal.empty())
        return refusal;
    if (offset > 0 && !PlatformFileSeek(stream.get(), int64_t(offset), PlatformSeekOrigin::Begin))
        return "it cannot be read: " + PlatformErrorText(PlatformLastError());
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size_t(length)]);
    bool failed = false;
    // May be less than length when the file ends early, which is no error here: the sum covers
    // just these bytes, and the caller has to compare the count.
    read = PlatformFileRead(stream.get(), bytes.get(), size_t(length), &failed);
    if (failed)
        return "it cannot be read: " + PlatformErrorText(PlatformLastError());
    crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes.get(), uInt(read)));
    return std::string();
}

std::string DescribeLengthDifference(uint64_t actual, uint64_t expected)
{
    // Meant for lengths that differ, as equal ones would get the second text. For 90 bytes against
    // 100 it says "it is 90 bytes long where the build wrote 100".
    if (actual > expected)
        return FormatToString("it is longer than the %" PRIu64 " bytes the build wrote (%s)", expected,
                              kDataChecksumsFile);
    return FormatToString("it is %" PRIu64 " bytes long where the build wrote %" PRIu64 " (%s)", actual, expected,
                          kDataChecksumsFile);
}
