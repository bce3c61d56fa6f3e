/*
 * Works out interleaved vertex layouts by adding up the byte sizes of the channels in a mask, and
 * writes 16-bit triangle indices for quads.
 */
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
bool IsChannel(int channel)
{
    return channel >= 0 && channel < kVertexChannelCount;
}
} // namespace

int GetVertexChannelOffset(uint32_t channelMask, int channel)
{
    // The first present channel also has offset 0, so only the mask tells it from an absent one.
    if (!IsChannel(channel) || (channelMask & (1u << channel)) == 0)
        return 0;
    int offset = 0;
    // With channels 0, 1 and 3 present, channel 3 starts at 12 + 12 = 24, and the stride is 32.
    for (int c = 0; c < channel; ++c)
        if (channelMask & (1u << c))
            offset += VertexChannelTables::kByteSizes[c];
    return offset;
}

int GetVertexStride(uint32_t channelMask)
{
    int stride = 0;
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (channelMask & (1u << c))
            stride += VertexChannelTables::kByteSizes[c];
    return stride;
}

void BuildQuadIndexTable(uint16_t* destination, size_t quadCount)
{
    for (size_t q = 0; q < quadCount; ++q, destination += 6)
    {
        // 16-bit indices reach vertex 65535, the last one of quad 16383.
        const uint16_t v = uint16_t(q * 4);
        destination[0] = uint16_t(v + 1);
        destination[1] = uint16_t(v + 2);
        destination[2] = v;
        destination[3] = uint16_t(v + 2);
        destination[4] = uint16_t(v + 3);
        destination[5] = v;
    }
}

uint16_t* ConvertQuadIndicesToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* source,
                                        int quadCount)
{
    // Room counts whole quads of 12 bytes: 30 bytes take two. A negative quadCount writes nothing.
    const size_t room = destinationBytes / (6 * sizeof(uint16_t));
    const size_t quads = quadCount < 0 ? 0 : (size_t(quadCount) < room ? size_t(quadCount) : room);
    for (size_t q = 0; q < quads; ++q, source += 4, destination += 6)
    {
        destination[0] = source[0];
        destination[1] = source[1];
        destination[2] = source[2];
        destination[3] = source[0];
        destination[4] = source[2];
        destination[5] = source[3];
    }
    return destination;
}
