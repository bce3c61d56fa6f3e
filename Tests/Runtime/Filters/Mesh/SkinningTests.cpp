/*
 * Checks mesh skinning against a slow reference worked out here. MakeCase builds repeatable random
 * vertices, bones and weights, ReferenceSkin computes the expected vertices, MakeJob points a
 * SkinMeshInfo at the same case, and ExpectClose compares the results. A job only borrows the
 * arrays of its SkinCase, so the case has to outlive the job and its vectors must not reallocate
 * meanwhile. Later tests put blend shapes ahead of the bones and check the plain copy made without
 * bones. The last test covers the boxes computed per bone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/MeshTypes.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Packed position, normal, tangent (40 bytes), as the skinned stream split lays stream 0 out.
struct Vertex
{
    float p[3];
    float n[3];
    float t[4];
};

// One set of vertices and bones, with the influences held in three forms for one, two and four
// bones per vertex. Each influence array runs parallel to the input vertices.
struct SkinCase
{
    std::vector<Vertex> in, out;
    std::vector<Matrix4x4f> bones;
    std::vector<BoneInfluence4> influences4;
    std::vector<BoneInfluence2> influences2;
    std::vector<BoneInfluence1> influences1;
};

// The fixed seed gives a build the same data on each run, so a failing vertex can be reproduced.
// The bone count must be above zero, because bone indices are drawn modulo that count.
SkinCase MakeCase(int vertexCount, int boneCount)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    SkinCase c;
    c.in.resize(size_t(vertexCount));
    for (Vertex& v : c.in)
    {
        for (float& x : v.p)
            x = unit(random) * 5;
        for (float& x : v.n)
            x = unit(random);
        for (float& x : v.t)
            x = unit(random);
        v.t[3] = 1;
    }
    c.out.assign(c.in.size(), Vertex{});
    for (int b = 0; b < boneCount; ++b)
    {
        Matrix4x4f m;
        // The constant 1 in the quaternion keeps its length at 1 or more, so normalising cannot
        // meet a zero length. Scale in x lies between 0.8 and 1.2 while y and z stay 1, so the
        // bones are not pure rotations.
        m.SetTRS(Vector3f(unit(random), unit(random), unit(random)),
                 NormalizeSafe(Quaternionf(unit(random), unit(random), unit(random), 1)),
                 Vector3f(1 + unit(random) * 0.2f, 1, 1));
        c.bones.push_back(m);
    }
    for (int v = 0; v < vertexCount; ++v)
    {
        float w[4] = {std::abs(unit(random)), std::abs(unit(random)), std::abs(unit(random)), std::abs(unit(random))};
        const float sum = w[0] + w[1] + w[2] + w[3];
        BoneInfluence4 i4;
        for (int k = 0; k < 4; ++k)
        {
            i4.weight[k] = w[k] / sum;
            i4.boneIndex[k] = int32_t(random() % uint32_t(boneCount));
        }
        c.influences4.push_back(i4);
        // The two-bone form keeps the first two influences and rescales them to sum to 1: weights
        // 0.3 and 0.1 become 0.75 and 0.25. The one-bone form keeps just the first index, with an
        // implied weight of 1.
        const float s2 = 1.0f / (i4.weight[0] + i4.weight[1]);
        c.influences2.push_back(BoneInfluence2{{i4.weight[0] * s2, i4.weight[1] * s2}, {i4.boneIndex[0], i4.boneIndex[1]}});
        c.influences1.push_back(BoneInfluence1{i4.boneIndex[0]});
    }
    return c;
}

// Written out per component, apart from the engine's matrix helpers.
void ReferenceSkin(const SkinCase& c, int bonesPerVertex, bool normals, bool tangents, std::vector<Vertex>& out)
{
    // Starting from the input leaves tangent w, and the channels that are switched off, at their
    // original values.
    out = c.in;
    for (size_t v = 0; v < c.in.size(); ++v)
    {
        // The weighted bone matrices are summed first, in double precision, and the vertex is then
        // transformed once by the sum.
        double m[16] = {};
        auto add = [&](int bone, double weight) {
            for (int i = 0; i < 16; ++i)
                m[i] += weight * c.bones[size_t(bone)].m_Data[i];
        };
        if (bonesPerVertex == 1)
            add(c.influences1[v].boneIndex, 1);
        else if (bonesPerVertex == 2)
            for (int k = 0; k < 2; ++k)
                add(c.influences2[v].boneIndex[k], c.influences2[v].weight[k]);
        else
            for (int k = 0; k < 4; ++k)
                add(c.influences4[v].boneIndex[k], c.influences4[v].weight[k]);
        const Vertex& in = c.in[v];
        for (int r = 0; r < 3; ++r)
        {
            // Matrices are stored column by column: row r reads elements r, 4 + r and 8 + r, and
            // its translation is at 12 + r. Normals and tangents leave the translation out and are
            // not normalised afterwards, so the tested routines are held to unnormalised results.
            out[v].p[r] = float(m[r] * in.p[0] + m[4 + r] * in.p[1] + m[8 + r] * in.p[2] + m[12 + r]);
            if (normals)
                out[v].n[r] = float(m[r] * in.n[0] + m[4 + r] * in.n[1] + m[8 + r] * in.n[2]);
            if (tangents)
                out[v].t[r] = float(m[r] * in.t[0] + m[4 + r] * in.t[1] + m[8 + r] * in.t[2]);
        }
    }
}

SkinMeshInfo MakeJob(SkinCase& c, int bonesPerVertex, bool normals, bool tangents, int stride)
{
    SkinMeshInfo job;
    job.bonesPerVertex = bonesPerVertex;
    // The influence pointer is untyped, so bonesPerVertex must agree with the array chosen here; a
    // value other than 1 or 2 selects the four-bone array.
    job.influences = bonesPerVertex == 1 ? static_cast<const void*>(c.influences1.data())
                     : bonesPerVertex == 2 ? static_cast<const void*>(c.influences2.data())
                                           : static_cast<const void*>(c.influences4.data());
    job.boneCount = int32_t(c.bones.size());
    job.boneMatrices = c.bones.data();
    job.inVertices = c.in.data();
    job.outVertices = c.out.data();
    job.inStride = job.outStride = stride;
    // These offsets fit both Vertex and the packed records. They are set even when a stride of 12
    // or 24 leaves the channel out, and then only the skin flags tell that it is absent.
    job.normalOffset = 12;
    job.tangentOffset = 24;
    job.skinNormals = normals;
    job.skinTangents = tangents;
    job.vertexCount = int32_t(c.in.size());
    return job;
}

// A failed ASSERT leaves only this helper, so the calling test carries on with its next step.
void ExpectClose(const std::vector<Vertex>& expected, const std::vector<Vertex>& actual, bool normals, bool tangents)
{
    for (size_t v = 0; v < expected.size(); ++v)
        for (int r = 0; r < 3; ++r)
        {
            ASSERT_NEAR(actual[v].p[r], expected[v].p[r], 1e-4f) << "vertex " << v;
            if (normals)
            {
                ASSERT_NEAR(actual[v].n[r], expected[v].n[r], 1e-4f) << "vertex " << v;
            }
            if (tangents)
            {
                ASSERT_NEAR(actual[v].t[r], expected[v].t[r], 1e-4f) << "vertex " << v;
            }
        }
    if (tangents)
    {
        // Tangent w must come back exactly, not just closely. Reading vertex 3 means a case
        // compared with tangents needs at least four vertices.
        EXPECT_EQ(actual[3].t[3], expected[3].t[3]);
    }
}

// The generic routine and the vector kernels against a reference computed here, for every bone count and
// channel set the skinned stream can have.
TEST(Skinning, MatchesReferenceFor124Bones)
{
    struct Channels
    {
        bool normals, tangents;
    };
    for (int bones : {1, 2, 4})
        for (Channels ch : {Channels{false, false}, Channels{true, false}, Channels{true, true}})
        {
            SCOPED_TRACE(testing::Message() << bones << " bones, normals " << ch.normals << ", tangents " << ch.tangents);
            // 37 is not a multiple of 2, 4 or 8, so a kernel working in groups of those sizes has
            // vertices left over at the end.
            SkinCase c = MakeCase(37, 5);
            std::vector<Vertex> expected;
            ReferenceSkin(c, bones, ch.normals, ch.tangents, expected);
            // The packed strides the fast path takes; the tests keep the 40-byte records and a packed copy.
            const int stride = ch.tangents ? 40 : (ch.normals ? 24 : 12);
            // Vertex stores position, normal and tangent in that order, so its first 12, 24 or 40
            // bytes are already the packed record for the chosen channels.
            std::vector<uint8_t> packedIn(c.in.size() * size_t(stride)), packedOut(packedIn.size());
            for (size_t v = 0; v < c.in.size(); ++v)
                std::memcpy(&packedIn[v * size_t(stride)], &c.in[v], size_t(stride));
            SkinMeshInfo fast = MakeJob(c, bones, ch.normals, ch.tangents, stride);
            fast.inVertices = packedIn.data();
            fast.outVertices = packedOut.data();
            ASSERT_TRUE(SkinVerticesFast(fast));
            std::vector<Vertex> fastOut(c.in.size());
            for (size_t v = 0; v < c.in.size(); ++v)
            {
                // The input fills the fields beyond the stride before the packed result overwrites
                // the front of the record.
                fastOut[v] = c.in[v];
                std::memcpy(&fastOut[v], &packedOut[v * size_t(stride)], size_t(stride));
            }
            ExpectClose(expected, fastOut, ch.normals, ch.tangents);

            SkinMeshInfo generic = MakeJob(c, bones, ch.normals, ch.tangents, sizeof(Vertex));
            // The job already holds the address of the output array. Both vectors have the same
            // size, so this copy reuses that storage and the address stays good.
            c.out = c.in;
            SkinVertices(generic);
            ExpectClose(expected, c.out, ch.normals, ch.tangents);
        }
}

// Blend shapes are added before skinning; between two frames the weight is split by the full weights, and a
// channel's weight at or above the last frame applies it fully.
TEST(Skinning, BlendShapesThenBones)
{
    SkinCase c = MakeCase(4, 2);
    BlendShapeData shapes;
    // Both entries move mesh vertex 1, one for each frame of the channel. The frames reach full
    // effect at weights 50 and 100.
    shapes.vertices = {{Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), 1},
                       {Vector3f(0, 2, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), 1}};
    shapes.shapes = {{0, 1, true, true}, {1, 1, false, false}};
    shapes.channels = {{"Open", 1, 0, 2}};
    shapes.fullWeights = {50, 100};
    struct Case
    {
        float weight;
        Vector3f offset;
        float normalY;
    };
    // Weight 75 lies halfway between 50 and 100, giving 0.5 * (1, 0, 0) + 0.5 * (0, 2, 0) = (0.5,
    // 1, 0). Weight 25 is half of the first frame, and 150 gives the last frame alone, which has
    // no normal offset.
    for (const Case& k : {Case{75, Vector3f(0.5f, 1, 0), 0.5f}, Case{25, Vector3f(0.5f, 0, 0), 0.5f},
                          Case{150, Vector3f(0, 2, 0), 0}})
    {
        SCOPED_TRACE(k.weight);
        float weight = k.weight;
        SkinMeshInfo job = MakeJob(c, 4, true, true, sizeof(Vertex));
        job.blendShapeWeights = &weight;
        job.blendShapeCount = 1;
        job.blendShapes = &shapes;
        // Blend only (no bones): the result is the moved base vertex.
        job.boneCount = 0;
        DeformSkinnedMesh(job);
        EXPECT_NEAR(c.out[1].p[0], c.in[1].p[0] + k.offset.x, 1e-5f);
        EXPECT_NEAR(c.out[1].p[1], c.in[1].p[1] + k.offset.y, 1e-5f);
        EXPECT_NEAR(c.out[1].n[1], c.in[1].n[1] + k.normalY, 1e-5f);
        EXPECT_EQ(c.out[0].p[0], c.in[0].p[0]);

        // With bones the blended vertices are skinned.
        SkinCase blended = c;
        // The blended output becomes the reference input, which pins the order: blend first, then
        // skin. Working on a copy leaves the input of the job unblended for the second run.
        blended.in = c.out;
        std::vector<Vertex> expected;
        ReferenceSkin(blended, 4, true, true, expected);
        job.boneCount = int32_t(c.bones.size());
        DeformSkinnedMesh(job);
        ExpectClose(expected, c.out, true, true);
    }
}

// Without bones or weights the job is a copy; a weight at the threshold counts as none.
TEST(Skinning, NoBonesNoWeightsCopies)
{
    SkinCase c = MakeCase(3, 1);
    SkinMeshInfo job = MakeJob(c, 4, true, true, sizeof(Vertex));
    job.boneCount = 0;
    DeformSkinnedMesh(job);
    EXPECT_EQ(std::memcmp(c.out.data(), c.in.data(), c.in.size() * sizeof(Vertex)), 0);
}
} // namespace

// Each bone's box holds the bind-posed vertices it weighs; a blend shape widens it by the reach of the moved
// vertex (both corners), an influence past the bind poses or of weight 0 adds nothing, and a bone no vertex
// uses stays empty.
TEST(BoneBoundsTest, BoxesFollowInfluencesAndBlendShapes)
{
    const float positions[3][3] = {{0, 0, 0}, {1, 2, 3}, {-1, 0, 0}};
    std::vector<Matrix4x4f> bindPoses(3);
    bindPoses[0].SetIdentity();
    bindPoses[1].SetTranslate(Vector3f(10, 0, 0));
    bindPoses[2].SetIdentity();
    std::vector<BoneInfluence> skin(3);
    for (BoneInfluence& influence : skin)
        for (int i = 0; i < 4; ++i)
            influence.weight[i] = 0.0f, influence.boneIndex[i] = 0;
    skin[0].weight[0] = 1.0f;
    // Vertex 1 is shared by bone 1 and index 7, which lies past the three bind poses. Vertex 2
    // names bone 1 with weight 0; if that counted, box 1 would also take in (9, 0, 0).
    skin[1].weight[0] = 0.5f, skin[1].boneIndex[0] = 1;
    skin[1].weight[1] = 0.5f, skin[1].boneIndex[1] = 7;
    skin[2].weight[1] = 0.0f, skin[2].boneIndex[1] = 1;
    skin[2].weight[0] = 1.0f;

    BlendShapeData shapes;
    std::vector<MinMaxAABB> boxes(3);
    ComputeBoneBounds(bindPoses, reinterpret_cast<const uint8_t*>(positions), 12, skin.data(), 3, shapes, boxes);
    EXPECT_EQ(boxes[0].min, Vector3f(-1, 0, 0));
    EXPECT_EQ(boxes[0].max, Vector3f(0, 0, 0));
    // Bone 1 shifts x by 10, so (1, 2, 3) becomes (11, 2, 3), the only point in its box.
    EXPECT_EQ(boxes[1].min, Vector3f(11, 2, 3));
    EXPECT_EQ(boxes[1].max, Vector3f(11, 2, 3));
    EXPECT_FALSE(boxes[2].IsValid());

    BlendShapeVertex moved;
    moved.index = 1;
    moved.vertex = Vector3f(-2, 1, 0);
    shapes.vertices.push_back(moved);
    boxes.assign(3, MinMaxAABB());
    ComputeBoneBounds(bindPoses, reinterpret_cast<const uint8_t*>(positions), 12, skin.data(), 3, shapes, boxes);
    // The moved vertex is (1, 2, 3) + (-2, 1, 0) = (-1, 3, 3), or (9, 3, 3) after the bind pose.
    // The box spans that point and the unmoved (11, 2, 3).
    EXPECT_EQ(boxes[1].min, Vector3f(9, 2, 3));
    EXPECT_EQ(boxes[1].max, Vector3f(11, 3, 3));
}
