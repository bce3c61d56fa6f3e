#pragma once

#include <cstdint>

class Mutex;
class Semaphore;

// One side's progress. The layout matters: in caller memory the reader's state is the block's first 20
// bytes and the writer's the next 20.
struct CommandStreamState
{
    uint32_t position;           // next byte offset this side will use
    uint32_t limit;              // end of what this side may use without consulting the other side
    uint32_t wrapCount;          // times this side went back to offset 0
    uint32_t publishedPosition;  // position last made visible to the other side
    uint32_t publishedWrapCount; // wrap count last made visible to the other side
};
static_assert(sizeof(CommandStreamState) == 20, "CommandStreamState is five 32-bit words");

enum class CommandStreamMode : int32_t
{
    ThreadedRing = 0, // writer and reader on two threads, a fixed ring, each waits for the other
    ReadOnly = 1,     // reading given bytes; the stream owns nothing
    Growable = 2,     // one thread; the buffer grows instead of wrapping
    CallerMemory = 3, // a ring in a block the caller supplies, states included
};

// A byte stream with one writer and one reader and no framing of its own: both sides make the same
// sequence of item reservations (size and alignment), so both compute the same positions and wrap points.
// A side's progress becomes visible to the other only through PublishWrittenData and ReleaseReadData.
class CommandStreamBuffer
{
public:
    static constexpr uint32_t kDefaultGrowIncrement = 8192;
    static constexpr uint32_t kLargeBlockMarker = 1234;

    CommandStreamBuffer();
    ~CommandStreamBuffer();
    CommandStreamBuffer(const CommandStreamBuffer&) = delete;
    CommandStreamBuffer& operator=(const CommandStreamBuffer&) = delete;

    // A growable stream of size 0 allocates on its first write. CallerMemory needs CreateFromMemory.
    bool Create(CommandStreamMode mode, uint32_t size);
    // States at the start of the block, data after them at a 16-byte aligned address.
    // Only ThreadedRing and CallerMemory can live in a caller's block.
    bool CreateFromMemory(CommandStreamMode mode, uint32_t totalSize, void* block);
    void CreateReadOnly(const void* data, uint32_t size);
    // Zeroes both states to restart a recording.
    void Reset();
    void Destroy();

    // Growable: the bytes recorded; otherwise the buffer size.
    uint32_t GetCurrentSize() const;
    void* GetBuffer() const { return m_Buffer; }
    CommandStreamMode GetMode() const { return m_Mode; }
    uint32_t GetBufferSize() const { return m_BufferSize; }

    // Reserve an item on one side; null when the stream refuses it (an error has been logged).
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment);
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment);

    template <class T>
    void WriteValueType(const T& value, uint32_t alignment = DefaultAlignment<T>())
    {
        if (void* data = GetWriteDataPointer(sizeof(T), alignment))
            __builtin_memcpy(data, &value, sizeof(T));
    }

    // A refused read gives a value-initialised T.
    template <class T>
    T ReadValueType(uint32_t alignment = DefaultAlignment<T>())
    {
        T value{};
        if (const void* data = GetReadDataPointer(sizeof(T), alignment))
            __builtin_memcpy(&value, data, sizeof(T));
        return value;
    }

    // In chunks, so a block larger than the ring passes while the reader consumes earlier chunks.
    // chunkSize 0 sends the block as one chunk.
    void WriteLargeBlock(const void* source, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    // With no destination the bytes are skipped.
    void ReadLargeBlock(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    void PublishWrittenData();
    void ReleaseReadData();

    // Called when an item crosses the side's limit; may move the item. False when it is refused.
    bool HandleWriteOverrun(uint32_t& start, uint32_t& end);
    bool HandleReadOverrun(uint32_t& start, uint32_t& end);

    void PublishState(CommandStreamState& state);
    void WakeWriter();
    void WakeReader();

    const CommandStreamState& GetReaderState() const { return *m_ReaderState; }
    const CommandStreamState& GetWriterState() const { return *m_WriterState; }
    double GetReaderWaitTime() const { return m_ReaderWaitTime; }
    double GetWriterWaitTime() const { return m_WriterWaitTime; }
    void ResetWriterWaitTime() { m_WriterWaitTime = 0.0; }
    void ResetReaderWaitTime() { m_ReaderWaitTime = 0.0; }

    template <class T>
    static constexpr uint32_t DefaultAlignment()
    {
        return alignof(T) < 4 ? 4 : static_cast<uint32_t>(alignof(T));
    }

private:
    static uint32_t AlignUp(uint32_t value, uint32_t alignment)
    {
        return alignment <= 1 ? value : (value + alignment - 1) & ~(alignment - 1);
    }
    void CreateSynchronization();
    void DestroySynchronization();
    void ResetStates();

    CommandStreamMode m_Mode;
    uint8_t* m_Buffer;
    uint32_t m_BufferSize;
    uint32_t m_GrowIncrement;
    CommandStreamState* m_ReaderState;
    CommandStreamState* m_WriterState;
    CommandStreamState m_InlineReaderState;
    CommandStreamState m_InlineWriterState;
    Mutex* m_Mutex;
    Semaphore* m_WriterWakeUp;
    Semaphore* m_ReaderWakeUp;
    int32_t m_WriterWaiting;
    int32_t m_ReaderWaiting;
    double m_ReaderWaitTime;
    double m_WriterWaitTime;
    bool m_OwnsBuffer;
};

inline void* CommandStreamBuffer::GetWriteDataPointer(uint32_t size, uint32_t alignment)
{
    CommandStreamState& state = *m_WriterState;
    uint32_t start = AlignUp(state.position, alignment);
    uint32_t end = start + size;
    if ((end > state.limit || end < start) && !HandleWriteOverrun(start, end))
        return nullptr;
    state.position = end;
    return m_Buffer + start;
}

inline const void* CommandStreamBuffer::GetReadDataPointer(uint32_t size, uint32_t alignment)
{
    CommandStreamState& state = *m_ReaderState;
    uint32_t start = AlignUp(state.position, alignment);
    uint32_t end = start + size;
    if ((end > state.limit || end < start) && !HandleReadOverrun(start, end))
        return nullptr;
    state.position = end;
    return m_Buffer + start;
}
