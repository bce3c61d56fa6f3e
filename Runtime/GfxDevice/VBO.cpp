/*
 * Links buffers into circular device lists, records how each vertex stream is accessed, and copies
 * single streams out of vertex data after checking their bounds.
 */
#include "Runtime/GfxDevice/VBO.h"

#include <cstring>

#include "Runtime/Utilities/Logging.h"

// next must be linked already, if only to itself as a sentinel, and must not be this element.
void ListElement::InsertBefore(ListElement& next)
{
    if (IsInList())
        RemoveFromList();
    m_Next = &next;
    // The old predecessor has to be read before next.m_Previous is overwritten.
    m_Previous = next.m_Previous;
    m_Previous->m_Next = this;
    next.m_Previous = this;
}

void ListElement::RemoveFromList()
{
    if (!IsInList())
        return;
    m_Previous->m_Next = m_Next;
    m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
}

VBO::~VBO()
{
    // A buffer destroyed without DeleteVBO must not leave a dangling link in its device's list.
    RemoveFromList();
}

void VBO::SetVertexStreamMode(unsigned stream, StreamMode mode)
{
    if (stream < kMaxStreams)
        m_StreamModes[stream] = uint8_t(mode);
}

bool BufferedVBO::UsesStream(const VBO& vbo, VBO::StreamMode mode)
{
    // A mode set on a stream without channels does not count.
    for (unsigned s = 0; s < VBO::kMaxStreams; ++s)
        if (vbo.GetVertexStreamMode(s) == mode && vbo.GetStream(s).channelMask != 0)
            return true;
    return false;
}

bool CopyVertexStream(const VertexBufferData& data, void* destination, unsigned stream)
{
    if (data.buffer == nullptr)
        return false;
    if (stream >= unsigned(VertexBufferData::kStreamCount))
    {
        ErrorString("CopyVertexStream: no such vertex stream");
        return false;
    }
    const StreamInfo& info = data.streams[stream];
    const uint64_t bytes = uint64_t(data.vertexCount) * info.stride;
    // Testing the offset first keeps the subtraction from wrapping. With 100 bytes and offset 40,
    // five vertices of stride 12 just fit.
    if (info.offset > data.bufferSize || bytes > data.bufferSize - info.offset)
    {
        ErrorString("CopyVertexStream: the stream lies outside the vertex memory; nothing copied");
        return false;
    }
    std::memcpy(destination, data.buffer + info.offset, size_t(bytes));
    return true;
}
