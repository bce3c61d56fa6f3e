/*
 * Declares two kinds of geometry storage for drawing on Metal. The first keeps a mesh's streams,
 * indices, channel layout and packed strides between draws, and hands them to callers through its
 * getters. The second has kCopies rings each for vertices and indices, with one pointer per kind
 * naming the copy in use. A caller takes space from it with GetChunk, states with ReleaseChunk how
 * much it really filled, and then draws with DrawChunk.
 */
#pragma once

#include <cstdint>

#include "Platform/Metal/MetalObject.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Platform/Metal/MetalTypes.h"
#include "Runtime/Metal/MetalRingBuffer.h"

struct VertexChannelMap;

MetalPrimitiveType MetalPrimitiveTypeOf(GfxPrimitiveType topology);

class GfxDeviceMetal;
class MetalBuffer;
class MetalDevice;

// A mesh's buffers on the Metal device: one shared-memory buffer per stream and one of 16-bit indices, replaced
// only when the data's size changes.
class MetalVBO : public VBO
{
public:
    explicit MetalVBO(GfxDeviceMetal& device);
    ~MetalVBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    // Indices are 16 bits wide, so a single index can name only vertices 0 to 65535.
    void UpdateIndexData(const uint16_t* indices, int indexCount) override;
    void DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t vertexCount) override;
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    int GetRuntimeMemorySize() const override;

    // The stream is not range-checked and must be below kMaxStreams. The raw pointer is borrowed:
    // this object's MetalRef keeps its own reference.
    MetalBuffer* GetVertexBuffer(unsigned stream) const { return m_VertexBuffers[stream].Get(); }
    MetalBuffer* GetIndexBuffer() const { return m_IndexBuffer.Get(); }
    // Stream i's stride in bits 8i to 8i + 7.
    uint32_t GetPackedStrides() const { return m_PackedStrides; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    uint32_t GetVertexCount() const { return m_VertexCount; }

private:
    bool PrepareDraw(const VertexChannelMap& channels);

    // Held by reference, so the device must stay alive for as long as this object uses it.
    GfxDeviceMetal& m_Device;
    MetalRef<MetalBuffer> m_VertexBuffers[kMaxStreams];
    MetalRef<MetalBuffer> m_IndexBuffer;
    size_t m_IndexBytes = 0;
    uint32_t m_VertexCount = 0;
    ChannelInfo m_Channels[VertexBufferData::kChannelCount];
    // Eight bits a stream limit each stride to 255 bytes. Strides of 32 and 12 in streams 0 and 1
    // pack to 32 + 12 * 256 = 3104.
    uint32_t m_PackedStrides = 0;
};

// Geometry written every frame, in per-frame rings of vertices and of indices.
class DynamicMetalVBO : public DynamicVBO
{
public:
    DynamicMetalVBO(GfxDeviceMetal& gfx, uint32_t vertexRingBytes, uint32_t indexRingBytes);
    ~DynamicMetalVBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelMap& channels) override;

    void SelectFrame(int64_t frame, int64_t lastCompletedFrame);
    // Records of immediate mode (76 bytes each) drawn as the primitive kind.
    void DrawImmediate(GfxPrimitiveType kind, uint32_t units, const VertexChannelMap& channels, const void* vertices,
                       uint32_t count, uint32_t channelMask);
    // Gives the copy m_VertexRing points at when called; a reference kept across a change of that
    // pointer still names the earlier copy.
    MetalRingBuffer& GetVertexRing() { return *m_VertexRing; }
    MetalRingBuffer& GetIndexRing() { return *m_IndexRing; }
    size_t GetChunkVertexOffset() const { return m_ChunkVertexOffset; }
    size_t GetChunkIndexOffset() const { return m_ChunkIndexOffset; }

private:
    MetalBuffer* GetQuadIndexBuffer();

    GfxDeviceMetal* m_Gfx;
    MetalRef<MetalDevice> m_Device;
    MetalRef<MetalBuffer> m_QuadIndices;
    MetalRingBuffer m_VertexRings[MetalRingBuffer::kCopies];
    MetalRingBuffer m_IndexRings[MetalRingBuffer::kCopies];
    // Both ring pointers aim into this object's own arrays, so a memberwise copy would be left
    // pointing at the source's rings.
    MetalRingBuffer* m_VertexRing = &m_VertexRings[0];
    MetalRingBuffer* m_IndexRing = &m_IndexRings[0];
    size_t m_ChunkVertexOffset = 0;
    size_t m_ChunkIndexOffset = 0;
};
