/*
 * Checks data files against their listed lengths and CRC-32 values, sharing the reading between a
 * background thread and whoever asks for a verdict. The constructor cuts the files into pieces and
 * starts the thread, which walks the pieces in order. Verify sums what is still waiting of its
 * file, waits for pieces under way elsewhere, then judges. The lock guards the piece states and
 * results and the stop flag; the file list and the number of pieces stay fixed once the thread
 * runs.
 */
#include "Runtime/Serialize/DataFileVerifier.h"

#include <zlib.h>

#include <algorithm>

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/PathUtilities.h"

namespace
{
// Large enough that opening a piece costs little beside reading it, small enough that waiting for one is short.
constexpr uint64_t kPieceSize = 512 << 10;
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
        // The test for offset 0 gives an empty file one piece too. A file of 1,200,000 bytes gets
        // pieces of 524,288, 524,288 and 151,424 bytes, the last then raised to 151,425.
        for (uint64_t offset = 0; offset == 0 || offset < checksum.size; offset += kPieceSize)
        {
            Piece piece;
            piece.file = m_Files.size();
            piece.offset = offset;
            piece.length = std::min<uint64_t>(kPieceSize, checksum.size - offset);
            m_Pieces.push_back(piece);
        }
        m_Pieces.back().length += 1;
        file.pieceCount = m_Pieces.size() - file.firstPiece;
        m_FileIndex[name] = m_Files.size();
        m_Files.push_back(file);
    }
    // Started last, because the thread reads the file and piece lists without the lock around
    // their layout.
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
        // Claiming the piece under the lock ensures that one thread alone sums it. The reading
        // then works on a copy with the lock released, so others can claim pieces meanwhile.
        m_Pieces[index].state = State::Summing;
        job = m_Pieces[index];
    }
    job.problem = SumDataFilePiece(JoinPath(m_Folder, m_Files[job.file].name), job.offset, job.length, job.crc, job.read);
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
        // Joins the sums of adjacent stretches without rereading them; the length given must be
        // that of the second stretch, hence the bytes really read.
        crc = crc32_combine(crc, piece.crc, z_off_t(piece.read));
        read += piece.read;
    }
    // Length is judged before the sum. A file listed with 1,000 bytes that has grown yields 1,001
    // here, through the extra byte asked for.
    if (read != file.expected.size)
        return DescribeLengthDifference(read, file.expected.size);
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
    // Pieces already begun or done are passed over at once, so this loop does not wait for the
    // other thread.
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
    // Files are in name order, taken from the table's map, and the search ends at the first that
    // differs.
    for (const File& file : m_Files)
    {
        const std::string problem = Verify(file.name);
        if (!problem.empty())
            return "'" + file.name + "' is damaged: " + problem;
    }
    return std::string();
}
