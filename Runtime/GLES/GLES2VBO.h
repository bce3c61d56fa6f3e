#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GfxDevice/VBO.h"

// A mesh's vertex and index data for the OpenGL ES 2 device: GL buffers (three in rotation for streams rewritten
// every frame), or client memory for small, frequently rewritten data. The CPU copy is kept while a stream may
// be rewritten. Draws outside the uploaded vertices or indices are refused.
class GLES2VBO : public BufferedVBO
{
public:
    GLES2VBO() = default;
    ~GLES2VBO() override;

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
    bool IsVertexBufferLost() const override { return m_VertexInBuffer && m_VertexBuffers[m_CurrentVertexBuffer] == 0; }
    bool IsIndexBufferLost() const override { return m_IndexInBuffer && m_IndexBuffer == 0; }
    int GetRuntimeMemorySize() const override { return 0; }
    void ForgetGpuBuffers() override { MarkBuffersLost(); }
    void UnloadBuffers() override { DeleteBuffers(); }

    void MarkBuffersLost();
    void DeleteBuffers();
    bool HasNoVertexBuffer() const { return m_VertexBuffers[0] == 0; }
    bool HasNoIndexBuffer() const { return m_IndexBuffer == 0; }
    bool IsVertexDataInBuffer() const { return m_VertexInBuffer; }
    bool IsIndexDataInBuffer() const { return m_IndexInBuffer; }
    unsigned GetVertexBufferName(int index) const { return m_VertexBuffers[index]; }
    unsigned GetIndexBufferName() const { return m_IndexBuffer; }
    bool HasCpuCopy() const { return !m_Copy.empty(); }
    uint32_t GetVertexCount() const { return m_VertexCount; }

private:
    bool IsFrequent() const { return UsesStream(*this, kStreamModeDynamic); }
    bool ShouldBufferVertexData() const;
    bool ShouldBufferIndexData() const;
    void UploadVertexBuffers(bool newStorage);
    void UploadIndexBuffer();
    void UntrackVertexBuffer(int index);
    bool CheckVertexRange(uint32_t vertexCount) const;
    // The attribute sources of the layout, as offsets into a GL buffer; made when the layout changes.
    void BuildChannelSources();
    void DrawIndexed(unsigned vertexBuffer, unsigned indexBuffer, const VertexChannelMap& channels,
                     const void* indexPointer, uint32_t count, int topology, uint32_t vertexCount);

    ChannelInfo m_ChannelFormats[VertexBufferData::kChannelCount];
    VertexChannelPointers m_ChannelSources;
    uint32_t m_CarriedChannels = 0;
    std::vector<uint8_t> m_Copy; // the CPU copy, its used size and layout
    StreamInfo m_CopyStreams[kMaxStreams];
    uint32_t m_VertexCount = 0;
    // Our own copy: quads are expanded and client-memory draws read the indices at every draw, long after the
    // caller's array may be gone.
    std::vector<uint16_t> m_IndexCopy;
    const uint16_t* m_IndexData = nullptr;
    uint32_t m_IndexCount = 0;
    uint32_t m_MaxIndex = 0; // largest index of m_IndexData, for the range check
    unsigned m_VertexBuffers[3] = {};
    int m_CurrentVertexBuffer = 0;
    unsigned m_IndexBuffer = 0;
    uint32_t m_IndexBufferSize = 0;
    uint32_t m_CopySize = 0; // used size of the CPU copy, kept when the copy is freed
    unsigned m_VertexUsage = 0x88E4; // GL_STATIC_DRAW
    unsigned m_IndexUsage = 0x88E4;
    bool m_VertexInBuffer = false;
    bool m_IndexInBuffer = false;
    bool m_MappedWholeBuffer = false;
};
