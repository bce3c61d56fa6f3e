#pragma once

#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct VertexChannelMap;

// A link of a circular doubly linked list; a list is a sentinel element linked to itself.
class ListElement
{
public:
    ListElement() = default;
    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    ListElement* GetNext() const { return m_Next; }
    ListElement* GetPrevious() const { return m_Previous; }
    // Links before `next` (at the tail when `next` is a sentinel); a linked element is unlinked first.
    void InsertBefore(ListElement& next);
    void RemoveFromList();
    // Makes this element an empty list's sentinel.
    void MakeSentinel() { m_Previous = m_Next = this; }

private:
    ListElement* m_Previous = nullptr;
    ListElement* m_Next = nullptr;
};

struct VertexStreamData
{
    void* buffer = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

// One vertex stream of a vertex layout. frequency and dividerOp are only carried by the stored form.
struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
    uint16_t frequency = 0;

    bool operator==(const StreamInfo&) const = default;
    static const char* GetTypeString() { return "StreamInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

// Where one vertex channel lives in a vertex buffer; dimension 0 means absent.
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    bool operator==(const ChannelInfo&) const = default;
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

// A view of vertex data laid out in streams, as meshes hand it to the device for batching and uploads.
struct VertexBufferData
{
    static constexpr int kChannelCount = 6;
    static constexpr int kStreamCount = 4;

    ChannelInfo channels[kChannelCount];
    StreamInfo streams[kStreamCount];
    const uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    uint32_t vertexCount = 0;
};

// Copies the vertex count x stride bytes of one stream, from the stream's offset, to destination. Nothing is
// copied (false) when the data has no vertex memory, or the stream lies outside it (an error then).
bool CopyVertexStream(const VertexBufferData& data, void* destination, unsigned stream);

// A mesh's vertex and index buffers on the device; made by GfxDevice::CreateVBO, which links it into the
// device's list so it can be rebuilt after a context loss.
class VBO : public ListElement
{
public:
    static constexpr int kMaxStreams = 4;

    enum StreamMode
    {
        kStreamModeNoAccess = 0,
        kStreamModeWritePersist = 1,
        kStreamModeDynamic = 2,
    };

    VBO() = default;
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    virtual void UpdateIndexData(const uint16_t* indices, int indexCount) = 0;
    virtual void DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    // Draws the buffer's vertices with indices of the caller's, in [vertexRangeBegin, vertexRangeEnd).
    virtual void DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                                   GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t vertexCount) = 0;
    virtual void Recreate() {}
    virtual bool MapVertexStream(VertexStreamData& outData, unsigned stream) = 0;
    virtual void UnmapVertexStream(unsigned stream) = 0;
    virtual bool IsVertexStreamMapped(unsigned stream) const
    {
        return stream < kMaxStreams && m_IsStreamMapped[stream];
    }
    virtual bool IsVertexBufferLost() const { return false; }
    virtual bool IsIndexBufferLost() const { return false; }
    virtual bool NeedsSourceVertices() const { return false; }
    virtual bool NeedsSourceIndices() const { return true; }
    virtual void SourceVerticesReleased() {}
    virtual void ReservedHook15(int) {}
    virtual void SetVertexStreamMode(unsigned stream, StreamMode mode);
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const = 0;
    virtual void ForgetGpuBuffers() {}
    // The buffer receives the output of GPU skinning; the real buffers need nothing for it.
    virtual void UseAsStreamOutput() {}
    virtual void UnloadBuffers() {}

    const StreamInfo& GetStream(unsigned stream) const { return m_Streams[stream]; }
    StreamMode GetVertexStreamMode(unsigned stream) const { return StreamMode(m_StreamModes[stream]); }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }

protected:
    StreamInfo m_Streams[kMaxStreams];
    uint8_t m_StreamModes[kMaxStreams] = {};
    bool m_IsStreamMapped[kMaxStreams] = {};
    bool m_Flag0 = false;
    bool m_IndicesDynamic = false;
};

// A VBO that keeps a CPU copy of the vertex streams it was given; each copied stream starts 16-byte aligned in
// the copy. Device buffers upload from the copy, draw from it without a GL buffer, and map streams into it.
class BufferedVBO : public VBO
{
public:
    BufferedVBO() = default;
    ~BufferedVBO() override;

    // True when a stream of the buffer has the mode and carries channels.
    static bool UsesStream(const VBO& vbo, VBO::StreamMode mode);

    // Copies the streams whose current mode has its flag set (modeFlags[mode]); a description without data
    // lays out and allocates the copy but copies nothing.
    void BufferVertexData(const VertexBufferData& data, const bool modeFlags[3]);
    void BufferAllVertexData(const VertexBufferData& data);
    void BufferDynamicVertexData(const VertexBufferData& data);
    void UnbufferVertexData();

    // Only a stream in a mode other than 0 with a copy maps; the copy itself is the mapped memory.
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    int GetRuntimeMemorySize() const override { return int(m_AllocatedSize); }

    uint8_t* GetStreamPointer(unsigned stream) const { return m_Copy + m_CopyStreams[stream].offset; }
    // Null with stride 0 for an absent channel.
    uint8_t* GetChannelPointer(unsigned channel, uint32_t& outStride) const;
    void GetChannelPointers(uint8_t* outPointers[6], uint32_t outStrides[6]) const;
    // Offsets from the start of the copy; an absent channel gives stream 0's offset and stride.
    void GetChannelOffsets(uint32_t outOffsets[6], uint32_t outStrides[6]) const;

    const ChannelInfo& GetCopyChannel(unsigned channel) const { return m_CopyChannels[channel]; }
    const StreamInfo& GetCopyStream(unsigned stream) const { return m_CopyStreams[stream]; }
    const uint8_t* GetCopy() const { return m_Copy; }
    uint32_t GetUsedSize() const { return m_UsedSize; }
    uint32_t GetCopyVertexCount() const { return m_CopyVertexCount; }
    uint32_t GetAllocatedSize() const { return m_AllocatedSize; }

private:
    ChannelInfo m_CopyChannels[VertexBufferData::kChannelCount];
    StreamInfo m_CopyStreams[VertexBufferData::kStreamCount];
    uint8_t* m_Copy = nullptr;
    uint32_t m_UsedSize = 0;
    uint32_t m_CopyVertexCount = 0;
    uint32_t m_AllocatedSize = 0;
};

// The device's one shared buffer for geometry written every frame, lent out chunk by chunk: GetChunk gives
// memory for up to the requested counts, ReleaseChunk says how much was written, DrawChunk draws it.
class DynamicVBO
{
public:
    enum RenderMode
    {
        kDrawIndexedTriangles = 0,
        kDrawTriangleStrip = 1,
        kDrawQuads = 2,
        kDrawIndexedTriangleStrip = 3,
        kDrawIndexedLines = 4,
        kDrawIndexedPoints = 5,
        kDrawIndexedQuads = 6,
    };

    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    virtual void DrawChunk(const VertexChannelMap& channels) = 0;
    // Re-creates the back end's device buffers; the base has none.
    virtual void Recreate() {}

    bool IsChunkLent() const { return m_LendsChunk; }
    uint32_t GetLastChunkChannelMask() const { return m_LastChunkChannels; }
    uint32_t GetLastChunkStride() const { return m_LastChunkStride; }
    uint32_t GetLastChunkVertexCount() const { return m_LastChunkVertices; }
    uint32_t GetLastChunkIndexCount() const { return m_LastChunkIndices; }
    int32_t GetLastRenderMode() const { return m_LastRenderMode; }

protected:
    uint32_t m_LastChunkChannels = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    int32_t m_LastRenderMode = 0;
    bool m_LendsChunk = false;
};
