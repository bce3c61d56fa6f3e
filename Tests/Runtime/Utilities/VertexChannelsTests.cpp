/*
 * Pins the byte layout of interleaved vertices chosen by a channel mask, and the expansion of quad
 * indices into triangle indices within a limited output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Utilities/VertexChannels.h"

namespace
{
TEST(VertexChannels, InterleavedLayoutOfAMask)
{
    // Bits 0 and 2 select 12 bytes of position and 4 of colour. The absent normal answers 0, the
    // same as the first channel's offset.
    EXPECT_EQ(GetVertexStride(0b000101), 16);
    EXPECT_EQ(GetVertexChannelOffset(0b000101, kVertexChannelVertex), 0);
    EXPECT_EQ(GetVertexChannelOffset(0b000101, kVertexChannelColor), 12);
    EXPECT_EQ(GetVertexChannelOffset(0b000101, kVertexChannelNormal), 0);
    EXPECT_EQ(GetVertexStride(0b111111), 60);
    EXPECT_EQ(GetVertexChannelOffset(0b111111, kVertexChannelTangent), 44);
    EXPECT_EQ(GetVertexChannelFormat(kVertexChannelColor), kChannelFormatColor);
    EXPECT_EQ(GetVertexChannelDimension(kVertexChannelTangent), 4);
    EXPECT_EQ(GetVertexChannelByteSize(6), 0);
}

TEST(VertexChannels, QuadsBecomeTwoTrianglesAsFarAsThereIsRoom)
{
    std::vector<uint16_t> quads(40);
    for (size_t i = 0; i < quads.size(); ++i)
        quads[i] = uint16_t(i);
    std::vector<uint16_t> triangles(30, 0xFFFF);
    // The room is in bytes: 60 hold 30 indices, so five of the ten quads fit.
    uint16_t* end = ConvertQuadIndicesToTriangles(triangles.data(), 60, quads.data(), 10);
    EXPECT_EQ(end, triangles.data() + 30);
    EXPECT_EQ((std::vector<uint16_t>(triangles.begin(), triangles.begin() + 6)),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(triangles[29], 19);
    // One quad needs 12 bytes; with 11 nothing is written.
    EXPECT_EQ(ConvertQuadIndicesToTriangles(triangles.data(), 11, quads.data(), 1), triangles.data());
}
} // namespace
