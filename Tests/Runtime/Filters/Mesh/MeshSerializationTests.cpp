#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A skinned, coloured, two-sub-mesh mesh with normals, tangents, two uv sets and a blend shape.
void FillRichMesh(Mesh& mesh)
{
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5f}};
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0.6f, 0.8f}, {0, 0, -1}, {0.6f, 0, 0.8f}};
    const float tangents[16] = {1, 0, 0, 1, 0, 1, 0, -1, 1, 0, 0, 1, 0, 0.8f, 0.6f, -1};
    const float uv0[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const float uv1[8] = {0.5f, 0.5f, 0.25f, 0.5f, 0, 0, 1, 1};
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {255, 0, 0, 255}, {0, 255, 0, 255}, {9, 8, 7, 6}};
    mesh.SetName("Rich");
    mesh.SetVertices(positions, 4);
    mesh.SetNormals(normals, 4);
    mesh.SetTangents(tangents, 4);
    mesh.SetUv(0, uv0, 4);
    mesh.SetUv(1, uv1, 4);
    mesh.SetColors32(colors, 4);
    mesh.SetSubMeshCount(2, false);
    const int32_t tri[3] = {0, 1, 2};
    const int32_t quad[4] = {0, 1, 2, 3};
    mesh.SetTriangles(tri, 3, 0);
    mesh.SetTriangles(quad, 4, 1, kTopologyQuads);
    BoneInfluence4 skin[4] = {{{1, 0, 0, 0}, {0, 0, 0, 0}},
                              {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                              {{0.4f, 0.3f, 0.2f, 0.1f}, {1, 0, 1, 0}},
                              {{0, 1, 0, 0}, {0, 1, 0, 0}}};
    mesh.SetBoneWeights(skin, 4);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetTranslate(Vector3f(1, 2, 3));
    mesh.SetBindposes(poses, 2);
    BlendShapeData& shapes = mesh.GetBlendShapeData();
    shapes.vertices.push_back(BlendShapeVertex{Vector3f(0, 0, 1), Vector3f(0, 0, 0), Vector3f(0, 0, 0), 2});
    shapes.shapes.push_back(MeshBlendShape{0, 1, true, false});
    shapes.channels.push_back(MeshBlendShapeChannel{"Smile", 7, 0, 1});
    shapes.fullWeights.push_back(100);
    mesh.RecalculateBounds();
}

std::vector<uint8_t> ChannelBytes(const Mesh& mesh, int channel)
{
    const VertexData& data = mesh.GetVertexData();
    std::vector<uint8_t> bytes;
    const uint8_t* p = data.GetChannelPointer(channel);
    if (p == nullptr)
        return bytes;
    const ChannelInfo& info = data.GetChannel(channel);
    const uint32_t size = uint32_t(GetChannelFormatSize(info.format)) * info.dimension;
    for (uint32_t v = 0; v < data.GetVertexCount(); ++v)
        bytes.insert(bytes.end(), p + v * data.GetChannelStride(channel), p + v * data.GetChannelStride(channel) + size);
    return bytes;
}

// The plain form keeps every byte of the geometry; writing the read mesh again gives the same stream.
TEST(MeshSerialization, PlainRoundTripIsExact)
{
    MeshFixture source, copy;
    FillRichMesh(*source.mesh);
    std::vector<uint8_t> bytes, again;
    WriteObjectToBuffer(*source.mesh, bytes, 0);
    LogCapture log;
    ReadObjectFromBuffer(*copy.mesh, bytes, 0);
    EXPECT_TRUE(log.Errors().empty());
    for (int c = 0; c < kVertexChannelCount; ++c)
        EXPECT_EQ(ChannelBytes(*copy.mesh, c), ChannelBytes(*source.mesh, c)) << "channel " << c;
    EXPECT_EQ(copy.mesh->GetIndexBuffer(), source.mesh->GetIndexBuffer());
    EXPECT_EQ(copy.mesh->GetSubMeshCount(), 2u);
    EXPECT_EQ(copy.mesh->GetSubMesh(1).topology, kTopologyQuads);
    ASSERT_EQ(copy.mesh->GetSkin().size(), 4u);
    EXPECT_EQ(copy.mesh->GetSkin()[2].boneIndex[2], 1);
    EXPECT_EQ(copy.mesh->GetBindposes()[1].m_Data[13], 2.0f);
    EXPECT_EQ(copy.mesh->GetBlendShapeData().channels[0].name, "Smile");
    EXPECT_EQ(std::string(copy.mesh->GetName()), "Rich");
    WriteObjectToBuffer(*copy.mesh, again, 0);
    EXPECT_EQ(again, bytes);
}

// The compressed form comes back within its quantisation; the copy flag bypasses compression on both sides.
TEST(MeshSerialization, CompressedRoundTripIsCloseAndCopiesStayExact)
{
    MeshFixture source, compressed, cloned;
    FillRichMesh(*source.mesh);
    source.mesh->SetMeshCompression(1);
    std::vector<uint8_t> bytes, cloneBytes;
    WriteObjectToBuffer(*source.mesh, bytes, 0);
    WriteObjectToBuffer(*source.mesh, cloneBytes, kCloneTransfer);
    EXPECT_LT(bytes.size(), cloneBytes.size());
    LogCapture log;
    ReadObjectFromBuffer(*compressed.mesh, bytes, 0);
    ReadObjectFromBuffer(*cloned.mesh, cloneBytes, kCloneTransfer);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(compressed.mesh->GetIndexBuffer(), source.mesh->GetIndexBuffer());
    std::vector<Vector3f> a(4), b(4);
    source.mesh->GetVertices(a.data());
    compressed.mesh->GetVertices(b.data());
    for (int v = 0; v < 4; ++v)
        EXPECT_NEAR(Magnitude(a[v] - b[v]), 0.0f, 1e-5f);
    std::vector<float> uvA(8), uvB(8);
    source.mesh->GetUv(1, uvA.data());
    compressed.mesh->GetUv(1, uvB.data());
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(uvA[size_t(i)], uvB[size_t(i)], 1e-4f);
    EXPECT_EQ(ChannelBytes(*compressed.mesh, kVertexChannelColor), ChannelBytes(*source.mesh, kVertexChannelColor));
    // Weights (0.4, 0.3, 0.2, 0.1) come back in 31sts.
    const BoneInfluence& w = compressed.mesh->GetSkin()[2];
    EXPECT_FLOAT_EQ(w.weight[0], 12.0f / 31);
    EXPECT_FLOAT_EQ(w.weight[3], 4.0f / 31);
    EXPECT_EQ(compressed.mesh->GetSkin()[0].weight[1], 0.0f);
    // Tangent w is exactly the sign.
    const VertexData& data = compressed.mesh->GetVertexData();
    float tangent[4];
    std::memcpy(tangent, data.GetChannelPointer(kVertexChannelTangent) + data.GetChannelStride(kVertexChannelTangent), 16);
    EXPECT_EQ(tangent[3], -1.0f);
    for (int c = 0; c < kVertexChannelCount; ++c)
        EXPECT_EQ(ChannelBytes(*cloned.mesh, c), ChannelBytes(*source.mesh, c)) << "channel " << c;
}

// The exact layout around the geometry: six indices are 12 bytes without padding, a matrix is written
// transposed, and an uncompressed mesh writes eleven empty packed vectors.
TEST(MeshSerialization, ByteLayout)
{
    MeshFixture f;
    f.MakeQuad();
    Matrix4x4f pose;
    for (int i = 0; i < 16; ++i)
        pose.m_Data[i] = float(i);
    f.mesh->SetBindposes(&pose, 1);
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*f.mesh, bytes, 0);
    // Name (4 + 0), sub-mesh list (4 + 44), blend shapes (4 x 4), then the bind poses.
    const size_t poses = 4 + 4 + 44 + 16;
    int32_t count;
    std::memcpy(&count, &bytes[poses], 4);
    ASSERT_EQ(count, 1);
    float written[16];
    std::memcpy(written, &bytes[poses + 4], 64);
    const float expected[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(written[i], expected[i]);
    // Hashes (4), root hash (4), five flag bytes and align (8), then the index buffer.
    const size_t indexBuffer = poses + 4 + 64 + 4 + 4 + 8;
    std::memcpy(&count, &bytes[indexBuffer], 4);
    EXPECT_EQ(count, 12);
    std::memcpy(&count, &bytes[indexBuffer + 16], 4);
    EXPECT_EQ(count, 0) << "the skin count follows the 12 index bytes directly";
    // The tail: 11 empty packed vectors (5 x 16 + 6 x 12 bytes), the box (24) and the usage flags (4).
    const size_t tail = 5 * 16 + 6 * 12 + 24 + 4;
    ASSERT_GT(bytes.size(), tail);
    EXPECT_TRUE(std::all_of(bytes.end() - ptrdiff_t(tail), bytes.end() - 28, [](uint8_t b) { return b == 0; }));
}

// Damaged data is refused part by part where it enters: the mesh stays usable and says what it dropped.
TEST(MeshSerialization, DamagedIndicesAreDroppedWithAnError)
{
    MeshFixture source, copy;
    source.mesh->SetName("Broken");
    source.mesh->GetIndexBufferForWrite() = {7, 0, 0, 0, 1, 0};
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*source.mesh, bytes, 0);
    LogCapture log;
    ReadObjectFromBuffer(*copy.mesh, bytes, 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Mesh 'Broken' has damaged data (indices); that part is dropped"});
    EXPECT_TRUE(copy.mesh->GetIndexBuffer().empty());
    EXPECT_EQ(copy.mesh->GetSubMeshCount(), 1u);
}

// Packed items of bit size 0 take no bytes, so a damaged count passed the size check and asked for gigabytes of
// bind poses, indices, signs or weights. Counts beyond what the vertices allow leave the mesh empty instead.
TEST(MeshSerialization, CompressedCountsOfBitSizeZeroAreBounded)
{
    for (PackedBitVector CompressedMesh::*field : {&CompressedMesh::m_BindPoses, &CompressedMesh::m_Triangles,
                                                   &CompressedMesh::m_NormalSigns, &CompressedMesh::m_Weights,
                                                   &CompressedMesh::m_BoneIndices})
    {
        MeshFixture fixture;
        fixture.MakeQuad();
        CompressedMesh packed;
        packed.Compress(*fixture.mesh, 1);
        (packed.*field).m_BitSize = 0;
        (packed.*field).m_Data.clear();
        (packed.*field).m_NumItems = 0x40000000u;
        LogCapture log;
        EXPECT_FALSE(packed.Decompress(*fixture.mesh));
        EXPECT_EQ(log.Count("The compressed geometry of mesh '' is damaged; the mesh is left empty"), 1);
        EXPECT_EQ(fixture.mesh->GetVertexCount(), 0u);
    }
}
} // namespace
