#include "Runtime/Serialize/DataChecksums.h"

#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <memory>

#include "Platform/System/PlatformFile.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/PathUtilities.h"

namespace
{
constexpr char kListHeader[] = "# CRC-32, length and name of each data file as the build wrote it\n";
// Large enough that opening a piece costs little beside reading it, small enough that waiting for one is short.
constexpr size_t kReadPiece = 512 << 10;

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

std::string LengthDifference(uint64_t actual, uint64_t expected)
{
    if (actual > expected)
        return FormatToString("it is longer than the %" PRIu64 " bytes the build wrote (%s)", expected,
                              kDataChecksumsFile);
    return FormatToString("it is %" PRIu64 " bytes long where the build wrote %" PRIu64 " (%s)", actual, expected,
                          kDataChecksumsFile);
}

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

const DataFileChecksum* DataChecksumTable::Find(const std::string& name) const
{
    auto found = m_Files.find(name);
    return found != m_Files.end() ? &found->second : nullptr;
}

std::string DataChecksumTable::Format() const
{
    std::string text = kListHeader;
    for (const auto& [name, checksum] : m_Files)
        text += FormatToString("%08x %" PRIu64 " %s\n", unsigned(checksum.crc), checksum.size, name.c_str());
    return text;
}

std::string DataChecksumTable::Parse(const std::string& text)
{
    m_Files.clear();
    size_t at = 0;
    for (int line = 1; at < text.size(); ++line)
    {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return FormatToString("line %d has no line end", line);
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        if (row.empty() || row[0] == '#')
            continue;
        const size_t first = row.find(' ');
        const size_t second = first == std::string::npos ? first : row.find(' ', first + 1);
        DataFileChecksum checksum;
        if (second == std::string::npos || second + 1 >= row.size() || !ParseHex(row.substr(0, first), checksum.crc) ||
            !ParseLength(row.substr(first + 1, second - first - 1), checksum.size))
            return FormatToString("line %d is not 'crc length name'", line);
        const std::string name = row.substr(second + 1);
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
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t size = 0;
    for (;;)
    {
        bool failed = false;
        const size_t read = PlatformFileRead(stream.get(), piece.get(), kReadPiece, &failed);
        if (failed)
            return "it cannot be read: " + PlatformErrorText(PlatformLastError());
        if (read == 0)
            break;
        crc = crc32(crc, piece.get(), uInt(read));
        size += read;
    }
    out.size = size;
    out.crc = uint32_t(crc);
    return std::string();
}

std::string CheckDataFileLength(const std::string& path, const DataFileChecksum& expected)
{
    Stream stream;
    const std::string refusal = OpenDataFile(path, stream);
    if (!refusal.empty())
        return refusal;
    const int64_t size = PlatformFileSize(stream.get());
    if (size < 0)
        return "its length cannot be read: " + PlatformErrorText(PlatformLastError());
    if (uint64_t(size) != expected.size)
        return LengthDifference(uint64_t(size), expected.size);
    return std::string();
}

bool WriteDataChecksums(const std::string& folder, const std::vector<std::string>& names, std::string* error)
{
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

namespace
{
// A piece of a file as a CRC-32 and the number of bytes read; empty when read, else the reason.
std::string SumPiece(const std::string& path, uint64_t offset, uint64_t length, uint32_t& crc, uint64_t& read)
{
    Stream stream;
    const std::string refusal = OpenDataFile(path, stream);
    if (!refusal.empty())
        return refusal;
    if (offset > 0 && !PlatformFileSeek(stream.get(), int64_t(offset), PlatformSeekOrigin::Begin))
        return "it cannot be read: " + PlatformErrorText(PlatformLastError());
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size_t(length)]);
    bool failed = false;
    read = PlatformFileRead(stream.get(), bytes.get(), size_t(length), &failed);
    if (failed)
        return "it cannot be read: " + PlatformErrorText(PlatformLastError());
    crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes.get(), uInt(read)));
    return std::string();
}
} // namespace

DataFileVerifier::DataFileVerifier(const std::string& folder, const DataChecksumTable& table)
    : m_Folder(folder), m_Table(table)
{
    for (const auto& [name, checksum] : table.GetFiles())
    {
        File file;
        file.name = name;
        file.expected = checksum;
        file.firstPiece = m_Pieces.size();
        for (uint64_t offset = 0; offset == 0 || offset < checksum.size; offset += kReadPiece)
        {
            Piece piece;
            piece.file = m_Files.size();
            piece.offset = offset;
            piece.length = std::min<uint64_t>(kReadPiece, checksum.size - offset);
            m_Pieces.push_back(piece);
        }
        m_Pieces.back().length += 1;
        file.pieceCount = m_Pieces.size() - file.firstPiece;
        m_FileIndex[name] = m_Files.size();
        m_Files.push_back(file);
    }
    m_Thread = std::make_unique<Thread>();
    m_Thread->SetName("Data file sums");
    m_Thread->Start(&SumInTurn, this);
}

DataFileVerifier::~DataFileVerifier()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = true;
    }
    m_Thread->Join(true);
}

int32_t DataFileVerifier::SumInTurn(void* verifier)
{
    auto& self = *static_cast<DataFileVerifier*>(verifier);
    for (size_t piece = 0; piece < self.m_Pieces.size(); ++piece)
    {
        {
            std::lock_guard<std::mutex> lock(self.m_Lock);
            if (self.m_Stopping)
                break;
        }
        self.SumIfWaiting(piece);
    }
    return 0;
}

void DataFileVerifier::SumIfWaiting(size_t index)
{
    Piece job;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Pieces[index].state != State::Waiting)
            return;
        m_Pieces[index].state = State::Summing;
        job = m_Pieces[index];
    }
    job.problem = SumPiece(JoinPath(m_Folder, m_Files[job.file].name), job.offset, job.length, job.crc, job.read);
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        job.state = State::Done;
        m_Pieces[index] = job;
    }
    m_Summed.notify_all();
}

std::string DataFileVerifier::Judge(const File& file) const
{
    uint64_t read = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t i = file.firstPiece; i < file.firstPiece + file.pieceCount; ++i)
    {
        const Piece& piece = m_Pieces[i];
        if (!piece.problem.empty())
            return piece.problem;
        crc = crc32_combine(crc, piece.crc, z_off_t(piece.read));
        read += piece.read;
    }
    if (read != file.expected.size)
        return LengthDifference(read, file.expected.size);
    if (uint32_t(crc) != file.expected.crc)
        return FormatToString("its bytes differ from what the build wrote (CRC-32 %08x, %s has %08x)", unsigned(crc),
                              kDataChecksumsFile, unsigned(file.expected.crc));
    return std::string();
}

std::string DataFileVerifier::Verify(const std::string& name)
{
    auto found = m_FileIndex.find(name);
    if (found == m_FileIndex.end())
        return std::string();
    const File& file = m_Files[found->second];
    for (size_t i = file.firstPiece; i < file.firstPiece + file.pieceCount; ++i)
        SumIfWaiting(i);
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Summed.wait(lock, [&] {
        for (size_t i = file.firstPiece; i < file.firstPiece + file.pieceCount; ++i)
            if (m_Pieces[i].state != State::Done)
                return false;
        return true;
    });
    return Judge(file);
}

std::string DataFileVerifier::FindDifferentFile()
{
    for (const File& file : m_Files)
    {
        const std::string problem = Verify(file.name);
        if (!problem.empty())
            return "'" + file.name + "' is damaged: " + problem;
    }
    return std::string();
}
