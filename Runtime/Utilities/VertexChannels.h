#pragma once

#include <cstddef>
#include <cstdint>

// The six vertex channels every graphics back end lays out the same way, and the interleaved layout of a
// channel mask (bit i set when channel i is present).
enum VertexChannel
{
    kVertexChannelVertex = 0,
    kVertexChannelNormal = 1,
    kVertexChannelColor = 2,
    kVertexChannelTexCoord0 = 3,
    kVertexChannelTexCoord1 = 4,
    kVertexChannelTangent = 5,
    kVertexChannelCount = 6,
};

enum VertexChannelFormat
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
};

constexpr uint32_t kVertexChannelMaskAll = (1u << kVertexChannelCount) - 1;

namespace VertexChannelTables
{
inline constexpr uint8_t kByteSizes[kVertexChannelCount] = {12, 12, 4, 8, 8, 16};
inline constexpr uint8_t kDimensions[kVertexChannelCount] = {3, 3, 1, 2, 2, 4};
} // namespace VertexChannelTables

// Channel indices outside 0 to 5 answer 0.
inline int GetVertexChannelByteSize(int channel)
{
    return unsigned(channel) < kVertexChannelCount ? VertexChannelTables::kByteSizes[channel] : 0;
}
inline uint8_t GetVertexChannelDimension(int channel)
{
    return unsigned(channel) < kVertexChannelCount ? VertexChannelTables::kDimensions[channel] : 0;
}
inline int GetVertexChannelFormat(int channel)
{
    return channel == kVertexChannelColor ? kChannelFormatColor : kChannelFormatFloat;
}

// Interleaved layout: present channels in index order, each right after the one before. Absent channels have
// offset 0.
int GetVertexChannelOffset(uint32_t channelMask, int channel);
int GetVertexStride(uint32_t channelMask);

// Fills quadCount x 6 indices: two triangles (1, 2, 0), (2, 3, 0) per quad, each quad four vertices on.
void BuildQuadIndexTable(uint16_t* destination, size_t quadCount);

// Writes two triangles (a, b, c), (a, c, d) per quad (a, b, c, d), as many quads as fit into destinationBytes;
// returns the position after the last index written.
uint16_t* ConvertQuadIndicesToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* source,
                                        int quadCount);
