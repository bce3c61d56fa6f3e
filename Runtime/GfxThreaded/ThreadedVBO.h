#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

class GfxDeviceClient;
struct ClientHandleCell;

// A vertex buffer of the client: it keeps a CPU copy of its vertex data (streams map into it on the main thread)
// and turns every operation into a command, or calls the real buffer directly while the client neither runs a
// worker thread nor records. Commands carry the handle cell, which the worker fills when it makes the real
// buffer, so commands written before then still reach it.
class ThreadedVBO : public BufferedVBO
{
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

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
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    void SetVertexStreamMode(unsigned stream, StreamMode mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    void UseAsStreamOutput() override;
    int GetRuntimeMemorySize() const override;
    void ForgetGpuBuffers() override;
    void UnloadBuffers() override;

    ClientHandleCell* GetHandle() const { return m_Handle; }
    // The real buffer: the one made directly, else what the worker put in the cell.
    VBO* GetRealBuffer() const;
    void SetUnbufferAfterUpload(bool unbuffer) { m_UnbufferAfterUpload = unbuffer; }
    uint32_t GetVertexDataSize() const { return m_VertexDataSize; }
    uint32_t GetIndexDataSize() const { return m_IndexDataSize; }

private:
    bool Writing() const;

    GfxDeviceClient& m_Client;
    ClientHandleCell* m_Handle;
    VBO* m_RealBuffer = nullptr;
    bool m_CreatedThreaded;
    uint32_t m_VertexDataSize = 0;
    uint32_t m_IndexDataSize = 0;
    uint32_t m_VertexCount = 0;
    bool m_UnbufferAfterUpload = false;
    bool m_VertexDataLost = false;
    bool m_IndexDataLost = false;
};

// The shared buffer for geometry written every frame: the chunk is written into the proxy's own arrays and only
// its used part travels, when it is committed; drawing asks the worker to draw what it put into the real
// device's dynamic buffer.
class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelMap& channels) override;
    bool HasChunkToDraw() const { return m_HasChunkToDraw; }

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    bool m_RequestedIndices = false;
    bool m_HasChunkToDraw = false;
};
