#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GLES/GLES30/VertexArrayCacheGLES30.h"
#include "Runtime/GfxDevice/VBO.h"

class DataBufferGLES30;

// A mesh's buffers on the OpenGL ES 3 device: per stream a ring of three pooled GL buffers (a stream mapped
// while the GPU reads its buffer moves to the next), one index buffer, and CPU copies of everything so the
// buffers can be rebuilt after a context loss. Draws outside the uploaded indices or vertices are refused.
class GLES3VBO : public VBO
{
public:
    GLES3VBO() = default;
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const uint16_t* indices, int indexCount) override;
    void DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t vertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    int GetRuntimeMemorySize() const override;
    void UnloadBuffers() override;

    // The sources of the six channels from the streams' current buffers.
    void GetChannelSources(ChannelSourceGLES30 outSources[6]) const;
    unsigned GetStreamBufferName(unsigned stream) const;
    int GetStreamRingIndex(unsigned stream) const { return m_GLStreams[stream].ring; }
    unsigned GetIndexBufferName() const;
    uint32_t GetVertexCount() const { return m_VertexCount; }
    // Marks the current buffers used in this frame (a draw, or transform feedback reading them).
    void MarkBuffersUsed();
    // Deletes the vertex arrays of the mesh's draws (transform feedback set the buffers up anew).
    void ClearVertexArrayCache() { m_VertexArrays.Clear(); }
    size_t GetVertexArrayCount() const { return m_VertexArrays.GetSize(); }

private:
    struct GLStream
    {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int ring = 0;
        DataBufferGLES30* buffers[3] = {};
        std::vector<uint8_t> copy;
    };

    void ReleaseVertexBuffers();
    int VertexBufferKind(unsigned stream) const;
    bool CheckVertexRange(uint32_t firstVertex, uint32_t vertexCount) const;
    void DrawInternal(DataBufferGLES30* indexBuffer, const VertexChannelMap& channels, int topology,
                      uint32_t indexCount, uint32_t indexByteOffset, uint32_t vertexCount);

    GLStream m_GLStreams[kMaxStreams];
    ChannelInfo m_Channels[VertexBufferData::kChannelCount];
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_Indices;
    uint16_t m_MaxIndex = 0;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    VertexArrayCacheGLES30 m_VertexArrays;
};

// The OpenGL ES 3 device's shared buffer for geometry made every frame. Parts of 1024 bytes or more go into
// pooled, mapped GL buffers; smaller ones are drawn from client memory.
class DynamicGLES3VBO : public DynamicVBO
{
public:
    DynamicGLES3VBO() = default;
    ~DynamicGLES3VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelMap& channels) override;
    void Recreate() override;

    bool VerticesInBuffer() const { return m_VertexBuffer != nullptr; }
    bool IndicesInBuffer() const { return m_IndexBuffer != nullptr; }

private:
    void ReleaseChunkBuffers();
    unsigned EnsureQuadIndexBuffer(uint32_t vertexCount);

    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    bool m_VertexMapped = false;
    bool m_IndexMapped = false;
    uint32_t m_MaxVertices = 0;
    uint32_t m_MaxIndices = 0;
    uint32_t m_Committed[2] = {};
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    uint32_t m_QuadIndexBytes = 0;
};
