/*
 * Checks the vertices a null device records for ImmediateShape, whose arguments are a centre, a
 * radius and a kind: 0 for a cube, 1 for a sphere.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(ImmediateShape, CubeAndSphereVertexCounts)
{
    NullGfxDevice device;
    device.ImmediateShape(1, 2, 3, 0, 0);
    EXPECT_EQ(device.GetImmediateTopology(), kPrimitiveQuads);
    // Six faces of four corners, three floats each. With radius 0 each corner falls on the centre,
    // so every y below is 2.
    ASSERT_EQ(device.GetImmediateVertices().size(), 24u * 3);
    for (size_t i = 0; i < device.GetImmediateVertices().size(); i += 3)
        EXPECT_EQ(device.GetImmediateVertices()[i + 1], 2.0f);

    device.ImmediateShape(0, 0, 0, 0, 1);
    EXPECT_EQ(device.GetImmediateTopology(), kPrimitiveTriangles);
    // Twelve pentagons of three triangles make 36 triangles, or 108 vertices.
    EXPECT_EQ(device.GetImmediateVertices().size(), 108u * 3);
    for (float n : device.GetImmediateNormals())
        EXPECT_EQ(n, 0.0f);
}

TEST(ImmediateShape, SphereIsACircumscribedDodecahedron)
{
    NullGfxDevice device;
    device.ImmediateShape(0, 0, 0, 1, 1);
    const std::vector<float>& v = device.GetImmediateVertices();
    // (0.607, 0, 0.795) is about one unit long; the factor pushes the corners outside the sphere
    // so that the flat faces do not cut into it.
    EXPECT_FLOAT_EQ(v[0], 0.607f * 1.258408f);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[2], 0.795f * 1.258408f);

    device.ImmediateShape(0, 0, 0, 2, 0);
    // The z - r face starts at (+r, -r, -r).
    EXPECT_EQ(device.GetImmediateVertices()[0], 2.0f);
    EXPECT_EQ(device.GetImmediateVertices()[1], -2.0f);
    EXPECT_EQ(device.GetImmediateVertices()[2], -2.0f);
}

TEST(ImmediateShape, UnknownKindDrawsNothing)
{
    LogCapture log;
    NullGfxDevice device;
    device.ImmediateShape(0, 0, 0, 1, 2);
    EXPECT_EQ(device.GetImmediateTopology(), -1);
    EXPECT_EQ(device.CountCalls(NullGfxCall::Draw), 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unknown ImmediateShape"});
}
} // namespace
