/*
 * Wraps compute buffers of the graphics device and answers whether a GL extension is present. Each
 * buffer links itself into a process-wide list when constructed and unlinks itself when destroyed;
 * a handle of 0 means it has no device buffer, and data and count copies then do nothing. The
 * list, the live count and the cached extension string are plain globals without locking, so calls
 * that touch them must not overlap between threads.
 */
#include "Runtime/Shaders/ComputeBuffer.h"

#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
ComputeBuffer* g_FirstBuffer = nullptr;
int g_LiveBuffers = 0;
const char* (*g_ExtensionQuery)() = nullptr;
std::string* g_Extensions = nullptr;
} // namespace

ComputeBuffer::ComputeBuffer(int count, int stride, int type) : m_Count(count), m_Stride(stride), m_Type(type)
{
    m_Next = g_FirstBuffer;
    if (g_FirstBuffer)
        g_FirstBuffer->m_Previous = this;
    g_FirstBuffer = this;
    ++g_LiveBuffers;
    // Without a device the buffer is still listed and counted, but its handle stays 0 for its
    // whole life.
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        m_Handle = device.CreateBufferID();
        // Negative values are clamped first, because -1 converted to size_t would become a huge
        // size.
        device.CreateComputeBuffer(m_Handle, size_t(count > 0 ? count : 0), size_t(stride > 0 ? stride : 0),
                                   uint32_t(type));
    }
}

ComputeBuffer::~ComputeBuffer()
{
    // A buffer with no previous one is the head of the list, so the global pointer moves on
    // instead.
    if (m_Previous)
        m_Previous->m_Next = m_Next;
    else
        g_FirstBuffer = m_Next;
    if (m_Next)
        m_Next->m_Previous = m_Previous;
    --g_LiveBuffers;
    // The device may be gone before the buffer, in which case there is nothing left to release.
    if (m_Handle != 0 && IsGfxDeviceCreated())
    {
        GetGfxDevice().DestroyComputeBuffer(m_Handle);
        GetGfxDevice().FreeBufferID(m_Handle);
    }
    m_Handle = 0;
}

void ComputeBuffer::SetData(const void* data, size_t size)
{
    if (data == nullptr || size == 0 || m_Handle == 0 || !IsGfxDeviceCreated())
        return;
    const size_t whole = size_t(m_Count > 0 ? m_Count : 0) * size_t(m_Stride > 0 ? m_Stride : 0);
    // With 10 elements of 16 bytes, a size of 100 is cut to 96 and a size of 200 to 160. A stride
    // of 0 sends nothing, which also avoids a division by zero.
    size_t sent = size < whole ? size : whole;
    sent = m_Stride > 0 ? sent - sent % size_t(m_Stride) : 0;
    GetGfxDevice().SetComputeBufferData(m_Handle, data, sent);
}

void ComputeBuffer::CopyCount(ComputeBuffer* source, ComputeBuffer* destination, uint32_t destinationOffset)
{
    if (!source || !destination || source->m_Handle == 0 || destination->m_Handle == 0 || (source->m_Type & 6) == 0)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().CopyComputeBufferCount(source->m_Handle, destination->m_Handle, destinationOffset);
}

int ComputeBuffer::GetLiveCount()
{
    return g_LiveBuffers;
}

bool IsExtensionInString(const char* list, const char* name)
{
    // An empty name must be refused: strstr finds it everywhere, and a length of 0 would never
    // move the search forward.
    if (name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr || list == nullptr)
        return false;
    const size_t length = std::strlen(name);
    // A hit inside a longer word does not end the search: for "ab" in "abc ab", the first is
    // rejected because of the "c" and the second is accepted.
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name))
    {
        // The start of the list is tested first, so at[-1] never reads before it.
        const bool startsWord = at == list || at[-1] == ' ';
        const char after = at[length];
        if (startsWord && (after == ' ' || after == '\0'))
            return true;
    }
    return false;
}

void SetGLExtensionStringQuery(const char* (*query)())
{
    g_ExtensionQuery = query;
    // Dropping the cached list makes the next check ask the new query.
    delete g_Extensions;
    g_Extensions = nullptr;
}

bool IsGLExtensionSupported(const char* name)
{
    if (g_Extensions == nullptr)
    {
        const char* answer = g_ExtensionQuery ? g_ExtensionQuery() : nullptr;
        // A null answer is not cached, so the next call asks again; an empty string is kept as an
        // answer.
        if (answer == nullptr)
            return false;
        g_Extensions = new std::string(answer);
    }
    return IsExtensionInString(g_Extensions->c_str(), name);
}

const char* CheckGPUSupported()
{
    return "";
}
