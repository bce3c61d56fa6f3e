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

class DataBufferManagerGLES30;

// One GL buffer object of a binding (vertex, index, transform-feedback or uniform). Every call binds the binding's
// target and unbinds it again, so no binding leaks into the device's caches. The manager's frame counter dates
// the storage, the updates and the uses.
class DataBufferGLES30
{
public:
    DataBufferGLES30(DataBufferManagerGLES30& manager, uint32_t size, int binding);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // After a context loss the name is gone already; the buffer is dropped without deleting it.
    void Forget();
    // Back to the manager: to the pending list while the GPU may still read it, else to its pool.
    void Release();
    void RecreateStorage(uint32_t size) { SetStorage(size, nullptr); }
    void SetStorage(uint32_t size, const void* data);
    // Storage of at least the size, allocated when there is none or it is smaller.
    void EnsureStorage(uint32_t size);
    void Update(uint32_t offset, uint32_t size, const void* data);
    void MarkUpdated();
    void* Map(uint32_t offset, uint32_t size, unsigned access);
    void FlushMapped(uint32_t offset, uint32_t size);
    void Unmap();
    void MarkUsed();
    // Used in this frame or the one before: the GPU may still read it.
    bool IsInFlight() const;

    unsigned GetName() const { return m_Name; }
    uint32_t GetSize() const { return m_Size; }
    int GetBinding() const { return m_Binding; }
    uint32_t GetStorageFrame() const { return m_StorageFrame; }
    uint32_t GetUpdateFrame() const { return m_UpdateFrame; }
    uint32_t GetUseFrame() const { return m_UseFrame; }

private:
    DataBufferManagerGLES30* m_Manager;
    unsigned m_Name = 0;
    uint32_t m_Size;
    int m_Binding;
    unsigned m_Target;
    unsigned m_Usage;
    bool m_HasStorage = false;
    uint32_t m_StorageFrame = 0;
    uint32_t m_UpdateFrame = 0;
    uint32_t m_UseFrame = 0;
};

// The process-wide pool of GL buffers, one free pool per binding ordered by size. A released buffer the GPU may
// still read waits on the pending list until two frames have passed since its last use, so a buffer is never
// written while a frame in flight reads it; every tenth frame, buffers idle for long enough are deleted, large
// ones sooner.
class DataBufferManagerGLES30
{
public:
    DataBufferManagerGLES30() = default;
    ~DataBufferManagerGLES30();
    DataBufferManagerGLES30(const DataBufferManagerGLES30&) = delete;
    DataBufferManagerGLES30& operator=(const DataBufferManagerGLES30&) = delete;

    // The smallest free buffer of the binding of at least the size and below twice it, else a new one.
    DataBufferGLES30* AcquireBuffer(uint32_t size, int binding);
    // From the OpenGL ES 3 device's frame end.
    void AdvanceFrame();
    // After a context loss: every buffer is dropped without deleting its GL name.
    void ForgetAllBuffers();
    // Deletes every free and waiting buffer (the device is going away).
    void DeleteAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetFreeCount() const;
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    friend class DataBufferGLES30;
    void Release(DataBufferGLES30* buffer);
    // A buffer of an invalid binding has no pool: it is deleted once free.
    void Pool(DataBufferGLES30* buffer);

    uint32_t m_Frame = 0;
    std::multimap<uint32_t, DataBufferGLES30*> m_Free[kDataBufferKindCount];
    std::vector<DataBufferGLES30*> m_Pending;
};

DataBufferManagerGLES30& GetDataBufferManager();

// Releases the buffer (when set) and clears the pointer.
void ReleaseToPool(DataBufferGLES30*& buffer);
