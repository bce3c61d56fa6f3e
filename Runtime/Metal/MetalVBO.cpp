#include "Runtime/Metal/MetalVBO.h"

#include <cstring>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

MetalVBO::MetalVBO(GfxDeviceMetal& device) : m_Device(device)
{
}

MetalVBO::~MetalVBO() = default;

void MetalVBO::UpdateVertexData(const VertexBufferData& data)
{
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
        m_IndexBuffer = MetalRef<MetalBuffer>();
        m_IndexBytes = 0;
        return;
    }
    CreateOrUpdateMetalBuffer(m_Device.GetMetalDevice(), m_IndexBuffer, indices, size_t(indexCount) * 2,
                              &m_IndexBytes);
}

void MetalVBO::DrawVBO(const VertexChannelMap&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t)
{
    if (m_IndexBytes == 0)
        return;
    if (!m_VertexBuffers[0] || !m_IndexBuffer)
    {
        LogPrintf("metal: VB or IB is null\n");
        return;
    }
    // Encoding needs the device's render passes.
}

void MetalVBO::DrawCustomIndexed(const VertexChannelMap&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t,
                                 uint32_t, uint32_t)
{
    if (!m_VertexBuffers[0])
    {
        LogPrintf("metal: VB is null\n");
        return;
    }
}

bool MetalVBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= kMaxStreams || !m_VertexBuffers[stream])
    {
        LogPrintf("metal: attempt to map null vertex buffer\n");
        return false;
    }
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
    uint32_t strides = 0;
    for (const StreamInfo& stream : m_Streams)
        strides += stream.stride;
    return int(m_IndexBytes + size_t(m_VertexCount) * strides);
}

DynamicMetalVBO::DynamicMetalVBO(MetalDevice& device, uint32_t vertexRingBytes, uint32_t indexRingBytes)
    : m_Device(&device)
{
    for (int i = 0; i < MetalRingBuffer::kCopies; ++i)
    {
        m_VertexRings[i].buffer = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(device, nullptr, vertexRingBytes));
        m_VertexRings[i].capacity = vertexRingBytes;
        m_IndexRings[i].buffer = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(device, nullptr, indexRingBytes));
        m_IndexRings[i].capacity = indexRingBytes;
    }
}

DynamicMetalVBO::~DynamicMetalVBO() = default;

void DynamicMetalVBO::SelectFrame(int64_t frame, int64_t lastCompletedFrame)
{
    m_VertexRing = &SelectMetalRing(m_VertexRings, frame, lastCompletedFrame);
    m_IndexRing = &SelectMetalRing(m_IndexRings, frame, lastCompletedFrame);
}

bool DynamicMetalVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                   RenderMode renderMode, void** outVertices, void** outIndices)
{
    m_LendsChunk = true;
    m_LastRenderMode = renderMode;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = uint32_t(GetVertexStride(channelMask));
    const size_t vertexBytes = size_t(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8);
    *outVertices = m_VertexRing->Reserve(*m_Device, vertexBytes);
    m_ChunkVertexOffset = m_VertexRing->offset;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (maxIndices != 0 && renderMode != kDrawTriangleStrip && renderMode != kDrawQuads)
    {
        void* indices = m_IndexRing->Reserve(*m_Device, size_t(maxIndices) * 2);
        m_ChunkIndexOffset = m_IndexRing->offset;
        if (outIndices != nullptr)
            *outIndices = indices;
    }
    return true;
}

void DynamicMetalVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool unindexed = m_LastRenderMode == kDrawTriangleStrip || m_LastRenderMode == kDrawQuads;
    if (actualVertices != 0 && (actualIndices != 0 || unindexed))
    {
        m_VertexRing->Advance(size_t(actualVertices) * m_LastChunkStride);
        m_IndexRing->Advance(size_t(actualIndices) * 2);
    }
    else
    {
        // Nothing to draw.
        m_LastChunkChannels = 0;
    }
}

void DynamicMetalVBO::DrawCommittedChunk(const VertexChannelMap&)
{
    // Encoding needs the device's render passes; an empty chunk draws nothing in any case.
}
