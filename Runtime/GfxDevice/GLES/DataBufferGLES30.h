#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class DataBufferManagerGLES30;

// One GL buffer object of the OpenGL ES 3 device, dated by the manager's frame counter at every use so it can be
// recycled once the GPU is done with it.
class DataBufferGLES30
{
public:
    // Binding: 0 static and 1 dynamic vertices, 2 transform feedback, 3 static and 4 dynamic indices, 5 static and
    // 6 dynamic uniforms.
    DataBufferGLES30(DataBufferManagerGLES30& manager, int size, int binding);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // The GL object went with a lost context: the name is dropped, not deleted.
    void Forget() { m_Name = 0; }
    // Back to the manager: pooled, or held until the GPU can no longer be reading it.
    void Release();
    void RecreateStorage(int size) { SetStorage(size, nullptr); }
    void SetStorage(int size, const void* data);
    void EnsureStorage(int size);
    void Update(int offset, int size, const void* data);
    void MarkUpdated();
    void* Map(int offset, int size, unsigned access);
    void FlushMapped(int offset, int size);
    void Unmap();
    void MarkUsed();
    bool IsInFlight() const;

    unsigned GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    int GetBinding() const { return m_Binding; }
    unsigned GetTarget() const { return m_Target; }
    unsigned GetUsage() const { return m_Usage; }
    bool HasStorage() const { return m_HasStorage; }
    uint32_t GetUseFrame() const { return m_UseFrame; }

private:
    DataBufferManagerGLES30& m_Manager;
    unsigned m_Name = 0;
    int m_Size = 0;
    int m_Binding = 0;
    unsigned m_Target = 0;
    unsigned m_Usage = 0;
    bool m_HasStorage = false;
    uint32_t m_StorageFrame = 0;
    uint32_t m_UpdateFrame = 0;
    uint32_t m_UseFrame = 0;
};

// Recycles data buffers by binding and size, and retires those unused for a while (larger ones sooner).
class DataBufferManagerGLES30
{
public:
    static constexpr int kBindingCount = 7;

    DataBufferManagerGLES30() = default;
    ~DataBufferManagerGLES30();
    DataBufferManagerGLES30(const DataBufferManagerGLES30&) = delete;
    DataBufferManagerGLES30& operator=(const DataBufferManagerGLES30&) = delete;

    // A pooled buffer of at least the size and less than twice it, else a new one.
    DataBufferGLES30* AcquireBuffer(int size, int binding);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    // Once per frame: buffers the GPU is done with go to their pools; every tenth frame old ones are destroyed.
    void AdvanceFrame();
    // After a context loss: every held buffer is freed without touching GL.
    void ForgetAllBuffers();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetPooledCount(int binding) const;

private:
    void Pool(DataBufferGLES30* buffer);

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<int, DataBufferGLES30*> m_Pools[kBindingCount];
};

DataBufferManagerGLES30& GetDataBufferManager();
