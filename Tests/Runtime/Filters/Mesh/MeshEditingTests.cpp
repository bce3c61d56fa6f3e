/*
 * Checks the mesh editing calls: which input they refuse, how index ranges and topologies are
 * handled, and what happens to bounds, normals, layout and skin data. Most tests start from the
 * fixture's quad of four vertices and six indices, make one kind of edit and read the mesh back
 * through its getters. Where messages matter, a log capture is opened after the setup, so that it
 * holds only what the tested call reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Every refusal names its cause with the exact text scripts see, and leaves the mesh as it was.
TEST(MeshEditing, RefusalsLogTheirMessageAndChangeNothing)
{
    struct Case
    {
        const char* name;
        void (*call)(Mesh& mesh);
        const char* message;
    };
    // These arrays are static so that the lambdas can use them without capturing; a lambda with a
    // capture would not convert to the plain function pointer in Case.
    static const int32_t kOutOfRange[3] = {0, 1, 9};
    // All seven indices exist in the quad, so the count is the only thing wrong.
    static const int32_t kSeven[7] = {0, 1, 2, 0, 2, 3, 1};
    static const Vector3f kTwoNormals[2] = {{0, 0, 1}, {0, 0, 1}};
    static const float kThreeUvs[6] = {0, 0, 1, 0, 1, 1};
    static const BoneInfluence4 kOneWeight[1] = {};
    // The bad index 9 is also used with the missing submesh 4, where the submesh message shows
    // that this check comes first. The null vertex arrays are refused on their counts of 2 and
    // 65536, before anything is read from them.
    const Case cases[] = {
        {"index out of range", [](Mesh& m) { m.SetTriangles(kOutOfRange, 3, 0); },
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        {"submesh out of range", [](Mesh& m) { m.SetTriangles(kOutOfRange, 3, 4); },
         "Failed setting triangles. Submesh index is out of bounds."},
        {"not a multiple of 3", [](Mesh& m) { m.SetTriangles(kSeven, 7, 0); },
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {"null indices", [](Mesh& m) { m.SetTriangles(nullptr, 3, 0); }, "failed setting triangles. triangles is NULL"},
        {"normals length", [](Mesh& m) { m.SetNormals(kTwoNormals, 2); },
         "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
        {"uv2 length", [](Mesh& m) { m.SetUv(1, kThreeUvs, 3); },
         "Mesh.uv2 is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
        {"bone weights length", [](Mesh& m) { m.SetBoneWeights(kOneWeight, 1); },
         "Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
         "array."},
        {"too few vertices", [](Mesh& m) { m.SetVertices(nullptr, 2); },
         "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
         "triangles array."},
        {"too many vertices", [](Mesh& m) { m.SetVertices(nullptr, 65536); },
         "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."},
        {"lines have no triangles",
         [](Mesh& m) {
             std::vector<int32_t> out;
             m.GetTrianglesOfSubMesh(out, 1);
         },
         "Failed getting triangles. Submesh topology is lines or points."},
        {"indices of a missing submesh",
         [](Mesh& m) {
             // With two submeshes the valid indices are 0 and 1, so 2 is the first one out of
             // range.
             std::vector<int32_t> out;
             m.GetIndices(out, 2);
         },
         "Failed getting indices. Submesh index is out of bounds."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshFixture f;
        f.MakeQuad();
        f.mesh->SetSubMeshCount(2, false);
        const int32_t line[2] = {0, 1};
        // Gives submesh 1 the line topology that the case about missing triangles depends on.
        ASSERT_TRUE(f.mesh->SetTriangles(line, 2, 1, kTopologyLines));
        const std::vector<uint8_t> indicesBefore = f.mesh->GetIndexBuffer();
        const uint32_t channelsBefore = f.mesh->GetAvailableChannels();
        LogCapture log;
        c.call(*f.mesh);
        // Comparing the whole list demands exactly one error, so a second message from the same
        // call fails the case too.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
        EXPECT_EQ(f.mesh->GetIndexBuffer(), indicesBefore);
        EXPECT_EQ(f.mesh->GetVertexCount(), 4u);
        EXPECT_EQ(f.mesh->GetAvailableChannels(), channelsBefore);
    }
}

// The boundary of the vertex limit is 65536, not 65000; indices stay 16-bit.
TEST(MeshEditing, AcceptsUpTo65535Vertices)
{
    MeshFixture f;
    // The highest index such a mesh can need is 65534, which still fits in 16 bits.
    std::vector<Vector3f> positions(65535, Vector3f(1, 2, 3));
    LogCapture log;
    f.mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(f.mesh->GetVertexCount(), 65535u);
}

// Replacing one sub-mesh's indices moves the ranges behind it; other topologies take any count.
TEST(MeshEditing, SubMeshRangesStayBackToBack)
{
    MeshFixture f;
    f.MakeQuad();
    f.mesh->SetSubMeshCount(2, false);
    const int32_t line[3] = {0, 1, 2};
    ASSERT_TRUE(f.mesh->SetTriangles(line, 3, 1, kTopologyLineStrip));
    // Submesh 0 holds the quad's 6 indices at 2 bytes each, so the next range begins at byte 12.
    // Replacing them with 9 indices moves it to byte 18.
    EXPECT_EQ(f.mesh->GetSubMesh(1).firstByte, 12u);
    const int32_t more[9] = {0, 1, 2, 0, 2, 3, 1, 2, 3};
    ASSERT_TRUE(f.mesh->SetTriangles(more, 9, 0));
    EXPECT_EQ(f.mesh->GetSubMesh(1).firstByte, 18u);
    std::vector<int32_t> indices;
    // The strip's bytes were moved by the edit of submesh 0, so its values are read back to show
    // they arrived unchanged.
    f.mesh->GetIndices(indices, 1);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(f.mesh->GetTotalIndexCount(), 12u);
}

// Strips drop degenerate triangles and flip odd ones; quads split in two; lines are skipped with an error.
TEST(MeshEditing, TriangleGettersConvertTopologies)
{
    MeshFixture f;
    std::vector<Vector3f> positions(5, Vector3f(0, 0, 0));
    f.mesh->SetVertices(positions.data(), 5);
    f.mesh->SetSubMeshCount(3, false);
    const int32_t strip[6] = {0, 1, 2, 2, 3, 4};
    const int32_t quad[4] = {0, 1, 2, 3};
    const int32_t line[2] = {3, 4};
    ASSERT_TRUE(f.mesh->SetTriangles(strip, 6, 0, kTopologyTriangleStrip));
    ASSERT_TRUE(f.mesh->SetTriangles(quad, 4, 1, kTopologyQuads));
    ASSERT_TRUE(f.mesh->SetTriangles(line, 2, 2, kTopologyLines));
    LogCapture log;
    std::vector<int32_t> triangles;
    f.mesh->GetTriangles(triangles);
    // The strip's windows are 0 1 2, kept; 1 2 2 and 2 2 3, dropped for a repeated index; and 2 3
    // 4, which is the odd window 3 and becomes 3 2 4. The quad then gives 0 1 2 and 0 2 3.
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 3, 2, 4, 0, 1, 2, 0, 2, 3}));
    // The line submesh costs one error but does not empty the result gathered from the other two.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Failed getting triangles. Submesh topology is lines or points."});
}

// Growing keeps old values and gives new vertices the channel defaults; the bounds follow only a count change.
TEST(MeshEditing, GrowingFillsDefaultsAndBoundsFollowTheCount)
{
    MeshFixture f;
    f.MakeQuad();
    const ColorRGBA32 red[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    f.mesh->SetColors32(red, 4);
    const AABB before = f.mesh->GetBounds();
    const Vector3f moved[4] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}};
    f.mesh->SetVertices(moved, 4);
    // The positions moved out to 5 but the count stayed at 4, so the old bounds remain.
    EXPECT_EQ(f.mesh->GetBounds().GetExtent(), before.GetExtent());
    const Vector3f grown[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {4, 0, 0}};
    f.mesh->SetVertices(grown, 5);
    // A fifth vertex triggers new bounds. The x values run from 0 to 4, and the extent is half of
    // that size, 2.
    EXPECT_FLOAT_EQ(f.mesh->GetBounds().GetExtent().x, 2.0f);
    std::vector<ColorRGBA32> colors(5);
    f.mesh->GetColors32(colors.data());
    EXPECT_EQ(colors[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(colors[4], ColorRGBA32(255, 255, 255, 255));
}

// Normals are smoothed only through shared indices and weighted by triangle area.
TEST(MeshEditing, RecalculateNormalsSmoothsSharedVerticesOnly)
{
    MeshFixture f;
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    f.mesh->SetVertices(positions, 4);
    // The first triangle faces +z and the second +y, with equal areas. Vertices 0 and 1 belong to
    // both, so their summed normal (0, 1, 1) has length root 2 and normalises to 0.7071 in y and
    // z. Vertices 2 and 3 keep the direction of their single triangle.
    const int32_t triangles[6] = {0, 1, 2, 0, 3, 1};
    f.mesh->SetTriangles(triangles, 6, 0);
    f.mesh->RecalculateNormals();
    const VertexData& data = f.mesh->GetVertexData();
    // Finds the normal by channel start plus stride, since the channel may be interleaved with
    // others, and copies it out instead of casting the raw bytes.
    auto normal = [&](int v) {
        Vector3f n;
        std::memcpy(&n, data.GetChannelPointer(kVertexChannelNormal) + v * data.GetChannelStride(kVertexChannelNormal),
                    sizeof(n));
        return n;
    };
    const float s = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(normal(0).y, s, 1e-6f);
    EXPECT_NEAR(normal(0).z, s, 1e-6f);
    EXPECT_NEAR(normal(2).z, 1.0f, 1e-6f);
    EXPECT_NEAR(normal(3).y, 1.0f, 1e-6f);
}

// Clear keeps the layout on request, always leaves one empty sub-mesh and keeps the bounds.
TEST(MeshEditing, ClearKeepsLayoutOnRequest)
{
    for (bool keep : {true, false})
    {
        MeshFixture f;
        f.MakeQuad();
        const AABB bounds = f.mesh->GetBounds();
        f.mesh->Clear(keep);
        EXPECT_EQ(f.mesh->GetVertexCount(), 0u);
        // The quad has positions only, so keeping the layout leaves that one bit and dropping it
        // leaves none.
        EXPECT_EQ(f.mesh->GetAvailableChannels(), keep ? kVertexChannelBitPosition : 0u);
        EXPECT_EQ(f.mesh->GetSubMeshCount(), 1u);
        EXPECT_EQ(f.mesh->GetBounds().GetExtent(), bounds.GetExtent());
        const Vector3f two[2] = {{0, 0, 0}, {1, 1, 1}};
        LogCapture log;
        // A cleared mesh must accept new vertices in both modes. Two are enough because the
        // remaining submesh is empty and refers to none.
        f.mesh->SetVertices(two, 2);
        EXPECT_TRUE(log.Errors().empty());
    }
}

// The skin caches: 2 bones renormalise the first two weights, 1 bone keeps the first index, 3 is no form.
TEST(MeshEditing, SkinInfluenceForms)
{
    MeshFixture f;
    f.MakeQuad();
    std::vector<BoneInfluence4> skin(4);
    // The first two weights count by place, not by size: 0.3 and 0.1 sum to 0.4 and become 0.75
    // and 0.25, while the larger third weight of 0.6 is dropped.
    for (auto& s : skin)
        s = BoneInfluence4{{0.3f, 0.1f, 0.6f, 0}, {2, 1, 0, 0}};
    ASSERT_TRUE(f.mesh->SetBoneWeights(skin.data(), 4));
    const auto* two = static_cast<const BoneInfluence2*>(f.mesh->GetSkinInfluence(2));
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    // The one-bone form is a plain array of 32-bit indices, one per vertex, so element 3 is the
    // first bone of the last vertex.
    EXPECT_EQ(static_cast<const int32_t*>(f.mesh->GetSkinInfluence(1))[3], 2);
    EXPECT_EQ(f.mesh->GetSkinInfluence(3), nullptr);
    EXPECT_EQ(f.mesh->GetMaxBoneIndex(), 2);
    // The skin moves position (and normal, tangent) into stream 0, the rest into stream 1.
    EXPECT_EQ(f.mesh->GetVertexData().GetStream(0).channelMask, kVertexChannelBitPosition);
}
} // namespace
