#pragma once

#include <cstddef>
#include <cstdint>

// A GPU buffer of count elements of stride bytes, known here by the device's handle. Every live buffer is in
// one process-wide list.
class ComputeBuffer
{
public:
    ComputeBuffer(int count, int stride, int type);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    // Sends at most count x stride bytes, rounded down to whole elements.
    void SetData(const void* data, size_t size);
    // Only from a source of type 2 or 4 (append and counter buffers).
    static void CopyCount(ComputeBuffer* source, ComputeBuffer* destination, uint32_t destinationOffset);

    int GetCount() const { return m_Count; }
    int GetStride() const { return m_Stride; }
    int GetType() const { return m_Type; }
    int32_t GetBufferHandle() const { return m_Handle; }
    // The live buffers (tests).
    static int GetLiveCount();

private:
    int m_Count;
    int m_Stride;
    int m_Type;
    int32_t m_Handle = 0;
    ComputeBuffer* m_Previous = nullptr;
    ComputeBuffer* m_Next = nullptr;
};

// True when name is a whole word of the space-separated list; a name with a space never is.
bool IsExtensionInString(const char* list, const char* name);
// The driver's extension list, kept from the first call that gets one; false while there is none.
bool IsGLExtensionSupported(const char* name);
// Installs the query behind IsGLExtensionSupported (the OpenGL ES devices give glGetString(GL_EXTENSIONS)).
void SetGLExtensionStringQuery(const char* (*query)());
// Empty: every device that could be created is supported.
const char* CheckGPUSupported();
