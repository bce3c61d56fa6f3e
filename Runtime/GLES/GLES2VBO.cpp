/*
 * Keeps a mesh's vertices and indices for GL ES 2 and draws them with glDrawElements. New vertex
 * data is packed stream by stream into m_Copy, and UploadVertexBuffers sends it to one GL buffer,
 * or to three for dynamic data, unless it is to be drawn from client memory. Both draw methods
 * check their ranges, settle where the indices come from and end in DrawIndexed. MapVertexStream
 * picks the buffer that UnmapVertexStream and the following draws use. Recreate uploads again what
 * the CPU still holds.
 */
#include "Runtime/GLES/GLES2VBO.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GLES/DynamicGLES2VBO.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
// Turns a GL buffer name into a registry key: name 5 becomes 0xC0000005. Vertex and index buffers
// can share the tag because GL draws their names from one set.
constexpr uintptr_t kVertexBufferTag = 0xC0000000u;

// Rounds up to a multiple of 16: 120 becomes 135, and clearing the low four bits leaves 128.
uint32_t RoundUp16(uint32_t value)
{
    return (value + 15u) & ~15u;
}

uint32_t LargestIndex(const uint16_t* indices, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, indices[i]);
    return largest;
}

GfxDeviceStats::Counters& Counters()
{
    return GetRealGfxDevice().GetFrameStats().GetCounters();
}

void Track(unsigned name, uint32_t size, const void* owner)
{
    // Drops the record of an earlier upload under this name, so a buffer given new storage is
    // counted once.
    UntrackOutsideAllocation(name | kVertexBufferTag);
    TrackOutsideAllocation(name | kVertexBufferTag, size, uintptr_t(owner), __FILE__, __LINE__);
}
} // namespace

GLES2VBO::~GLES2VBO()
{
    DeleteBuffers();
}

bool GLES2VBO::ShouldBufferVertexData() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Vertices stay in client memory only when all four conditions hold, the last being at most
    // 1024 bytes, so m_CopySize must be up to date before this is called.
    return !(IsFrequent() && caps.dynamicUsesClientMemory && !caps.neverUseClientVertexData && m_CopySize <= 1024);
}

bool GLES2VBO::ShouldBufferIndexData() const
{
    return !(m_IndicesDynamic && GetGraphicsCaps().dynamicUsesClientMemory && m_IndexCount <= 512);
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& data)
{
    const uint32_t oldSize = m_CopySize;
    uint32_t offset = 0;
    // Lays the streams out one after another, each starting on a multiple of 16. With 10 vertices,
    // a 12-byte stream takes 120 bytes, padded to 128; an 8-byte stream after it starts at 128 and
    // ends at 208. Streams without channels take no room.
    for (int s = 0; s < kMaxStreams; ++s)
    {
        m_CopyStreams[s] = data.streams[s];
        m_CopyStreams[s].offset = offset;
        if (data.streams[s].channelMask != 0)
            offset += RoundUp16(uint32_t(data.streams[s].stride) * data.vertexCount);
    }
    // The 16 extra bytes are not part of m_CopySize and so are not uploaded. A copy freed by an
    // earlier upload has size 0 and is made again here.
    if (m_Copy.size() != offset + 16)
        m_Copy.assign(offset + 16, 0);
    for (int s = 0; s < kMaxStreams; ++s)
        if (data.streams[s].channelMask != 0)
            CopyVertexStream(data, m_Copy.data() + m_CopyStreams[s].offset, unsigned(s));
    m_CopySize = offset;
    m_VertexCount = data.vertexCount;
    std::copy(std::begin(m_CopyStreams), std::end(m_CopyStreams), m_Streams);
    std::copy(std::begin(data.channels), std::end(data.channels), m_ChannelFormats);
    BuildChannelSources();
    // Only growth asks for new storage; data of the same or a smaller size fits the storage
    // already there.
    UploadVertexBuffers(m_CopySize > oldSize);
}

void GLES2VBO::UntrackVertexBuffer(int index)
{
    UntrackOutsideAllocation(m_VertexBuffers[index] | kVertexBufferTag);
}

void GLES2VBO::UploadVertexBuffers(bool newStorage)
{
    const bool frequent = IsFrequent();
    const int count = frequent ? 3 : 1;
    bool generate = false;
    // Names are needed when there are none yet, or when the data has become dynamic and two more
    // must join the first. Both cases force newStorage, since glBufferSubData cannot write to a
    // buffer that has no storage. Data that is no longer dynamic gives the two extra buffers back.
    if (m_VertexBuffers[0] == 0)
    {
        generate = newStorage = true;
    }
    else if (frequent && m_VertexBuffers[1] == 0)
    {
        generate = newStorage = true;
    }
    else if (!frequent && m_VertexBuffers[1] != 0)
    {
        for (int i = 1; i < 3; ++i)
        {
            UntrackVertexBuffer(i);
            glDeleteBuffers(1, &m_VertexBuffers[i]);
            m_VertexBuffers[i] = 0;
        }
    }
    m_VertexUsage = frequent ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_VertexInBuffer = ShouldBufferVertexData();
    if (m_VertexInBuffer)
    {
        if (generate)
            for (int i = 0; i < count; ++i)
                if (m_VertexBuffers[i] == 0)
                    glGenBuffers(1, &m_VertexBuffers[i]);
        for (int i = 0; i < count; ++i)
        {
            glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
            // glBufferData lets the driver supply fresh memory while earlier draws still read the
            // old; glBufferSubData keeps the storage and may have to wait for them.
            if (newStorage || GetGraphicsCaps().orphanBuffersOnUpdate)
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_CopySize), m_Copy.data(), m_VertexUsage);
            else
                glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_CopySize), m_Copy.data());
            if (newStorage)
                Track(m_VertexBuffers[i], m_CopySize, this);
            ++Counters().vertexBufferUploads;
            Counters().vertexBufferBytes += int32_t(m_CopySize);
        }
        // Static vertices now live in GL alone. m_CopySize survives the freed copy, but Recreate
        // cannot restore these vertices.
        if (!UsesStream(*this, kStreamModeWritePersist) && !frequent)
        {
            m_Copy.clear();
            m_Copy.shrink_to_fit();
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentVertexBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const uint16_t* indices, int indexCount)
{
    m_IndexCount = indices != nullptr && indexCount > 0 ? uint32_t(indexCount) : 0;
    m_IndexCopy.assign(indices, indices + m_IndexCount);
    // Set after the assign, which may move the storage that m_IndexData points into.
    m_IndexData = indices != nullptr ? m_IndexCopy.data() : nullptr;
    m_MaxIndex = LargestIndex(m_IndexData, m_IndexCount);
    UploadIndexBuffer();
}

void GLES2VBO::UploadIndexBuffer()
{
    m_IndexUsage = m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_IndexInBuffer = ShouldBufferIndexData();
    if (!m_IndexInBuffer)
    {
        // DrawVBO takes an m_IndexBuffer of 0 as the sign to read from m_IndexData, so an old
        // buffer must go when the indices move to client memory.
        if (m_IndexBuffer != 0)
        {
            UntrackOutsideAllocation(m_IndexBuffer | kVertexBufferTag);
            glDeleteBuffers(1, &m_IndexBuffer);
            m_IndexBuffer = 0;
        }
        return;
    }
    const uint32_t size = m_IndexData != nullptr ? 2 * m_IndexCount : 0;
    if (m_IndexBuffer == 0)
        glGenBuffers(1, &m_IndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size), m_IndexData, m_IndexUsage);
    Track(m_IndexBuffer, size, this);
    ++Counters().indexBufferUploads;
    Counters().indexBufferBytes += int32_t(size);
    m_IndexBufferSize = size;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool GLES2VBO::CheckVertexRange(uint32_t vertexCount) const
{
    if (vertexCount > m_VertexCount)
    {
        ErrorString("GLES: a draw of more vertices than the vertex buffer holds was refused");
        return false;
    }
    return true;
}

void GLES2VBO::DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t /*firstVertex*/, uint32_t vertexCount)
{
    // The start is in bytes and must be even. Byte 12 with 6 indices means indices 6 to 11, so at
    // least 12 must be held; the 64-bit sum keeps a huge count from wrapping round. m_MaxIndex
    // covers the whole index data, so one index past the vertices refuses even a range that does
    // not contain it.
    if ((firstIndexByte & 1u) != 0 || uint64_t(firstIndexByte) / 2 + indexCount > m_IndexCount ||
        (indexCount > 0 && m_MaxIndex >= m_VertexCount))
    {
        ErrorString("GLES: a draw outside the index buffer or its vertices was refused");
        return;
    }
    if (!CheckVertexRange(vertexCount))
        return;
    unsigned indexBuffer = m_IndexBuffer;
    // With an element buffer bound, GL reads this pointer as a byte offset into it; otherwise it
    // is an address.
    const void* indexPointer = indexBuffer != 0 ? reinterpret_cast<const void*>(uintptr_t(firstIndexByte))
                                                : reinterpret_cast<const uint8_t*>(m_IndexData) + firstIndexByte;
    std::vector<uint16_t> quadIndices;
    if (topology == kPrimitiveQuads)
    {
        // GL ES has no quads, so every four indices become two triangles. Ten indices give 2
        // quads, thus 12 indices in 24 bytes, and the last two are dropped. The source is the CPU
        // copy even when a GL buffer holds the indices too.
        const uint32_t quads = indexCount / 4;
        const uint16_t* source = m_IndexData + firstIndexByte / 2;
        if (GetGraphicsCaps().dynamicUsesClientMemory)
        {
            quadIndices.resize(size_t(quads) * 6);
            ConvertQuadIndicesToTriangles(quadIndices.data(), quadIndices.size() * 2, source, int(quads));
            indexBuffer = 0;
            indexPointer = quadIndices.data();
        }
        else
        {
            void* chunk = AcquireSharedIndexChunk(GL_ELEMENT_ARRAY_BUFFER, quads * 12, false);
            if (chunk == nullptr)
                return;
            ConvertQuadIndicesToTriangles(static_cast<uint16_t*>(chunk), quads * 12, source, int(quads));
            indexBuffer = ReleaseSharedIndexChunk(quads * 12, false);
            indexPointer = nullptr;
        }
        indexCount = quads * 6;
    }
    const unsigned vertexBuffer = m_VertexInBuffer ? m_VertexBuffers[m_CurrentVertexBuffer] : 0;
    DrawIndexed(vertexBuffer, indexBuffer, channels, indexPointer, indexCount, topology, vertexCount);
}

void GLES2VBO::DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    // The null test comes first because LargestIndex reads the array. These indices are new at
    // each draw, so their largest is searched every time.
    if (indices == nullptr || (indexCount > 0 && LargestIndex(indices, indexCount) >= m_VertexCount) ||
        !CheckVertexRange(vertexCount))
    {
        if (indices == nullptr || indexCount > 0)
            ErrorString("GLES: a draw with indices outside the vertex buffer was refused");
        return;
    }
    unsigned indexBuffer = 0;
    const void* indexPointer = indices;
    if (!GetGraphicsCaps().dynamicClientMemoryOnly)
    {
        void* chunk = AcquireSharedIndexChunk(GL_ELEMENT_ARRAY_BUFFER, indexCount * 2, true);
        if (chunk == nullptr)
            return;
        std::memcpy(chunk, indices, indexCount * 2);
        indexBuffer = ReleaseSharedIndexChunk(indexCount * 2, true);
        indexPointer = nullptr;
    }
    const unsigned vertexBuffer = m_VertexInBuffer ? m_VertexBuffers[m_CurrentVertexBuffer] : 0;
    DrawIndexed(vertexBuffer, indexBuffer, channels, indexPointer, indexCount, topology, vertexCount);
}

void GLES2VBO::BuildChannelSources()
{
    m_CarriedChannels = 0;
    for (const StreamInfo& stream : m_Streams)
        m_CarriedChannels |= stream.channelMask;
    m_ChannelSources = VertexChannelPointers();
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        const ChannelInfo& info = m_ChannelFormats[c];
        if (info.dimension == 0)
            continue;
        const StreamInfo& stream = m_Streams[info.stream % kMaxStreams];
        // An offset stored as a pointer: a channel at byte 12 of a stream at 128 gets 140.
        // DrawIndexed adds the address of m_Copy when it draws from client memory.
        m_ChannelSources.pointers[c] = reinterpret_cast<const void*>(uintptr_t(stream.offset) + info.offset);
        m_ChannelSources.strides[c] = stream.stride;
        m_ChannelSources.components[c] = info.format == kChannelFormatColor ? 4 : info.dimension;
        switch (info.format)
        {
        case kChannelFormatFloat: m_ChannelSources.types[c] = GL_FLOAT; break;
        case kChannelFormatFloat16: m_ChannelSources.types[c] = unsigned(GetGraphicsCaps().halfFloatType); break;
        case kChannelFormatColor: m_ChannelSources.types[c] = GL_UNSIGNED_BYTE; break;
        case kChannelFormatByte: m_ChannelSources.types[c] = GL_BYTE; break;
        default: m_ChannelSources.types[c] = 0; break;
        }
    }
}

void GLES2VBO::DrawIndexed(unsigned vertexBuffer, unsigned indexBuffer, const VertexChannelMap& channels,
                           const void* indexPointer, uint32_t count, int topology, uint32_t vertexCount)
{
    // Drawing from the CPU copy needs the copy; a freed one cannot be drawn.
    if (vertexBuffer == 0 && m_Copy.empty())
    {
        ErrorString("GLES: a draw from vertex data that is no longer kept was refused");
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // glVertexAttribPointer ties an attribute to the array buffer bound at that moment, so this
    // must precede SetupVertexAttributes.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    VertexChannelPointers clientSources;
    const VertexChannelPointers* sources = &m_ChannelSources;
    if (vertexBuffer == 0)
    {
        clientSources = m_ChannelSources;
        for (int c = 0; c < kVertexChannelCount; ++c)
            if (m_ChannelFormats[c].dimension != 0)
                clientSources.pointers[c] = m_Copy.data() + reinterpret_cast<uintptr_t>(m_ChannelSources.pointers[c]);
        sources = &clientSources;
    }
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (m_ChannelFormats[c].dimension != 0 && sources->types[c] == 0)
        {
            // What is bound for it stays a float channel.
            ErrorString("Vertex channel has invalid type for GLES");
            // Copied only when the shared sources are still in use; a second copy would undo the
            // client addresses set above.
            if (sources != &clientSources)
            {
                clientSources = m_ChannelSources;
                sources = &clientSources;
            }
            clientSources.types[c] = GL_FLOAT;
        }
    SetupVertexAttributes(channels, *sources, channels.sourceMap & ~m_CarriedChannels);
    GfxDevice& device = GetRealGfxDevice();
    ReportDrawInputsGLES(channels, topology);
    device.BeforeDrawCall(false);
    const uint64_t start = GetAbsoluteTime();
    glDrawElements(GetGLPrimitiveMode(topology), GLsizei(count), GL_UNSIGNED_SHORT, indexPointer);
    // DrawVBO has already turned its quads into triangles, so 12 indices count as 4 primitives.
    const int primitives =
        topology == kPrimitiveQuads ? int(count / 3) : GetPrimitivesOfTopology(topology, int(count));
    AddDrawStatistics(primitives, int(vertexCount), GetAbsoluteTime() - start);
}

bool GLES2VBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= unsigned(kMaxStreams))
        return false;
    // Dynamic data moves on to the next of its three buffers (0, 1, 2, 0), so the caller does not
    // write into the one the last draws read from.
    m_CurrentVertexBuffer = IsFrequent() ? (m_CurrentVertexBuffer + 1) % 3 : 0;
    const StreamInfo& info = m_CopyStreams[stream];
    const uint32_t size = uint32_t(info.stride) * m_VertexCount;
    // True when this stream alone fills the buffer without padding: 16 vertices of 12 bytes make
    // 192, equal to m_CopySize, but 10 make 120 against 128. glMapBuffer can only map everything,
    // so without range mapping it is used just in this case.
    const bool whole = info.offset == 0 && size == m_CopySize;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLESEntryPoints& gl = GetGLESEntryPoints();
    if (m_VertexInBuffer && (caps.hasMapBufferRange || (whole && caps.hasMapBuffer)))
    {
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
        uint8_t* first = nullptr;
        // Invalidating only the range keeps the other streams in the buffer intact.
        if (caps.hasMapBufferRange)
            first = static_cast<uint8_t*>(gl.mapBufferRange(
                GL_ARRAY_BUFFER, info.offset, size,
                GL_MAP_WRITE_BIT_EXT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT_EXT : GL_MAP_INVALIDATE_RANGE_BIT_EXT)));
        else if (void* mapped = gl.mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES))
            first = static_cast<uint8_t*>(mapped) + info.offset;
        if (first == nullptr)
            return false;
        outData = {first, info.channelMask, info.stride, m_VertexCount};
        // The caller writes to GL memory from here on, so the copy would be out of date.
        m_Copy.clear();
        m_IsStreamMapped[stream] = true;
        m_MappedWholeBuffer = !caps.hasMapBufferRange;
        return true;
    }
    if (info.channelMask == 0 || m_Copy.empty())
        return false;
    outData = {m_Copy.data() + info.offset, info.channelMask, info.stride, m_VertexCount};
    m_IsStreamMapped[stream] = true;
    return true;
}

void GLES2VBO::UnmapVertexStream(unsigned stream)
{
    if (stream >= unsigned(kMaxStreams))
        return;
    m_IsStreamMapped[stream] = false;
    if (!m_VertexInBuffer)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
    // Has to mirror the choice made in MapVertexStream: a mapped buffer is unmapped, while writes
    // that went to m_Copy are uploaded now.
    if (caps.hasMapBufferRange || (caps.hasMapBuffer && m_MappedWholeBuffer))
        GetGLESEntryPoints().unmapBuffer(GL_ARRAY_BUFFER);
    else if (caps.orphanBuffersOnUpdate)
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_CopySize), m_Copy.data(), m_VertexUsage);
    else
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_CopySize), m_Copy.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_MappedWholeBuffer = false;
}

void GLES2VBO::MarkBuffersLost()
{
    // The names are forgotten without glDeleteBuffers, because the buffers are taken to be gone
    // already; DeleteBuffers is for those that still exist.
    for (unsigned& name : m_VertexBuffers)
    {
        UntrackOutsideAllocation(name | kVertexBufferTag);
        name = 0;
    }
    UntrackOutsideAllocation(m_IndexBuffer | kVertexBufferTag);
    m_IndexBuffer = 0;
    // Client-memory vertices are dropped as well. With the flag set and no buffer name,
    // IsVertexBufferLost then reports them as lost.
    if (!m_VertexInBuffer)
    {
        m_Copy.clear();
        m_VertexInBuffer = true;
    }
    m_IndexInBuffer = true;
}

void GLES2VBO::Recreate()
{
    MarkBuffersLost();
    // Vertices come back only if their copy was kept. The indices always have a copy, so the size
    // of their last upload decides.
    if (m_CopySize >= 1 && !m_Copy.empty())
        UploadVertexBuffers(true);
    if (m_IndexBufferSize >= 1)
        UploadIndexBuffer();
}

void GLES2VBO::DeleteBuffers()
{
    for (unsigned& name : m_VertexBuffers)
    {
        if (name == 0)
            continue;
        UntrackOutsideAllocation(name | kVertexBufferTag);
        glDeleteBuffers(1, &name);
        name = 0;
    }
    if (m_IndexBuffer != 0)
    {
        UntrackOutsideAllocation(m_IndexBuffer | kVertexBufferTag);
        glDeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
