/*
 * Draws meshes from buffers kept per mesh, and short-lived geometry from ring buffers refilled
 * frame by frame. Both bind their vertex streams, look up a vertex layout, let PrepareDrawMetal
 * set up the draw and stop if it returns 0, then encode and count the draw. The mesh class copies
 * its data in on update. The dynamic class works in the order SelectFrame, GetChunk, writing,
 * ReleaseChunk, DrawChunk, or with one DrawImmediate that copies and draws at once. Mesh quads get
 * their triangle indices in the shared scratch, dynamic quads from a fixed index buffer.
 */
#include "Runtime/Metal/MetalVBO.h"

#include <algorithm>
#include <cstring>

#include "Platform/Metal/MetalCommands.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

// Metal has no quad primitive, so quads fall to the default with the triangles; DrawVBO rewrites
// their indices before it draws them.
MetalPrimitiveType MetalPrimitiveTypeOf(GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStripDeprecated: return kMetalPrimitiveTypeTriangleStrip;
    case kPrimitiveLines: return kMetalPrimitiveTypeLine;
    case kPrimitiveLineStrip: return kMetalPrimitiveTypeLineStrip;
    case kPrimitivePoints: return kMetalPrimitiveTypePoint;
    default: return kMetalPrimitiveTypeTriangle;
    }
}

MetalVBO::MetalVBO(GfxDeviceMetal& device) : m_Device(device)
{
}

MetalVBO::~MetalVBO() = default;

void MetalVBO::UpdateVertexData(const VertexBufferData& data)
{
    // Holds one byte per stream, so a stride has to stay below 256: strides of 32 and 12 in
    // streams 0 and 1 give 0x0C20. A stream without data leaves its byte at 0.
    m_PackedStrides = 0;
    for (unsigned stream = 0; stream < kMaxStreams; ++stream)
    {
        m_Streams[stream] = data.streams[stream];
        const size_t bytes = size_t(data.vertexCount) * data.streams[stream].stride;
        if (bytes == 0)
        {
            m_VertexBuffers[stream] = MetalRef<MetalBuffer>();
            continue;
        }
        // A stream outside the given memory is not read: its buffer keeps zeros.
        const bool inside = data.buffer != nullptr && data.streams[stream].offset + bytes <= data.bufferSize;
        if (!inside && data.buffer != nullptr)
            ErrorString("metal: vertex stream lies outside the vertex data");
        // When no source memory is given at all, the buffer is still made and no error is logged;
        // MapVertexStream can then be used to fill it.
        CreateOrUpdateMetalBuffer(m_Device.GetMetalDevice(), m_VertexBuffers[stream],
                                  inside ? data.buffer + data.streams[stream].offset : nullptr, bytes, nullptr);
        m_PackedStrides |= uint32_t(data.streams[stream].stride) << (8 * stream);
    }
    std::memcpy(m_Channels, data.channels, sizeof m_Channels);
    m_VertexCount = data.vertexCount;
}

void MetalVBO::UpdateIndexData(const uint16_t* indices, int indexCount)
{
    if (indices == nullptr || indexCount <= 0)
    {
        // The byte count of 0 is what makes DrawVBO return early without logging.
        m_IndexBuffer = MetalRef<MetalBuffer>();
        m_IndexBytes = 0;
        return;
    }
    CreateOrUpdateMetalBuffer(m_Device.GetMetalDevice(), m_IndexBuffer, indices, size_t(indexCount) * 2,
                              &m_IndexBytes);
}

// Binds the streams that have a buffer, then fetches the layout for this mix of shader channels,
// mesh channels and strides. False means that the caller must not encode its draw.
bool MetalVBO::PrepareDraw(const VertexChannelMap& channels)
{
    for (int stream = 0; stream < kMaxStreams; ++stream)
        if (m_VertexBuffers[stream])
            m_Device.BindVertexStream(stream, m_VertexBuffers[stream].Get(), 0);
    const MetalVertexDescriptorEntry& layout = m_Device.GetVertexDescriptors().GetMesh(
        channels, m_Channels, m_PackedStrides, m_Device.GetCoordinatesFromPositionMask(),
        m_Device.GetCoordinatesFromNormalMask());
    return PrepareDrawMetal(m_Device, &layout, channels) != 0;
}

void MetalVBO::DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    if (m_IndexBytes == 0)
        return;
    if (!m_VertexBuffers[0] || !m_IndexBuffer)
    {
        LogPrintf("metal: VB or IB is null\n");
        return;
    }
    // Never past the end of the index buffer.
    if (firstIndexByte >= m_IndexBytes)
        return;
    // The start is in bytes and the count in indices: with 600 bytes and a start at 594, at most 3
    // indices are drawn. The return above keeps the subtraction from wrapping around.
    indexCount = std::min<uint32_t>(indexCount, uint32_t((m_IndexBytes - firstIndexByte) / 2));
    if (!PrepareDraw(channels))
        return;
    MetalRenderCommandEncoder& encoder = *m_Device.GetRenderEncoder();
    if (topology == kPrimitiveQuads)
    {
        // Ten indices make 2 quads; the 2 left over are dropped.
        const uint32_t quads = indexCount / 4;
        size_t bytes = 0;
        MetalIndexScratch& scratch = m_Device.GetIndexScratch();
        uint16_t* out = scratch.Reserve(m_Device.GetMetalDevice(), size_t(quads) * 6, &bytes);
        // The scratch gives at most 128000 bytes, so no more than 10666 quads are written in one
        // draw.
        const uint32_t written = std::min<uint32_t>(quads, uint32_t(bytes / 12));
        const auto* in = reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(m_IndexBuffer->Contents()) +
                                                           firstIndexByte);
        for (uint32_t q = 0; q < written; ++q, in += 4)
        {
            const uint16_t a = in[0], b = in[1], c = in[2], d = in[3];
            // Both triangles share the diagonal from a to c and keep the winding of the quad.
            const uint16_t triangles[6] = {a, b, c, a, c, d};
            std::memcpy(out + 6 * q, triangles, sizeof triangles);
        }
        MetalRingBuffer& ring = scratch.Current();
        // Read after Reserve, which may have moved the ring to a new buffer at offset 0. The
        // offset then moves by the 12 bytes per quad really written, not by the padded
        // reservation.
        const size_t offset = ring.offset;
        ring.offset += size_t(written) * 12;
        encoder.DrawIndexedPrimitives(kMetalPrimitiveTypeTriangle, written * 6, kMetalIndexTypeUInt16,
                                      ring.buffer.Get(), offset);
    }
    else
        encoder.DrawIndexedPrimitives(MetalPrimitiveTypeOf(topology), indexCount, kMetalIndexTypeUInt16,
                                      m_IndexBuffer.Get(), firstIndexByte);
    // For quads this counts the four source indices of each, not the six that are drawn.
    m_Device.CountDraw(topology, indexCount, vertexCount, false);
}

void MetalVBO::DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (!m_VertexBuffers[0])
    {
        LogPrintf("metal: VB is null\n");
        return;
    }
    if (indices == nullptr || indexCount == 0)
        return;
    size_t bytes = 0;
    MetalIndexScratch& scratch = m_Device.GetIndexScratch();
    uint16_t* out = scratch.Reserve(m_Device.GetMetalDevice(), indexCount, &bytes);
    // The scratch cuts the request at 64000 indices, so a longer list is drawn only up to there.
    const uint32_t count = uint32_t(bytes / 2);
    std::memcpy(out, indices, size_t(count) * 2);
    MetalRingBuffer& ring = scratch.Current();
    const size_t offset = ring.offset;
    // The space is taken before PrepareDraw, so a draw that is refused still uses it up until the
    // ring is rewound.
    ring.Advance(bytes);
    if (!PrepareDraw(channels))
        return;
    m_Device.GetRenderEncoder()->DrawIndexedPrimitives(MetalPrimitiveTypeOf(topology), count, kMetalIndexTypeUInt16,
                                                       ring.buffer.Get(), offset);
    m_Device.CountDraw(topology, count, vertexCount, false);
}

bool MetalVBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= kMaxStreams || !m_VertexBuffers[stream])
    {
        LogPrintf("metal: attempt to map null vertex buffer\n");
        return false;
    }
    // Points into the buffer itself, not at a copy, so it must not be used after an
    // UpdateVertexData that replaces or drops the buffer.
    outData.buffer = m_VertexBuffers[stream]->Contents();
    outData.channelMask = m_Streams[stream].channelMask;
    outData.stride = m_Streams[stream].stride;
    outData.vertexCount = m_VertexCount;
    return true;
}

void MetalVBO::UnmapVertexStream(unsigned)
{
    // Shared memory: the writes are already in the buffer.
}

int MetalVBO::GetRuntimeMemorySize() const
{
    // With 100 vertices, strides of 32 and 12, and 300 indices this comes to 4400 + 600 = 5000
    // bytes. The shared index scratch is not included.
    uint32_t strides = 0;
    for (const StreamInfo& stream : m_Streams)
        strides += stream.stride;
    return int(m_IndexBytes + size_t(m_VertexCount) * strides);
}

DynamicMetalVBO::DynamicMetalVBO(GfxDeviceMetal& gfx, uint32_t vertexRingBytes, uint32_t indexRingBytes)
    : m_Gfx(&gfx), m_Device(&gfx.GetMetalDevice())
{
    // All three copies start at full size, so a frame needs a new buffer only when it outgrows its
    // ring or the copy it gets is still in use.
    for (int i = 0; i < MetalRingBuffer::kCopies; ++i)
    {
        m_VertexRings[i].buffer = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(*m_Device, nullptr, vertexRingBytes));
        m_VertexRings[i].capacity = vertexRingBytes;
        m_IndexRings[i].buffer = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(*m_Device, nullptr, indexRingBytes));
        m_IndexRings[i].capacity = indexRingBytes;
    }
}

DynamicMetalVBO::~DynamicMetalVBO() = default;

// Both rings switch together, so that a chunk's vertices and indices belong to the same frame. A
// chunk released before the switch can no longer be drawn, as its offsets refer to the rings
// selected earlier.
void DynamicMetalVBO::SelectFrame(int64_t frame, int64_t lastCompletedFrame)
{
    m_VertexRing = &SelectMetalRing(m_VertexRings, frame, lastCompletedFrame);
    m_IndexRing = &SelectMetalRing(m_IndexRings, frame, lastCompletedFrame);
}

bool DynamicMetalVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                               void** outVertices, void** outIndices)
{
    m_LendsChunk = true;
    m_LastRenderMode = renderMode;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = uint32_t(GetVertexStride(channelMask));
    // A maximum of 0 still gets room for 8 vertices.
    const size_t vertexBytes = size_t(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8);
    *outVertices = m_VertexRing->Reserve(*m_Device, vertexBytes);
    // Saved after Reserve, which may have reset it. The ring is not advanced yet, so nothing else
    // may reserve from it before ReleaseChunk, or it would be given the same bytes.
    m_ChunkVertexOffset = m_VertexRing->offset;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // These two modes take no indices from the caller: a strip is drawn in vertex order and quads
    // use the fixed index buffer. *outIndices then stays null.
    if (maxIndices != 0 && renderMode != kDrawTriangleStrip && renderMode != kDrawQuads)
    {
        void* indices = m_IndexRing->Reserve(*m_Device, size_t(maxIndices) * 2);
        m_ChunkIndexOffset = m_IndexRing->offset;
        if (outIndices != nullptr)
            *outIndices = indices;
    }
    return true;
}

void DynamicMetalVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool unindexed = m_LastRenderMode == kDrawTriangleStrip || m_LastRenderMode == kDrawQuads;
    if (actualVertices != 0 && (actualIndices != 0 || unindexed))
    {
        // Only what was written is used up, not the maximum asked for: 10 vertices with a stride
        // of 24 are 240 bytes and move the offset by 256. A chunk with nothing to draw moves
        // neither ring, so the next one gets the same space.
        m_VertexRing->Advance(size_t(actualVertices) * m_LastChunkStride);
        m_IndexRing->Advance(size_t(actualIndices) * 2);
    }
    else
    {
        // Nothing to draw.
        m_LastChunkChannels = 0;
    }
}

// Draws the chunk released last and can be called again for it, since counts and offsets stay as
// they are. No other GetChunk, DrawImmediate or SelectFrame may come in between: the saved offsets
// are applied to whatever buffers the rings hold now.
void DynamicMetalVBO::DrawChunk(const VertexChannelMap& channels)
{
    if (m_LastChunkChannels == 0 || m_LastChunkVertices == 0)
        return;
    m_Gfx->BindVertexStream(0, m_VertexRing->buffer.Get(), m_ChunkVertexOffset);
    // The chunk's channels interleaved in stream 0, in channel order.
    ChannelInfo layout[VertexBufferData::kChannelCount];
    uint8_t offset = 0;
    for (int c = 0; c < VertexBufferData::kChannelCount; ++c)
    {
        if ((m_LastChunkChannels & (1u << c)) == 0)
            continue;
        // Channels are packed without gaps: a 12-byte channel followed by a 4-byte one gives
        // offsets 0 and 12. The writer of the chunk has to use the same order.
        layout[c].offset = offset;
        layout[c].format = c == kVertexChannelColor ? kChannelFormatColor : kChannelFormatFloat;
        layout[c].dimension = GetVertexChannelDimension(c);
        offset = uint8_t(offset + GetVertexChannelByteSize(c));
    }
    const MetalVertexDescriptorEntry& entry = m_Gfx->GetVertexDescriptors().GetMesh(
        channels, layout, m_LastChunkStride, m_Gfx->GetCoordinatesFromPositionMask(),
        m_Gfx->GetCoordinatesFromNormalMask());
    if (PrepareDrawMetal(*m_Gfx, &entry, channels) == 0)
        return;
    MetalRenderCommandEncoder& encoder = *m_Gfx->GetRenderEncoder();
    const uint32_t vertices = m_LastChunkVertices, indices = m_LastChunkIndices;
    switch (m_LastRenderMode)
    {
    case kDrawTriangleStrip:
        encoder.DrawPrimitives(kMetalPrimitiveTypeTriangleStrip, 0, vertices);
        m_Gfx->CountDraw(kPrimitiveTriangleStripDeprecated, vertices, vertices, true);
        return;
    case kDrawQuads:
        // The indices count from vertex 0, because the chunk's position is already in the stream
        // binding. Dividing first drops an incomplete quad: 10 vertices give 12 indices.
        encoder.DrawIndexedPrimitives(kMetalPrimitiveTypeTriangle, vertices / 4 * 6, kMetalIndexTypeUInt16,
                                      GetQuadIndexBuffer(), 0);
        m_Gfx->CountDraw(kPrimitiveQuads, vertices, vertices, true);
        return;
    default:
        break;
    }
    const MetalPrimitiveType type = m_LastRenderMode == kDrawIndexedTriangleStrip ? kMetalPrimitiveTypeTriangleStrip
                                    : m_LastRenderMode == kDrawIndexedLines       ? kMetalPrimitiveTypeLine
                                    : m_LastRenderMode == kDrawIndexedPoints      ? kMetalPrimitiveTypePoint
                                                                                  : kMetalPrimitiveTypeTriangle;
    encoder.DrawIndexedPrimitives(type, indices, kMetalIndexTypeUInt16, m_IndexRing->buffer.Get(), m_ChunkIndexOffset);
    // Has to follow the same cases as the primitive type above, or the counts would not match what
    // was drawn. Any mode not named in either is taken as triangles.
    const GfxPrimitiveType kind = m_LastRenderMode == kDrawIndexedTriangleStrip ? kPrimitiveTriangleStripDeprecated
                                  : m_LastRenderMode == kDrawIndexedLines       ? kPrimitiveLines
                                  : m_LastRenderMode == kDrawIndexedPoints      ? kPrimitivePoints
                                                                                : kPrimitiveTriangles;
    m_Gfx->CountDraw(kind, indices, vertices, true);
}

// Made at the first quad draw and kept. Its contents never change, so frames can share it without
// a ring.
MetalBuffer* DynamicMetalVBO::GetQuadIndexBuffer()
{
    if (!m_QuadIndices)
        m_QuadIndices = MetalRef<MetalBuffer>::Adopt(CreateMetalQuadIndexBuffer(*m_Device));
    return m_QuadIndices.Get();
}

void DynamicMetalVBO::DrawImmediate(GfxPrimitiveType kind, uint32_t units, const VertexChannelMap& channels,
                                    const void* vertices, uint32_t count, uint32_t channelMask)
{
    constexpr size_t kStride = 76;
    // Overwrites the stride that DrawChunk passes on, so a chunk released earlier cannot be drawn
    // correctly after this.
    m_LastChunkStride = kStride;
    const size_t bytes = size_t(count) * kStride;
    uint8_t* at = m_VertexRing->Reserve(*m_Device, bytes);
    // Reads count * 76 bytes from the caller, whose memory is free for reuse once this returns.
    std::memcpy(at, vertices, bytes);
    // Has to be read between Reserve, which may reset it, and Advance, which moves it past these
    // vertices.
    const size_t offset = m_VertexRing->offset;
    m_VertexRing->Advance(bytes);
    m_Gfx->BindVertexStream(0, m_VertexRing->buffer.Get(), offset);
    const MetalVertexDescriptorEntry& entry = m_Gfx->GetVertexDescriptors().GetImmediate(
        units, channelMask, m_Gfx->GetCoordinatesFromPositionMask(), m_Gfx->GetCoordinatesFromNormalMask());
    if (PrepareDrawMetal(*m_Gfx, &entry, channels) == 0)
        return;
    MetalRenderCommandEncoder& encoder = *m_Gfx->GetRenderEncoder();
    switch (kind)
    {
    case kPrimitiveTriangles:
        encoder.DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, count);
        break;
    case kPrimitiveTriangleStripDeprecated:
        encoder.DrawPrimitives(kMetalPrimitiveTypeTriangleStrip, 0, count);
        break;
    case kPrimitiveQuads:
        // As in DrawChunk, the indices start at 0 relative to the bound offset, and 8 vertices
        // give 12 indices.
        encoder.DrawIndexedPrimitives(kMetalPrimitiveTypeTriangle, count / 4 * 6, kMetalIndexTypeUInt16,
                                      GetQuadIndexBuffer(), 0);
        break;
    case kPrimitiveLines:
        encoder.DrawPrimitives(kMetalPrimitiveTypeLine, 0, count);
        break;
    default:
        break;
    }
    m_Gfx->CountDraw(kind, count, count, true);
}
