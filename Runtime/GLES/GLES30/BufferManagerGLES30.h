#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

enum DataBufferKind
{
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferStaticUniform = 5,
    kDataBufferDynamicUniform = 6,
    kDataBufferKindCount = 7,
};

// One GL buffer of a kind. Every call binds the kind's target and unbinds it again, so no binding leaks into
// the device's caches.
class DataBufferGLES30
{
public:
    DataBufferGLES30(int kind, uint32_t size);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    void Upload(const void* data, uint32_t size);
    // Allocates the storage first when it has none.
    void UploadRange(uint32_t offset, uint32_t size, const void* data);
    void* MapRange(uint32_t offset, uint32_t size, unsigned flags);
    void FlushRange(uint32_t offset, uint32_t size);
    void Unmap();

    void MarkUsed();
    // Used in this frame or the one before: the GPU may still read it.
    bool IsInUse() const;
    uint32_t FramesIdle() const;
    // After a context loss the name is gone already; the buffer is dropped without deleting it.
    void Forget();

    unsigned GetName() const { return m_Name; }
    uint32_t GetSize() const { return m_Size; }
    int GetKind() const { return m_Kind; }

private:
    void EnsureStorage();

    unsigned m_Name = 0;
    int m_Kind;
    uint32_t m_Size;
    bool m_HasStorage = false;
    uint32_t m_LastUsedFrame;
};

// The process-wide pool of GL buffers. A released buffer the GPU may still read waits until it has been idle
// for two frames before it is handed out again, so a buffer is never written while a frame in flight reads it.
class BufferManagerGLES30
{
public:
    BufferManagerGLES30() = default;
    ~BufferManagerGLES30();
    BufferManagerGLES30(const BufferManagerGLES30&) = delete;
    BufferManagerGLES30& operator=(const BufferManagerGLES30&) = delete;

    // The smallest free buffer of the kind of at least the size and below twice it, else a new one.
    DataBufferGLES30* AcquireBuffer(uint32_t size, int kind);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    void AdvanceFrame();
    // After a context loss: every buffer is dropped without deleting its GL name.
    void InvalidateAll();
    // Deletes every free and waiting buffer (the device is going away).
    void DeleteAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetFreeCount() const;
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    uint32_t m_Frame = 0;
    std::multimap<uint32_t, DataBufferGLES30*> m_Free[kDataBufferKindCount];
    std::vector<DataBufferGLES30*> m_Pending;
};

BufferManagerGLES30& GetBufferManagerGLES30();

// Releases the buffer to the pool (when set) and clears the pointer.
void ReleaseToPool(DataBufferGLES30*& buffer);
