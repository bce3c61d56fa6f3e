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

// Channel indices outside 0 to 5 answer 0.
int GetVertexChannelByteSize(int channel);
uint8_t GetVertexChannelDimension(int channel);
int GetVertexChannelFormat(int channel);

// Interleaved layout: present channels in index order, each right after the one before. Absent channels have
// offset 0.
int GetVertexChannelOffset(uint32_t channelMask, int channel);
int GetVertexStride(uint32_t channelMask);

// Writes two triangles (a, b, c), (a, c, d) per quad (a, b, c, d), as many quads as fit into destinationBytes;
// returns the position after the last index written.
uint16_t* ConvertQuadIndicesToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* source,
                                        int quadCount);
