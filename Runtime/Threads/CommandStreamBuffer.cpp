/*
 * Hands out aligned byte ranges of one buffer to a writer and a reader, which must reserve the
 * same sizes and alignments in the same order because the stream stores no wrap marker. The inline
 * reservation functions compare each item with a cached limit, and only an item that crosses it
 * comes here. A growable stream then reallocates, while a ring wraps or sleeps until the other
 * side has published enough progress. PublishWrittenData and ReleaseReadData make that progress
 * visible and wake a sleeper, so a ring needs both to keep moving.
 */
#include "Runtime/Threads/CommandStreamBuffer.h"

#include "Platform/System/PlatformClock.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace
{
// Must stay a power of two, since CreateFromMemory uses it as a mask. Items are aligned as offsets
// from the buffer start, so an item alignment above 16 does not guarantee an equally aligned
// address.
constexpr uintptr_t kDataAlignment = 16;

void LogStreamError(const char* message, int line)
{
    LogMessage(message, 0, "", line, kLogError);
}

// Nulling the pointer matters: HandleWriteOverrun takes a null mutex to mean that the stream is
// not a ring, and the wake functions test their semaphores.
template <class T>
void DeleteSyncObject(T*& object)
{
    OrrinDelete(object, kMemUtility);
    object = nullptr;
}
}

CommandStreamBuffer::CommandStreamBuffer()
    : m_Mode(CommandStreamMode::ReadOnly), m_Buffer(nullptr), m_BufferSize(0),
      m_GrowIncrement(kDefaultGrowIncrement), m_InlineReaderState(), m_InlineWriterState(), m_Mutex(nullptr),
      m_WriterWakeUp(nullptr), m_ReaderWakeUp(nullptr), m_WriterWaiting(0), m_ReaderWaiting(0),
      m_ReaderWaitTime(0.0), m_WriterWaitTime(0.0), m_OwnsBuffer(false)
{
    // An empty stream refuses every item instead of following null states.
    m_ReaderState = &m_InlineReaderState;
    m_WriterState = &m_InlineWriterState;
}

CommandStreamBuffer::~CommandStreamBuffer()
{
    // Neither side may still be using the stream, and a caller-supplied block must still exist,
    // because Destroy writes to the states inside it.
    Destroy();
}

// The previous contents are gone even when the call is refused or the allocation fails; the stream
// is then left empty and read-only.
bool CommandStreamBuffer::Create(CommandStreamMode mode, uint32_t size)
{
    Destroy();
    if (mode == CommandStreamMode::CallerMemory)
    {
        LogStreamError("CommandStreamBuffer: a caller-memory stream needs the caller's block", __LINE__);
        return false;
    }
    m_Mode = mode;
    m_ReaderState = &m_InlineReaderState;
    m_WriterState = &m_InlineWriterState;
    ResetStates();
    if (size != 0)
    {
        m_Buffer = static_cast<uint8_t*>(LabeledMalloc(size, kDataAlignment, kMemUtility, 0, __FILE__, __LINE__));
        m_OwnsBuffer = true;
        if (!m_Buffer)
        {
            Destroy();
            return false;
        }
    }
    m_BufferSize = size;
    // The writer may fill the whole first lap without consulting the reader. The reader's limit
    // stays 0, so its first non-empty read goes through HandleReadOverrun.
    m_WriterState->limit = size;
    if (mode == CommandStreamMode::ThreadedRing)
        CreateSynchronization();
    return true;
}

bool CommandStreamBuffer::CreateFromMemory(CommandStreamMode mode, uint32_t totalSize, void* block)
{
    Destroy();
    // A growable stream would reallocate the caller's block, and a read-only one has nothing to read.
    if (mode != CommandStreamMode::ThreadedRing && mode != CommandStreamMode::CallerMemory)
    {
        LogStreamError("CommandStreamBuffer: only a ring can live in caller memory", __LINE__);
        return false;
    }
    uintptr_t base = reinterpret_cast<uintptr_t>(block);
    // Skips the two 20-byte states and rounds up to 16. A block at 0x1000 gives 0x1037, masked to
    // 0x1030, so data starts at offset 48 and a 1024-byte block leaves a ring of 976 bytes.
    uintptr_t data = (base + 2 * sizeof(CommandStreamState) + kDataAlignment - 1) & ~(kDataAlignment - 1);
    if (!block || base % alignof(CommandStreamState) != 0 || totalSize < data - base)
    {
        LogStreamError("CommandStreamBuffer: the caller's block is too small or misaligned", __LINE__);
        return false;
    }
    m_Mode = mode;
    m_ReaderState = static_cast<CommandStreamState*>(block);
    m_WriterState = m_ReaderState + 1;
    ResetStates();
    m_Buffer = reinterpret_cast<uint8_t*>(data);
    m_BufferSize = totalSize - static_cast<uint32_t>(data - base);
    m_OwnsBuffer = false;
    m_WriterState->limit = m_BufferSize;
    // The overrun path of both ring kinds locks and waits, so both get the objects it uses.
    CreateSynchronization();
    return true;
}

void CommandStreamBuffer::CreateReadOnly(const void* data, uint32_t size)
{
    Destroy();
    m_Mode = CommandStreamMode::ReadOnly;
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(data));
    m_BufferSize = size;
    m_OwnsBuffer = false;
    m_ReaderState = &m_InlineReaderState;
    m_WriterState = &m_InlineWriterState;
    ResetStates();
    // Reads within the given bytes never leave the inline path. The writer's limit stays 0, so a
    // non-empty write reaches HandleWriteOverrun and is refused there.
    m_ReaderState->limit = size;
}

// Takes no lock and wakes nobody, so both sides must be idle. A growable stream keeps the size it
// has grown to.
void CommandStreamBuffer::Reset()
{
    ResetStates();
    m_WriterState->limit = m_BufferSize;
    if (m_Mode == CommandStreamMode::ReadOnly)
        m_ReaderState->limit = m_BufferSize;
}

void CommandStreamBuffer::ResetStates()
{
    *m_ReaderState = CommandStreamState();
    *m_WriterState = CommandStreamState();
}

void CommandStreamBuffer::Destroy()
{
    if (m_OwnsBuffer)
        LabeledFree(m_Buffer, kMemUtility);
    // Has to run while the pointers still lead to the states in use, which may lie in the caller's
    // block; the inline ones are cleared separately below.
    ResetStates();
    DestroySynchronization();

    m_Mode = CommandStreamMode::ReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_GrowIncrement = kDefaultGrowIncrement;
    m_ReaderState = &m_InlineReaderState;
    m_WriterState = &m_InlineWriterState;
    m_InlineReaderState = CommandStreamState();
    m_InlineWriterState = CommandStreamState();
    m_WriterWaiting = 0;
    m_ReaderWaiting = 0;
    m_ReaderWaitTime = 0.0;
    m_WriterWaitTime = 0.0;
    m_OwnsBuffer = false;
}

void CommandStreamBuffer::CreateSynchronization()
{
    m_Mutex = OrrinNew<Mutex>(kMemUtility);
    m_WriterWakeUp = OrrinNew<Semaphore>(kMemUtility);
    m_ReaderWakeUp = OrrinNew<Semaphore>(kMemUtility);
}

void CommandStreamBuffer::DestroySynchronization()
{
    DeleteSyncObject(m_Mutex);
    DeleteSyncObject(m_WriterWakeUp);
    DeleteSyncObject(m_ReaderWakeUp);
}

uint32_t CommandStreamBuffer::GetCurrentSize() const
{
    return m_Mode == CommandStreamMode::Growable ? m_WriterState->position : m_BufferSize;
}

void CommandStreamBuffer::PublishState(CommandStreamState& state)
{
    // Orders the item bytes before the position that announces them; on the reader's side, the
    // reads before the position that gives their room away.
    FullMemoryBarrier();
    if (state.publishedWrapCount == state.wrapCount)
    {
        AtomicStore(&state.publishedPosition, state.position);
    }
    else
    {
        // The other side must never see a new wrap count with a position of the old lap.
        Mutex::AutoLock lock(*m_Mutex);
        AtomicStore(&state.publishedPosition, state.position);
        AtomicStore(&state.publishedWrapCount, state.wrapCount);
    }
    // Pairs with the barrier a waiter issues after raising its waiting flag: either the wake that
    // follows sees the flag, or the waiter's second look sees the new position.
    FullMemoryBarrier();
}

void CommandStreamBuffer::PublishWrittenData()
{
    PublishState(*m_WriterState);
    WakeReader();
}

void CommandStreamBuffer::ReleaseReadData()
{
    PublishState(*m_ReaderState);
    WakeWriter();
}

void CommandStreamBuffer::WakeWriter()
{
    // The exchange from 1 to 0 lets one caller claim the wake, so each raised flag yields a single
    // signal however many threads try.
    if (AtomicCompareExchange(&m_WriterWaiting, 0, 1) && m_WriterWakeUp)
        m_WriterWakeUp->Signal();
}

void CommandStreamBuffer::WakeReader()
{
    if (AtomicCompareExchange(&m_ReaderWaiting, 0, 1) && m_ReaderWakeUp)
        m_ReaderWakeUp->Signal();
}

bool CommandStreamBuffer::HandleWriteOverrun(uint32_t& start, uint32_t& end)
{
    CommandStreamState& writer = *m_WriterState;
    if (end < start)
    {
        LogStreamError("CommandStreamBuffer: item does not fit a 32-bit stream", __LINE__);
        return false;
    }
    if (m_Mode == CommandStreamMode::Growable)
    {
        uint32_t needed = end - start;
        uint64_t newSize = static_cast<uint64_t>(m_BufferSize) + (needed > m_GrowIncrement ? needed : m_GrowIncrement);
        // Alignment can put start beyond the old end. With 100 bytes full, a 9000-byte item
        // aligned to 16 starts at 112 and ends at 9112, but 100 + 9000 is only 9100, so the size
        // is raised to 9112.
        if (newSize < end)
            newSize = end;
        if (newSize > UINT32_MAX)
        {
            LogStreamError("CommandStreamBuffer: item does not fit a 32-bit stream", __LINE__);
            return false;
        }
        void* grown = LabeledRealloc(m_Buffer, static_cast<size_t>(newSize), kDataAlignment, kMemUtility, 0,
                                     __FILE__, __LINE__);
        if (!grown)
            return false;
        // The block may have moved, so pointers from earlier reservations or GetBuffer must not be
        // used after a write that grows the stream. On failure the old buffer is kept.
        m_Buffer = static_cast<uint8_t*>(grown);
        m_OwnsBuffer = true;
        m_BufferSize = static_cast<uint32_t>(newSize);
        writer.limit = m_BufferSize;
        return true;
    }
    if (!m_Mutex)
    {
        LogStreamError("CommandStreamBuffer: write past the end of a read-only stream", __LINE__);
        return false;
    }
    // An item larger than the ring could never get its room and the writer would wait for ever.
    if (end - start > m_BufferSize)
    {
        LogStreamError("CommandStreamBuffer: item larger than the ring", __LINE__);
        return false;
    }

    const CommandStreamState& reader = *m_ReaderState;
    m_Mutex->Lock();
    // An item is never split across the end. In a 64-byte ring, 16 bytes at offset 56 would end at
    // 72, so the item moves to 0..16 on the next lap and the 8 tail bytes are skipped.
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        writer.position = 0;
        ++writer.wrapCount;
    }
    for (;;)
    {
        FullMemoryBarrier();
        uint32_t position = AtomicLoad(&reader.publishedPosition);
        uint32_t wrapCount = AtomicLoad(&reader.publishedWrapCount);
        // On the same lap the writer may run to the end of the buffer; one lap ahead, only up to
        // what the reader has released. If the reader has released up to 40, the item ending at 16
        // fits; at 8 the writer must wait. Further ahead nothing is free.
        if (wrapCount == writer.wrapCount)
            writer.limit = m_BufferSize;
        else if (writer.wrapCount == wrapCount + 1)
            writer.limit = position;
        else
            writer.limit = 0;
        if (end <= writer.limit)
            break;

        AtomicIncrement(&m_WriterWaiting);
        FullMemoryBarrier();
        m_Mutex->Unlock();
        // A release that came in since the read above must not leave this side asleep.
        if (AtomicLoad(&reader.publishedPosition) != position || AtomicLoad(&reader.publishedWrapCount) != wrapCount)
            WakeWriter();
        // The reader may be asleep as well, so it is made to look again. Nothing is published
        // here: items written since the last PublishWrittenData stay invisible while the writer
        // sleeps.
        WakeReader();
        double sleepStart = GetTimeSinceStartup();
        m_WriterWakeUp->Wait();
        m_WriterWaitTime += GetTimeSinceStartup() - sleepStart;
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

bool CommandStreamBuffer::HandleReadOverrun(uint32_t& start, uint32_t& end)
{
    CommandStreamState& reader = *m_ReaderState;
    if (m_Mode == CommandStreamMode::Growable || m_Mode == CommandStreamMode::ReadOnly)
    {
        // One thread only: everything written so far (or given) may be read, and nothing beyond it.
        uint32_t limit = m_Mode == CommandStreamMode::Growable ? m_WriterState->position : m_BufferSize;
        if (end >= start && end <= limit)
        {
            reader.limit = limit;
            return true;
        }
        LogStreamError("CommandStreamBuffer: read past the end of the stream", __LINE__);
        return false;
    }
    if (end < start || end - start > m_BufferSize)
    {
        LogStreamError("CommandStreamBuffer: item larger than the ring", __LINE__);
        return false;
    }

    const CommandStreamState& writer = *m_WriterState;
    m_Mutex->Lock();
    // The same test as the writer's, on the same size and offset, so the reader jumps at the same
    // item without being told.
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        reader.position = 0;
        ++reader.wrapCount;
    }
    for (;;)
    {
        FullMemoryBarrier();
        uint32_t position = AtomicLoad(&writer.publishedPosition);
        uint32_t wrapCount = AtomicLoad(&writer.publishedWrapCount);
        // On the same lap the reader stops at the writer's published position. Once the writer has
        // published the next lap, the rest of the old one is complete and readable to the buffer's
        // end.
        if (wrapCount == reader.wrapCount)
            reader.limit = position;
        else if (wrapCount == reader.wrapCount + 1)
            reader.limit = m_BufferSize;
        else
            reader.limit = 0;
        if (end <= reader.limit)
            break;

        AtomicIncrement(&m_ReaderWaiting);
        FullMemoryBarrier();
        m_Mutex->Unlock();
        // Covers a publication that arrived before the flag was raised: the reader signals itself,
        // and the wait below returns at once.
        if (AtomicLoad(&writer.publishedPosition) != position || AtomicLoad(&writer.publishedWrapCount) != wrapCount)
            WakeReader();
        WakeWriter();
        double sleepStart = GetTimeSinceStartup();
        m_ReaderWakeUp->Wait();
        m_ReaderWaitTime += GetTimeSinceStartup() - sleepStart;
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

// The stream holds the size, then each chunk padded to the alignment and followed by a marker. Ten
// bytes in chunks of 4, aligned to 4, go as 4, 4 and 2, the last taking 4 bytes of room. In a
// ring, a padded chunk must fit the buffer.
void CommandStreamBuffer::WriteLargeBlock(const void* source, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    WriteValueType<uint32_t>(size, 4);
    // Kept in 64 bits so that the offset cannot wrap around when size is close to 4 GB.
    uint64_t step = chunkSize == 0 ? (size == 0 ? 1 : size) : chunkSize;
    for (uint64_t offset = 0; offset < size; offset += step)
    {
        uint32_t length = static_cast<uint32_t>(size - offset < step ? size - offset : step);
        if (void* chunk = GetWriteDataPointer(AlignUp(length, alignment), alignment))
            std::memcpy(chunk, static_cast<const uint8_t*>(source) + offset, length);
        WriteValueType<uint32_t>(kLargeBlockMarker, 4);
        PublishWrittenData();
    }
    // For an empty block the loop publishes nothing, so this is what makes the size word visible.
    PublishWrittenData();
}

// Size, alignment and chunkSize must equal the writer's: the stored size and markers are read only
// to step over them, and the chunk layout is computed from the arguments.
void CommandStreamBuffer::ReadLargeBlock(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    ReadValueType<uint32_t>(4);
    uint64_t step = chunkSize == 0 ? (size == 0 ? 1 : size) : chunkSize;
    for (uint64_t offset = 0; offset < size; offset += step)
    {
        uint32_t length = static_cast<uint32_t>(size - offset < step ? size - offset : step);
        const void* chunk = GetReadDataPointer(AlignUp(length, alignment), alignment);
        if (chunk && destination)
            std::memcpy(static_cast<uint8_t*>(destination) + offset, chunk, length);
        ReadValueType<uint32_t>(4);
        // Releasing after each chunk gives the writer room for the next, which lets a block larger
        // than the ring pass through.
        ReleaseReadData();
    }
}
