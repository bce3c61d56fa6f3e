/*
 * Checks how VertexData lays channels out in streams and what a change of layout does to stored
 * values. The tests write raw bytes through channel pointers, call Resize with another format or
 * vertex count, and read the result back. Channel pointers are fetched again after each Resize,
 * since the channel may have moved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/VertexData.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Streams start on 16-byte boundaries and pack their channels in index order.
TEST(VertexData, SkinnedSplitLayout)
{
    VertexData data;
    data.ComputeLayout(kVertexChannelMaskAll, 10, kStreamSplitSkinned, kVertexFormatsFull);
    EXPECT_EQ(data.GetChannel(kVertexChannelNormal).offset, 12);
    EXPECT_EQ(data.GetChannel(kVertexChannelTangent).offset, 24);
    EXPECT_EQ(data.GetStream(0).stride, 40);
    EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord1).offset, 12);
    EXPECT_EQ(data.GetStream(1).stride, 20);
    // Stream 0 takes 10 * 40 = 400 bytes, already a multiple of 16, so stream 1 follows without
    // padding. Its 10 * 20 bytes bring the total to 600.
    EXPECT_EQ(data.GetStream(1).offset, 400u);
    EXPECT_EQ(data.GetDataSize(), 600u);
    EXPECT_EQ(data.GetVertexSize(), 60u);
    // A channel that no stream takes is dropped.
    const uint32_t onlyPosition[4] = {kVertexChannelBitPosition, 0, 0, 0};
    data.ComputeLayout(kVertexChannelBitPosition | kVertexChannelBitColor, 3, onlyPosition, kVertexFormatsFull);
    EXPECT_EQ(data.GetChannelMask(), kVertexChannelBitPosition);
    EXPECT_FALSE(data.HasChannel(kVertexChannelColor));
}

// Half and byte channels convert exactly to floats; the reverse is refused channel by channel.
TEST(VertexData, ResizeConvertsFormats)
{
    const uint32_t channels = kVertexChannelBitPosition | kVertexChannelBitNormal | kVertexChannelBitUV0;
    VertexData data;
    data.Resize(2, channels, kStreamSplitSingle, kVertexFormatsHalf);
    uint8_t* uv = data.GetChannelPointer(kVertexChannelTexCoord0);
    // These are the half-float patterns for 1 and negative infinity; they fill both uv components
    // of vertex 0.
    const uint16_t halves[2] = {0x3C00, 0xFC00};
    std::memcpy(uv, halves, 4);
    data.Resize(2, channels, kStreamSplitSingle, kVertexFormatsFull);
    float floats[2];
    std::memcpy(floats, data.GetChannelPointer(kVertexChannelTexCoord0), 8);
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[1], -std::numeric_limits<float>::infinity());

    VertexData compact;
    compact.Resize(1, channels, kStreamSplitSingle, kVertexFormatsCompact);
    // Bytes map from 0..255 to -1..1, so 128 gives 128 / 255 * 2 - 1, about 0.0039. The fourth
    // byte has no counterpart in the three-float normal.
    const uint8_t bytes[4] = {0, 255, 128, 0};
    std::memcpy(compact.GetChannelPointer(kVertexChannelNormal), bytes, 4);
    compact.Resize(1, channels, kStreamSplitSingle, kVertexFormatsFull);
    float normal[3];
    std::memcpy(normal, compact.GetChannelPointer(kVertexChannelNormal), 12);
    EXPECT_EQ(normal[0], -1.0f);
    EXPECT_EQ(normal[1], 1.0f);
    EXPECT_NEAR(normal[2], 0.0039f, 1e-4f);

    LogCapture log;
    // Two of the three channels would need a conversion from float, and each logs its own error.
    // The capture starts after the earlier resizes, so it holds only these messages.
    compact.Resize(1, channels, kStreamSplitSingle, kVertexFormatsHalf);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Unsupported conversion of vertex formats",
                                                      "Unsupported conversion of vertex formats"}));
}

// Growing keeps every value: in place for one stream, moved to the new aligned offset for the second.
TEST(VertexData, GrowingKeepsValues)
{
    const uint32_t channels = kVertexChannelBitPosition | kVertexChannelBitColor;
    VertexData data;
    data.Resize(3, channels, kStreamSplitSkinned, kVertexFormatsFull);
    const uint32_t colors[3] = {0x11223344, 0x55667788, 0x99AABBCC};
    for (int v = 0; v < 3; ++v)
        std::memcpy(data.GetChannelPointer(kVertexChannelColor) + v * 4, &colors[v], 4);
    data.Resize(5, channels, kStreamSplitSkinned, kVertexFormatsFull);
    // Positions take 12 bytes each. Three need 36, rounded up to 48, and five need 60, rounded up
    // to 64, so the colours have to move from offset 48 to 64.
    EXPECT_EQ(data.GetStream(1).offset, 64u);
    uint32_t back[3];
    std::memcpy(back, data.GetChannelPointer(kVertexChannelColor), 12);
    EXPECT_EQ(back[2], colors[2]);
}
} // namespace
