/*
 * Draws indexed meshes and short-lived geometry chunks from pooled GL buffers. The mesh side keeps
 * a CPU copy of its indices and vertex streams next to the buffers, so that draws can be checked,
 * quads converted and the buffers filled again after the context is lost. Its draws meet in
 * DrawInternal, which describes the current buffers as attribute sources and binds a matching
 * vertex array. The chunk side runs in a fixed order: GetChunk lends memory, ReleaseChunk commits
 * what was written, DrawChunk draws it. Buffers are marked as used after a draw, and the in-flight
 * tests made before a rewrite depend on those marks.
 */
#include "Runtime/GLES/GLES30/GLES3VBO.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GLES/GLES30/AttributeBindingsGLES30.h"
#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
// Unsynchronized mapping means GL does not wait for draws that still read the buffer, which is why
// MapVertexStream first steps away from one in flight. Invalidating leaves the old contents
// undefined, so the writer has to fill whatever will be drawn.
constexpr GLbitfield kStreamMapFlags = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
// With explicit flushing only the flushed range reaches GL, so a chunk that commits less than it
// acquired does not pay for the rest. Unmapping without a flush would leave the written bytes
// undefined.
constexpr GLbitfield kChunkMapFlags = kStreamMapFlags | GL_MAP_FLUSH_EXPLICIT_BIT;
// In bytes, compared after rounding to 64: a chunk part of 960 bytes stays in client memory, while
// one of 961 rounds up to 1024 and goes to a buffer.
constexpr uint32_t kClientMemoryLimit = 1024;

// Rounds up to a multiple of 64: 0 stays 0, 1 becomes 64, 64 stays 64 and 100 becomes 128.
uint32_t AlignTo64(uint32_t bytes)
{
    return (bytes + 63u) & ~63u;
}

// Gives 0 for an empty list, the same as for a list of zeros, so callers test the count separately
// where it matters.
uint16_t MaxIndexOf(const uint16_t* indices, size_t count)
{
    uint16_t largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max(largest, indices[i]);
    return largest;
}

// A pooled index buffer holding the indices, for one draw.
DataBufferGLES30* UploadTemporaryIndices(const uint16_t* indices, uint32_t count)
{
    // Two bytes per 16-bit index. The caller owns the buffer and hands it back with ReleaseToPool
    // once the draw is issued.
    const uint32_t bytes = count * 2;
    DataBufferGLES30* buffer = GetDataBufferManager().AcquireBuffer(bytes, kDataBufferDynamicIndex);
    buffer->SetStorage(bytes, indices);
    return buffer;
}
} // namespace

// GLES3VBO.

GLES3VBO::~GLES3VBO()
{
    ReleaseVertexBuffers();
    ReleaseToPool(m_IndexBuffer);
}

// The usage is read from the stream's mode at the time of acquiring, so a mode changed later takes
// effect only with the next buffer acquired for that stream.
int GLES3VBO::VertexBufferKind(unsigned stream) const
{
    return m_StreamModes[stream] == kStreamModeDynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
}

// The vertex arrays go first because they were built on the names of these buffers. All ring slots
// of the streams are emptied, not just the current one.
void GLES3VBO::ReleaseVertexBuffers()
{
    m_VertexArrays.Clear();
    for (GLStream& stream : m_GLStreams)
        for (DataBufferGLES30*& buffer : stream.buffers)
            ReleaseToPool(buffer);
}

// Replaces the whole vertex side: old buffers go back to the pool, then each stream with channels
// gets a fresh CPU copy and one buffer. The other ring slots stay null until MapVertexStream needs
// them.
void GLES3VBO::UpdateVertexData(const VertexBufferData& data)
{
    ReleaseVertexBuffers();
    for (unsigned s = 0; s < kMaxStreams; ++s)
    {
        GLStream& stream = m_GLStreams[s];
        stream.copy.clear();
        stream.copy.shrink_to_fit();
        // Only slot 0 is filled below, so the ring has to start there again.
        stream.ring = 0;
        stream.channelMask = data.streams[s].channelMask;
        stream.stride = data.streams[s].stride;
        m_Streams[s] = data.streams[s];
        // A stream without channels keeps null buffers and an empty copy; MapVertexStream refuses
        // it by the same mask.
        if (stream.channelMask == 0)
            continue;
        // Streams are stored apart, each with its own stride: 100 vertices of 32 bytes take 3200
        // bytes.
        const uint32_t size = data.vertexCount * stream.stride;
        stream.copy.resize(size);
        // Without source bytes the buffer is still given its size, with null contents, so that the
        // stream can be mapped and filled later.
        const bool hasBytes = data.buffer != nullptr && size > 0 && CopyVertexStream(data, stream.copy.data(), s);
        DataBufferGLES30* buffer = GetDataBufferManager().AcquireBuffer(size, VertexBufferKind(s));
        buffer->SetStorage(size, hasBytes ? stream.copy.data() : nullptr);
        stream.buffers[0] = buffer;
    }
    std::copy(std::begin(data.channels), std::end(data.channels), m_Channels);
    m_VertexCount = data.vertexCount;
}

// A null pointer or a count of zero or less is taken as an empty list; an index buffer is still
// acquired then, with zero bytes.
void GLES3VBO::UpdateIndexData(const uint16_t* indices, int indexCount)
{
    const uint32_t count = indices != nullptr && indexCount > 0 ? uint32_t(indexCount) : 0;
    m_Indices.assign(indices, indices + count);
    // Found once here so that DrawVBO can compare a single number instead of scanning the indices
    // at each draw.
    m_MaxIndex = MaxIndexOf(m_Indices.data(), m_Indices.size());
    // A buffer that a draw may still be reading is swapped for another from the pool; an idle one
    // is refilled in place. The null test that follows relies on the release clearing the pointer.
    if (m_IndexBuffer != nullptr && m_IndexBuffer->IsInFlight())
        ReleaseToPool(m_IndexBuffer);
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = GetDataBufferManager().AcquireBuffer(
            count * 2, m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
    m_IndexBuffer->SetStorage(count * 2, m_Indices.data());
}

// Lends write access to one stream, either the mapped buffer or the CPU copy, until
// UnmapVertexStream. Returns false for a stream out of range, one without channels, or a failed
// map, and outData is then left untouched.
bool GLES3VBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= kMaxStreams || m_GLStreams[stream].channelMask == 0)
        return false;
    GLStream& s = m_GLStreams[stream];
    const uint32_t size = m_VertexCount * s.stride;
    if (s.buffers[s.ring] != nullptr && s.buffers[s.ring]->IsInFlight())
    {
        // Takes the next of three slots, so ring 2 goes back to 0. Slots are filled on demand: a
        // stream never mapped while its buffer is in flight keeps to one buffer.
        s.ring = (s.ring + 1) % 3;
        if (s.buffers[s.ring] == nullptr)
            s.buffers[s.ring] = GetDataBufferManager().AcquireBuffer(size, VertexBufferKind(stream));
    }
    if (s.buffers[s.ring] == nullptr)
        s.buffers[s.ring] = GetDataBufferManager().AcquireBuffer(size, VertexBufferKind(stream));
    // Without buffer mapping the caller writes into the CPU copy, and UnmapVertexStream uploads
    // it.
    void* pointer = s.copy.data();
    if (GetGraphicsCaps().gles3BufferFlag)
        pointer = s.buffers[s.ring]->Map(0, size, kStreamMapFlags);
    if (pointer == nullptr)
        return false;
    outData.buffer = pointer;
    outData.channelMask = s.channelMask;
    outData.stride = s.stride;
    outData.vertexCount = m_VertexCount;
    // Set only once a pointer is handed out, so an unmap after a failed map does nothing.
    m_IsStreamMapped[stream] = true;
    return true;
}

// Finishes the write begun by MapVertexStream on the same ring slot; a stream that is not mapped
// is ignored.
void GLES3VBO::UnmapVertexStream(unsigned stream)
{
    if (stream >= kMaxStreams || !m_IsStreamMapped[stream])
        return;
    GLStream& s = m_GLStreams[stream];
    if (GetGraphicsCaps().gles3BufferFlag)
        s.buffers[s.ring]->Unmap();
    else
        s.buffers[s.ring]->SetStorage(uint32_t(s.copy.size()), s.copy.data());
    m_IsStreamMapped[stream] = false;
}

// Counts the GL buffers, including ring slots that are not current, but not the CPU copies.
int GLES3VBO::GetRuntimeMemorySize() const
{
    size_t total = m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0;
    for (const GLStream& stream : m_GLStreams)
        for (const DataBufferGLES30* buffer : stream.buffers)
            if (buffer != nullptr)
                total += buffer->GetSize();
    return int(total);
}

// Frees the buffers and the CPU copies but keeps the channel layout, strides and vertex count.
// DrawVBO refuses to draw while there is no index buffer.
void GLES3VBO::UnloadBuffers()
{
    ReleaseVertexBuffers();
    ReleaseToPool(m_IndexBuffer);
    for (GLStream& stream : m_GLStreams)
    {
        stream.copy.clear();
        stream.copy.shrink_to_fit();
    }
    m_Indices.clear();
    m_Indices.shrink_to_fit();
}

// Rebuilds the buffers after the GL context was lost, from the CPU copies and the layout kept in
// the streams.
void GLES3VBO::Recreate()
{
    // Forgotten rather than cleared, because the vertex array names belonged to the lost context
    // too.
    m_VertexArrays.Forget();
    for (GLStream& stream : m_GLStreams)
    {
        // The names died with the context: dropped, not deleted.
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer != nullptr)
                buffer->Forget();
            delete buffer;
            buffer = nullptr;
        }
        stream.ring = 0;
    }
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->Forget();
    // Deleted directly instead of going back to the pool, which would otherwise hand out a buffer
    // without a live name.
    delete m_IndexBuffer;
    m_IndexBuffer = GetDataBufferManager().AcquireBuffer(
        uint32_t(m_Indices.size() * 2), m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
    m_IndexBuffer->SetStorage(uint32_t(m_Indices.size() * 2), m_Indices.data());
    for (unsigned s = 0; s < kMaxStreams; ++s)
    {
        GLStream& stream = m_GLStreams[s];
        const uint32_t size = m_VertexCount * stream.stride;
        // An absent or empty stream is left without a buffer, so its source name is 0.
        if (stream.channelMask == 0 || size == 0)
            continue;
        stream.buffers[0] = GetDataBufferManager().AcquireBuffer(size, VertexBufferKind(s));
        // The copy is empty after UnloadBuffers; the buffer then gets its size but no contents.
        stream.buffers[0]->SetStorage(size, stream.copy.empty() ? nullptr : stream.copy.data());
    }
}

// Names the current ring slot, or 0 when it is empty. The index is not checked here, so callers
// must keep it below kMaxStreams.
unsigned GLES3VBO::GetStreamBufferName(unsigned stream) const
{
    const GLStream& s = m_GLStreams[stream];
    return s.buffers[s.ring] != nullptr ? s.buffers[s.ring]->GetName() : 0;
}

unsigned GLES3VBO::GetIndexBufferName() const
{
    return m_IndexBuffer != nullptr ? m_IndexBuffer->GetName() : 0;
}

// Describes where each channel is read from, as input for BuildAttributeBindings. The buffer name
// follows the ring, so the layout changes once a map has moved to another slot.
void GLES3VBO::GetChannelSources(ChannelSourceGLES30 outSources[6]) const
{
    uint32_t present = 0;
    for (const GLStream& stream : m_GLStreams)
        present |= stream.channelMask;
    for (int c = 0; c < VertexBufferData::kChannelCount; ++c)
    {
        ChannelSourceGLES30& source = outSources[c];
        source = ChannelSourceGLES30();
        const ChannelInfo& info = m_Channels[c];
        // A channel counts only when a stream carries its bit, it has components and its stream
        // number is valid; otherwise the reset source stays marked as not present.
        if (!(present & (1u << c)) || info.dimension == 0 || info.stream >= kMaxStreams)
            continue;
        source.present = true;
        source.format = info.format;
        source.dimension = info.dimension;
        source.offset = info.offset;
        source.stride = int(m_GLStreams[info.stream].stride);
        source.buffer = GetStreamBufferName(info.stream);
    }
}

// Only the current slot of each stream is marked, since that is the one GetChannelSources gave to
// the draw.
void GLES3VBO::MarkBuffersUsed()
{
    for (GLStream& stream : m_GLStreams)
        if (stream.buffers[stream.ring] != nullptr)
            stream.buffers[stream.ring]->MarkUsed();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->MarkUsed();
}

bool GLES3VBO::CheckVertexRange(uint32_t firstVertex, uint32_t vertexCount) const
{
    // The sum is made in 64 bits, as a first vertex of 4294967295 plus 1 would wrap to 0 and pass.
    // A range may end exactly at the last vertex: 90 plus 10 fits a buffer of 100.
    if (uint64_t(firstVertex) + vertexCount > m_VertexCount)
    {
        ErrorString("GLES: a draw of vertices outside the buffer was refused");
        return false;
    }
    return true;
}

// Common end of the mesh draws. Its indices must be in a buffer object, because the offset is
// passed to GL as a position in that buffer; callers check ranges beforehand and have quads
// converted already.
void GLES3VBO::DrawInternal(DataBufferGLES30* indexBuffer, const VertexChannelMap& channels, int topology,
                            uint32_t indexCount, uint32_t indexByteOffset, uint32_t vertexCount)
{
    GfxDeviceGLES30& device = GetGLES30Device();
    // Colour use and topology are handed to the device ahead of BeforeDrawCall, in the same order
    // as in DrawChunk.
    device.SetVertexColorBound(FeedsColorFromColorChannel(channels));
    device.SetCurrentTopology(topology);
    device.BeforeDrawCall(false);
    AttributeBindingsGLES30 bindings;
    ChannelSourceGLES30 sources[6];
    GetChannelSources(sources);
    BuildAttributeBindings(bindings, sources, channels);
    // The layout (and so the vertex array) also follows the ring buffers and the units generating coordinates.
    m_VertexArrays.Bind(bindings, indexBuffer->GetName());
    const uint64_t start = GetAbsoluteTime();
    glDrawElements(GetGLPrimitiveMode(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(uintptr_t(indexByteOffset)));
    // Quads arrive here as triangle indices, so they are counted by threes: two quads come as 12
    // indices and count as 4 primitives.
    const int primitives = topology == kPrimitiveQuads ? int(indexCount / 3) : GetPrimitivesOfTopology(topology, int(indexCount));
    AddDrawStatistics(primitives, int(vertexCount), GetAbsoluteTime() - start);
    // The index buffer stays with the mesh's vertex array: the default one, which draws from client memory, keeps
    // its own element binding.
    UnbindVertexArray();
    // Marked after the draw so that a later map or index update sees these buffers as in flight.
    MarkBuffersUsed();
    // Needed for a temporary index buffer, which MarkBuffersUsed does not know about.
    indexBuffer->MarkUsed();
}

// Draws part of the mesh's own index buffer. The start is given in bytes, so 12 means index 6, and
// a draw that fails a check is dropped as a whole.
void GLES3VBO::DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    const uint64_t firstIndex = firstIndexByte / 2;
    // An odd offset would split a 16-bit index. The first index is held in 64 bits so that adding
    // the count cannot wrap past the size test.
    if ((firstIndexByte & 1) != 0 || firstIndex + indexCount > m_Indices.size() || m_IndexBuffer == nullptr)
    {
        ErrorString("GLES: a draw of indices outside the buffer was refused");
        return;
    }
    if (indexCount == 0 || !CheckVertexRange(firstVertex, vertexCount))
        return;
    // The largest index of the whole buffer is tested, not that of the drawn part, so one index
    // too high anywhere refuses all draws of the mesh.
    if (m_MaxIndex >= m_VertexCount)
    {
        ErrorString("GLES: a draw with indices past the last vertex was refused");
        return;
    }
    if (topology != kPrimitiveQuads)
    {
        DrawInternal(m_IndexBuffer, channels, topology, indexCount, firstIndexByte, vertexCount);
        return;
    }
    // Quads become two triangles each from the CPU copy; indices past the last whole quad are ignored.
    const uint32_t quads = indexCount / 4;
    if (quads == 0)
        return;
    // Each quad of four indices becomes six: 10 indices give 2 whole quads, so 12 indices in 24
    // bytes.
    std::vector<uint16_t> triangles(size_t(quads) * 6);
    ConvertQuadIndicesToTriangles(triangles.data(), triangles.size() * 2, m_Indices.data() + firstIndex, int(quads));
    DataBufferGLES30* buffer = UploadTemporaryIndices(triangles.data(), uint32_t(triangles.size()));
    // The offset is 0 because the temporary buffer begins at the first drawn index. The topology
    // stays at quads so that DrawInternal counts its triangles correctly.
    DrawInternal(buffer, channels, kPrimitiveQuads, uint32_t(triangles.size()), 0, vertexCount);
    ReleaseToPool(buffer);
}

// Draws the mesh's vertices with indices supplied by the caller, uploaded for this draw alone. The
// end of the vertex range is exclusive: 10 to 30 covers 20 vertices.
void GLES3VBO::DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                 uint32_t)
{
    if (indices == nullptr || indexCount == 0 || vertexRangeEnd < vertexRangeBegin ||
        !CheckVertexRange(vertexRangeBegin, vertexRangeEnd - vertexRangeBegin))
        return;
    // These indices are new at each call, so they are scanned each time, and against the whole
    // vertex buffer rather than the given range.
    if (MaxIndexOf(indices, indexCount) >= m_VertexCount)
    {
        ErrorString("GLES: a draw with indices past the last vertex was refused");
        return;
    }
    DataBufferGLES30* buffer = UploadTemporaryIndices(indices, indexCount);
    DrawInternal(buffer, channels, topology, indexCount, 0, vertexRangeEnd - vertexRangeBegin);
    ReleaseToPool(buffer);
}

// DynamicGLES3VBO.

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    ReleaseChunkBuffers();
    ReleaseToPool(m_QuadIndexBuffer);
}

// Drops the previous chunk. Mapped buffers are unmapped before they return to the pool, and the
// zeroed counts make DrawChunk draw nothing until another chunk is committed.
void DynamicGLES3VBO::ReleaseChunkBuffers()
{
    if (m_VertexMapped)
        m_VertexBuffer->Unmap();
    if (m_IndexMapped)
        m_IndexBuffer->Unmap();
    m_VertexMapped = m_IndexMapped = false;
    ReleaseToPool(m_VertexBuffer);
    ReleaseToPool(m_IndexBuffer);
    m_Committed[0] = m_Committed[1] = 0;
    m_LastChunkVertices = m_LastChunkIndices = 0;
}

// Lends memory for up to the given numbers of vertices and indices, deciding for each part whether
// it is a mapped buffer or client memory. The pointers hold until ReleaseChunk; a part of size
// zero gives null.
bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                               void** outVertices, void** outIndices)
{
    ReleaseChunkBuffers();
    m_Vertices.clear();
    m_Indices.clear();
    const uint32_t stride = uint32_t(GetVertexStride(channelMask));
    const uint32_t vertexBytes = AlignTo64(maxVertices * stride);
    const uint32_t indexBytes = AlignTo64(maxIndices * 2);
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool mapping = caps.gles3BufferFlag && !caps.dynamicClientMemoryOnly;
    const bool mapAll = caps.singleMappedDynamicBuffer;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (vertexBytes > 0)
    {
        // 100 vertices of 24 bytes round to 2432 and are mapped, while 100 indices round to 256
        // and stay in client memory, unless the single-mapped setting forces both into buffers.
        if (mapping && (vertexBytes >= kClientMemoryLimit || mapAll))
        {
            m_VertexBuffer = GetDataBufferManager().AcquireBuffer(vertexBytes, kDataBufferDynamicVertex);
            vertices = m_VertexBuffer->Map(0, vertexBytes, kChunkMapFlags);
            m_VertexMapped = vertices != nullptr;
        }
        // Reached by small parts, by devices that do not map, and by a failed map, whose buffer is
        // given back. A null m_VertexBuffer is what later marks the chunk as living in client
        // memory.
        if (vertices == nullptr)
        {
            ReleaseToPool(m_VertexBuffer);
            m_Vertices.resize(vertexBytes);
            vertices = m_Vertices.data();
        }
    }
    if (indexBytes > 0)
    {
        if (mapping && (indexBytes >= kClientMemoryLimit || mapAll))
        {
            m_IndexBuffer = GetDataBufferManager().AcquireBuffer(indexBytes, kDataBufferDynamicIndex);
            indices = m_IndexBuffer->Map(0, indexBytes, kChunkMapFlags);
            m_IndexMapped = indices != nullptr;
        }
        if (indices == nullptr)
        {
            ReleaseToPool(m_IndexBuffer);
            m_Indices.resize(indexBytes / 2);
            indices = m_Indices.data();
        }
    }
    if (outVertices != nullptr)
        *outVertices = vertices;
    if (outIndices != nullptr)
        *outIndices = indices;
    m_MaxVertices = maxVertices;
    m_MaxIndices = maxIndices;
    // Indexed quads are recorded as indexed triangles, so DrawChunk passes their indices to GL as
    // a triangle list.
    m_LastRenderMode = renderMode == kDrawIndexedQuads ? kDrawIndexedTriangles : renderMode;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = stride;
    m_LendsChunk = true;
    return true;
}

// Ends the loan and records how much was written. A second call without a new GetChunk does
// nothing.
void DynamicGLES3VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    if (!m_LendsChunk)
        return;
    m_LendsChunk = false;
    // A commit beyond the loan is cut to nothing, yet the code goes on so that mapped buffers are
    // still unmapped.
    if (actualVertices > m_MaxVertices || actualIndices > m_MaxIndices)
    {
        ErrorString("GLES: a dynamic chunk committed more than it acquired; it is not drawn");
        actualVertices = actualIndices = 0;
    }
    const uint32_t vertexBytes = AlignTo64(actualVertices * m_LastChunkStride);
    const uint32_t indexBytes = AlignTo64(actualIndices * 2);
    if (m_VertexMapped)
    {
        // The rounded size stays inside the mapping, because the acquired size was rounded the
        // same way and is at least as large.
        if (vertexBytes > 0)
            m_VertexBuffer->FlushMapped(0, vertexBytes);
        m_VertexBuffer->Unmap();
        m_VertexMapped = false;
    }
    else if (vertexBytes >= kClientMemoryLimit)
    {
        // Client memory is uploaded only when the committed size reaches the limit, whatever was
        // acquired. A smaller part stays where it is and is drawn from there.
        m_VertexBuffer = GetDataBufferManager().AcquireBuffer(vertexBytes, kDataBufferDynamicVertex);
        m_VertexBuffer->SetStorage(std::min<uint32_t>(vertexBytes, uint32_t(m_Vertices.size())), m_Vertices.data());
    }
    if (m_IndexMapped)
    {
        if (indexBytes > 0)
            m_IndexBuffer->FlushMapped(0, indexBytes);
        m_IndexBuffer->Unmap();
        m_IndexMapped = false;
    }
    else if (indexBytes >= kClientMemoryLimit)
    {
        m_IndexBuffer = GetDataBufferManager().AcquireBuffer(indexBytes, kDataBufferDynamicIndex);
        m_IndexBuffer->SetStorage(std::min<uint32_t>(indexBytes, uint32_t(m_Indices.size() * 2)), m_Indices.data());
    }
    m_Committed[0] = actualVertices;
    m_Committed[1] = actualIndices;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
}

// Keeps one index table for drawing unindexed quads and rebuilds it only when a larger one is
// needed. Ten vertices hold 2 whole quads and need 24 bytes; a smaller draw later uses the front
// of the same table.
unsigned DynamicGLES3VBO::EnsureQuadIndexBuffer(uint32_t vertexCount)
{
    const uint32_t quads = vertexCount / 4;
    const uint32_t bytes = quads * 12;
    if (m_QuadIndexBuffer == nullptr || m_QuadIndexBytes < bytes)
    {
        std::vector<uint16_t> table(size_t(quads) * 6);
        BuildQuadIndexTable(table.data(), quads);
        // The old table may still be read by an earlier draw, so a larger one then goes into
        // another buffer.
        if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->IsInFlight())
            ReleaseToPool(m_QuadIndexBuffer);
        if (m_QuadIndexBuffer == nullptr)
            m_QuadIndexBuffer = GetDataBufferManager().AcquireBuffer(bytes, kDataBufferStaticIndex);
        m_QuadIndexBuffer->SetStorage(bytes, table.data());
        m_QuadIndexBytes = bytes;
    }
    return m_QuadIndexBuffer->GetName();
}

// Draws the committed chunk, with vertices and indices each coming from a buffer or from client
// memory. It leaves the commit in place, so the same chunk can be drawn again.
void DynamicGLES3VBO::DrawChunk(const VertexChannelMap& channels)
{
    const uint32_t vertices = m_Committed[0];
    const uint32_t indices = m_Committed[1];
    if (vertices == 0)
        return;
    const int mode = m_LastRenderMode;
    // Indices still in client memory are checked against the vertices written; mapped ones cannot be read back.
    const bool indexed = mode != kDrawTriangleStrip && mode != kDrawQuads;
    if (indexed && m_IndexBuffer == nullptr && indices > 0 && MaxIndexOf(m_Indices.data(), indices) >= vertices)
    {
        ErrorString("GLES: a dynamic chunk with an index past its vertices was refused");
        return;
    }
    // The interleaved layout of the chunk, from the buffer or from client memory.
    ChannelSourceGLES30 sources[6];
    // With a buffer the base is null and the channel offsets count from its start; without one
    // they become addresses in m_Vertices, paired with buffer name 0.
    const uint8_t* base = m_VertexBuffer != nullptr ? nullptr : m_Vertices.data();
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        if (!(m_LastChunkChannels & (1u << c)))
            continue;
        sources[c].present = true;
        sources[c].format = GetVertexChannelFormat(c);
        sources[c].dimension = GetVertexChannelDimension(c);
        sources[c].offset = uintptr_t(base) + uintptr_t(GetVertexChannelOffset(m_LastChunkChannels, c));
        sources[c].stride = int(m_LastChunkStride);
        sources[c].buffer = m_VertexBuffer != nullptr ? m_VertexBuffer->GetName() : 0;
    }
    const int topology = mode == kDrawTriangleStrip || mode == kDrawIndexedTriangleStrip ? kPrimitiveTriangleStripDeprecated
                         : mode == kDrawIndexedLines                                     ? kPrimitiveLines
                         : mode == kDrawIndexedPoints                                    ? kPrimitivePoints
                                                                                         : kPrimitiveTriangles;
    GfxDeviceGLES30& device = GetGLES30Device();
    device.SetVertexColorBound(FeedsColorFromColorChannel(channels));
    device.SetCurrentTopology(topology);
    device.BeforeDrawCall(false);
    AttributeBindingsGLES30 bindings;
    BuildAttributeBindings(bindings, sources, channels);
    // Unlike DrawInternal this uses no cached vertex array, since client memory can be drawn only
    // through the default one.
    ApplyAttributeBindings(bindings);
    // A null pointer means the start of the bound index buffer; with buffer 0 bound, GL reads the
    // pointer as a client address.
    const void* indexPointer = m_IndexBuffer != nullptr ? nullptr : (m_Indices.empty() ? nullptr : m_Indices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer != nullptr ? m_IndexBuffer->GetName() : 0);
    const uint64_t start = GetAbsoluteTime();
    int primitives = 0;
    switch (mode)
    {
    case kDrawTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(vertices));
        primitives = int(vertices) - 2;
        break;
    case kDrawQuads:
        // Replaces the element binding made above, as this mode has no indices of its own. The
        // count drops an incomplete quad: 10 vertices draw 12 indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, EnsureQuadIndexBuffer(vertices));
        glDrawElements(GL_TRIANGLES, GLsizei(vertices / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        m_QuadIndexBuffer->MarkUsed();
        primitives = int(vertices / 2);
        break;
    case kDrawIndexedTriangleStrip:
        glDrawElements(GL_TRIANGLE_STRIP, GLsizei(indices), GL_UNSIGNED_SHORT, indexPointer);
        // Held at zero, because a strip of fewer than three indices holds no triangle.
        primitives = std::max(int(indices) - 2, 0);
        break;
    case kDrawIndexedLines:
        glDrawElements(GL_LINES, GLsizei(indices), GL_UNSIGNED_SHORT, indexPointer);
        primitives = int(indices / 2);
        break;
    case kDrawIndexedPoints:
        glDrawElements(GL_POINTS, GLsizei(indices), GL_UNSIGNED_SHORT, indexPointer);
        primitives = int(indices);
        break;
    default:
        glDrawElements(GL_TRIANGLES, GLsizei(indices), GL_UNSIGNED_SHORT, indexPointer);
        primitives = int(indices / 3);
        break;
    }
    AddDrawStatistics(primitives, int(vertices), GetAbsoluteTime() - start);
    if (m_VertexBuffer != nullptr)
        m_VertexBuffer->MarkUsed();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->MarkUsed();
    // Leaves no element buffer bound, so that a later draw from client indices does not have its
    // pointer read as a buffer offset.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Drops everything tied to the lost context. Nothing is refilled here: chunks are short-lived, and
// the quad table is built again on demand.
void DynamicGLES3VBO::Recreate()
{
    auto forget = [](DataBufferGLES30*& buffer) {
        if (buffer != nullptr)
            buffer->Forget();
        delete buffer;
        buffer = nullptr;
    };
    // Cleared without unmapping, because the mappings ended with the context.
    m_VertexMapped = m_IndexMapped = false;
    forget(m_VertexBuffer);
    forget(m_IndexBuffer);
    forget(m_QuadIndexBuffer);
    // Zero makes the next quad draw rebuild its table.
    m_QuadIndexBytes = 0;
    m_Committed[0] = m_Committed[1] = 0;
}
