/*
 * Checks how vertex layouts become Metal vertex descriptors and how the cache reuses them. GetMesh
 * combines shader inputs, a channel layout, strides and two texture generation masks, while
 * GetImmediate works on a fixed record of 76 bytes. Vertex stream n is read from buffer n + 1, and
 * buffer 5 supplies the constant default for an absent channel. Entry addresses tell a cache hit
 * from a new descriptor.
 */
#include "Runtime/Metal/MetalVertexDescriptors.h"

#include <cstring>

#include <gtest/gtest.h>

namespace
{
using MetalVertexDescriptorLayout = MetalVertexDescriptorCache::ChannelLayout;

void ExpectMetalVertexAttribute(const MetalVertexDescriptor& d, int index, MetalVertexFormat format, uint32_t offset,
                                uint32_t buffer)
{
    EXPECT_EQ(d.attributes[index].format, format) << "attribute " << index;
    EXPECT_EQ(d.attributes[index].offset, offset) << "attribute " << index;
    EXPECT_EQ(d.attributes[index].bufferIndex, buffer) << "attribute " << index;
}

// Position and normal interleaved in stream 0 (24 bytes), coordinates in stream 1 (8 bytes), no colour.
TEST(MetalVertexDescriptors, MeshInputsTakeTheirChannelsOrTheDefaultAttribute)
{
    // Each channel gives its stream, offset, format and dimension. Channel 2, the colour, stays
    // all zero, which counts as absent.
    MetalVertexDescriptorLayout layout = {};
    layout[0] = {0, 0, 0, 3};
    layout[1] = {0, 12, 0, 3};
    layout[3] = {1, 0, 0, 2};
    VertexChannelMap inputs;
    inputs.Bind(0, kShaderInputVertex);
    inputs.Bind(2, kShaderInputColor);
    inputs.Bind(1, kShaderInputNormal);
    inputs.Bind(3, kShaderInputTexCoord0);
    // One byte per stream: 24 in the low byte for stream 0, 8 in the next one for stream 1.
    const uint32_t strides = 24 | 8 << 8;
    MetalVertexDescriptorCache cache;
    // The cache must keep this entry in place while it grows, since its address is compared again
    // after three more entries have been added.
    const MetalVertexDescriptorEntry& entry = cache.GetMesh(inputs, layout, strides, 0, 0);
    const MetalVertexDescriptor& d = entry.descriptor;
    // In input order: position, colour (absent: the constant default), normal, coordinates.
    ExpectMetalVertexAttribute(d, 0, kMetalVertexFormatFloat3, 0, 1);
    ExpectMetalVertexAttribute(d, 1, kMetalVertexFormatFloat4, 0, 5);
    ExpectMetalVertexAttribute(d, 2, kMetalVertexFormatFloat3, 12, 1);
    ExpectMetalVertexAttribute(d, 3, kMetalVertexFormatFloat2, 0, 2);
    EXPECT_EQ(d.attributes[4].format, kMetalVertexFormatInvalid);
    EXPECT_TRUE(entry.needsDefaultBuffer);
    EXPECT_EQ(d.layouts[1].stride, 24u);
    EXPECT_EQ(d.layouts[2].stride, 8u);
    // Metal demands a step rate of 0 with the constant step function; every vertex then reads the
    // same four floats, 16 bytes.
    EXPECT_EQ(d.layouts[5].stride, 16u);
    EXPECT_EQ(d.layouts[5].stepFunction, kMetalVertexStepFunctionConstant);
    EXPECT_EQ(d.layouts[5].stepRate, 0u);
    EXPECT_EQ(&cache.GetMesh(inputs, layout, strides, 0, 0), &entry);
    EXPECT_EQ(cache.GetMeshCount(), 1u);

    // Unit 0 generating from the normal reads the normal channel though the mesh has coordinates.
    const MetalVertexDescriptorEntry& texgen = cache.GetMesh(inputs, layout, strides, 0, 1);
    EXPECT_NE(&texgen, &entry);
    ExpectMetalVertexAttribute(texgen.descriptor, 3, kMetalVertexFormatFloat3, 12, 1);
    EXPECT_EQ(texgen.descriptor.layouts[2].stride, 0u) << "stream 1 is not read";
    // Unit 1 from the position, though the pass does not bind its coordinates.
    const MetalVertexDescriptorEntry& fromPosition = cache.GetMesh(inputs, layout, strides, 2, 0);
    ExpectMetalVertexAttribute(fromPosition.descriptor, 4, kMetalVertexFormatFloat3, 0, 1);
    EXPECT_EQ(cache.GetMeshCount(), 3u);
    // Back to the first input after others, and a layout that differs in one offset alone.
    EXPECT_EQ(&cache.GetMesh(inputs, layout, strides, 0, 0), &entry);
    MetalVertexDescriptorLayout moved = {};
    std::memcpy(moved, layout, sizeof moved);
    // The whole layout is part of the cache key, so this one offset is enough to need a fourth
    // entry.
    moved[1].offset = 16;
    const MetalVertexDescriptorEntry& other = cache.GetMesh(inputs, moved, strides, 0, 0);
    EXPECT_NE(&other, &entry);
    ExpectMetalVertexAttribute(other.descriptor, 2, kMetalVertexFormatFloat3, 16, 1);
    EXPECT_EQ(&cache.GetMesh(inputs, layout, strides, 0, 0), &entry);
    EXPECT_EQ(cache.GetMeshCount(), 4u);

    // Generic inputs keep their own numbers (input - 13) and the channel formats.
    VertexChannelMap generic;
    // Input 13 becomes attribute 0 and input 15 attribute 2, so attribute 1 stays an unused gap
    // instead of the numbers closing up. The four colour bytes at 24 raise the stride to 28.
    generic.Bind(0, 13);
    generic.Bind(2, 15);
    layout[2] = {0, 24, 2, 4};
    const MetalVertexDescriptorEntry& g = cache.GetMesh(generic, layout, 28, 0, 0);
    ExpectMetalVertexAttribute(g.descriptor, 0, kMetalVertexFormatFloat3, 0, 1);
    EXPECT_EQ(g.descriptor.attributes[1].format, kMetalVertexFormatInvalid);
    ExpectMetalVertexAttribute(g.descriptor, 2, kMetalVertexFormatUChar4Normalized, 24, 1);
    EXPECT_FALSE(g.needsDefaultBuffer);
    EXPECT_EQ(g.descriptor.layouts[1].stride, 28u);
}

TEST(MetalVertexDescriptors, ImmediateRecordsOf76Bytes)
{
    MetalVertexDescriptorCache cache;
    // The arguments are the unit count, the channel bits and the two generation masks. In the
    // record the position lies at 0, the normal at 12, the colour at 24 and the coordinates at 28
    // + 12 * unit, so unit 1 is at 40.
    const MetalVertexDescriptorEntry& plain = cache.GetImmediate(0, 1, 0, 0);
    ExpectMetalVertexAttribute(plain.descriptor, 0, kMetalVertexFormatFloat3, 0, 1);
    EXPECT_EQ(plain.descriptor.attributes[1].format, kMetalVertexFormatInvalid);
    EXPECT_EQ(plain.descriptor.layouts[1].stride, 76u);
    EXPECT_FALSE(plain.needsDefaultBuffer);
    EXPECT_EQ(&cache.GetImmediate(0, 1, 0, 0), &plain);

    // Two units, the second generating from the position: position, normal, colour, then the coordinates.
    const MetalVertexDescriptor& full = cache.GetImmediate(2, 7, 2, 0).descriptor;
    ExpectMetalVertexAttribute(full, 1, kMetalVertexFormatFloat3, 12, 1);
    ExpectMetalVertexAttribute(full, 2, kMetalVertexFormatUChar4Normalized, 24, 1);
    ExpectMetalVertexAttribute(full, 3, kMetalVertexFormatFloat3, 28, 1);
    ExpectMetalVertexAttribute(full, 4, kMetalVertexFormatFloat3, 0, 1);
    // No units: unit 1's coordinates only when its channel is there (or it generates); bit 5 the default.
    const MetalVertexDescriptorEntry& second = cache.GetImmediate(0, 1 | 16 | 32, 0, 1);
    ExpectMetalVertexAttribute(second.descriptor, 1, kMetalVertexFormatFloat3, 12, 1);
    ExpectMetalVertexAttribute(second.descriptor, 2, kMetalVertexFormatFloat3, 40, 1);
    ExpectMetalVertexAttribute(second.descriptor, 3, kMetalVertexFormatFloat4, 0, 5);
    EXPECT_TRUE(second.needsDefaultBuffer);
    EXPECT_EQ(second.descriptor.layouts[5].stepFunction, kMetalVertexStepFunctionConstant);
    EXPECT_EQ(cache.GetImmediateCount(), 3u);
}

TEST(MetalVertexDescriptors, ChannelFormatsMapToAttributeFormats)
{
    // Pairs without a match give Invalid and not the nearest format: a single half float, five
    // floats, or format 7.
    const struct
    {
        int format, dimension;
        MetalVertexFormat expected;
    } rows[] = {
        {0, 1, kMetalVertexFormatFloat},  {0, 4, kMetalVertexFormatFloat4}, {1, 2, kMetalVertexFormatHalf2},
        {1, 4, kMetalVertexFormatHalf4},  {2, 4, kMetalVertexFormatUChar4Normalized}, {3, 2, kMetalVertexFormatUChar2},
        {3, 4, kMetalVertexFormatUChar4}, {1, 1, kMetalVertexFormatInvalid}, {0, 5, kMetalVertexFormatInvalid},
        {7, 4, kMetalVertexFormatInvalid},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MetalVertexFormatOfChannel(row.format, row.dimension), row.expected) << row.format << " " << row.dimension;
}
} // namespace
