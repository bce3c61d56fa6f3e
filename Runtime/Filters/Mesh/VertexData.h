#pragma once

#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/VertexChannels.h"

class Matrix4x4f;

// The format and component count of one channel; dimension 0 means the channel is absent.
struct ChannelFormatPair
{
    uint8_t format;
    uint8_t dimension;
};

constexpr int kVertexStreamCount = 4;
constexpr uint32_t kVertexChannelBitPosition = 1u << kVertexChannelVertex;
constexpr uint32_t kVertexChannelBitNormal = 1u << kVertexChannelNormal;
constexpr uint32_t kVertexChannelBitColor = 1u << kVertexChannelColor;
constexpr uint32_t kVertexChannelBitUV0 = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kVertexChannelBitUV1 = 1u << kVertexChannelTexCoord1;
constexpr uint32_t kVertexChannelBitTangent = 1u << kVertexChannelTangent;

// Which channels each of the four streams holds.
extern const uint32_t kStreamSplitSingle[kVertexStreamCount];
extern const uint32_t kStreamSplitSkinned[kVertexStreamCount];
// (format, dimension) of each channel, in channel order.
extern const ChannelFormatPair kVertexFormatsFull[kVertexChannelCount];
extern const ChannelFormatPair kVertexFormatsHalf[kVertexChannelCount];
extern const ChannelFormatPair kVertexFormatsCompact[kVertexChannelCount];

// Bytes of one component of a format.
int GetChannelFormatSize(int format);

// The vertices of a mesh: up to six channels in up to four streams inside one block. Streams start 16-byte
// aligned and the block is 32-byte aligned with 16 spare bytes, so vector loads of the last vertex stay inside.
class VertexData
{
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Lays out the channels of the mask that some stream takes; does not touch the block.
    void ComputeLayout(uint32_t channels, uint32_t vertexCount, const uint32_t streams[kVertexStreamCount],
                       const ChannelFormatPair formats[kVertexChannelCount]);
    // Re-lays out keeping (and converting) the stored values of the channels both layouts have.
    void Resize(uint32_t vertexCount, uint32_t channels, const uint32_t streams[kVertexStreamCount],
                const ChannelFormatPair formats[kVertexChannelCount]);
    // Frees the block; the layout and counts stay.
    void Deallocate();
    void Swap(VertexData& other);

    void GetStreamMasks(uint32_t out[kVertexStreamCount]) const;
    void GetChannelFormats(ChannelFormatPair out[kVertexChannelCount]) const;
    bool StreamsCompatible(const uint32_t streams[kVertexStreamCount]) const;
    bool FormatsMatch(const ChannelFormatPair formats[kVertexChannelCount]) const;

    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    // Null when the channel is absent or there is no block.
    uint8_t* GetChannelPointer(int channel) const;
    uint32_t GetChannelStride(int channel) const { return m_Streams[m_Channels[channel].stream].stride; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo* GetStreams() const { return m_Streams; }

    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetDataPtr() const { return m_Data; }

    // "VertexData": the channel mask, the vertex count, six channels, four streams, then the bytes as a blob.
    // Reading always recomputes the layout from what was read.
    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Takes a block of size bytes (plus the spare 16) for data read from a stream.
    void AllocateForRead(uint32_t size);

    ChannelInfo m_Channels[kVertexChannelCount];
    StreamInfo m_Streams[kVertexStreamCount];
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies or converts the channels of the mask for the first count vertices between two layouts. Float16 and
// Byte convert to Float; any other pair of different formats is an error and that channel is left unwritten.
void CopyChannels(uint32_t count, uint32_t channels, const StreamInfo* sourceStreams, const ChannelInfo* sourceChannels,
                  const uint8_t* source, const StreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                  uint8_t* destination);
void CopyVertexDataChannels(uint32_t count, uint32_t channels, const VertexData& source, VertexData& destination);

// A (pointer, stride) source channel of a batch transform; a null pointer marks it absent.
struct StridedSource
{
    const void* data = nullptr;
    uint32_t stride = 0;
};

// Writes the present channels of count vertices packed (position and normal transformed, colour and texture
// coordinates copied, tangent xyz transformed and w kept) for dynamic batching; the sources are in the full
// formats. The vector kernels serve the single-stream cases they cover.
void TransformVertices(const StridedSource& position, const StridedSource& normal, const StridedSource& color,
                       const StridedSource& uv0, const StridedSource& uv1, const StridedSource& tangent,
                       void* destination, const Matrix4x4f& matrix, uint32_t count, bool multiStream);
// Packed 20-byte sprite vertices (position, uv) ending at source + sourceBytes.
void TransformSpriteVertices(void* destination, const Matrix4x4f& matrix, uint32_t sourceBytes, const void* source,
                             uint32_t color, bool withNormal, bool withTangent);
