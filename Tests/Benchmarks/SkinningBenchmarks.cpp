// A mesh skin job of 10,000 vertices (position, normal, tangent) with 4 bones per vertex: the engine's job body
// (the vector kernels) against a plain scalar loop over the same data. Compare the pair of one run: the job
// should be at least 2x the loop.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

namespace
{
constexpr int kVertexCount = 10000;
constexpr int kBoneCount = 32;
// Three floats of position, three of normal and four of tangent, 40 bytes in all.
constexpr int kFloatsPerVertex = 10;

struct SkinData
{
    std::vector<Matrix4x4f> bones;
    std::vector<BoneInfluence4> influences;
    std::vector<float> input, output;

    // The members are built in declaration order, so input has its size before output copies it.
    // The fixed seed gives every run the same bones, weights and vertices.
    SkinData() : bones(kBoneCount), influences(kVertexCount), input(size_t(kVertexCount) * kFloatsPerVertex), output(input.size())
    {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // With w at 1 before normalizing, the quaternion's length is at least 1, so the division
        // is well defined.
        for (Matrix4x4f& m : bones)
            m.SetTRS(Vector3f(unit(random), unit(random), unit(random)),
                     Normalize(Quaternionf(unit(random), unit(random), unit(random), 1.0f)), Vector3f(1.1f, 0.9f, 1.0f));
        std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
        for (BoneInfluence4& i : influences)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
            {
                // Maps -1..1 to 0..1, so no weight is negative.
                i.weight[k] = unit(random) * 0.5f + 0.5f;
                sum += i.weight[k];
                i.boneIndex[k] = bone(random);
            }
            // Makes the four weights add up to 1: 0.2, 0.6, 0.8 and 0.4 have the sum 2 and become
            // 0.1, 0.3, 0.4 and 0.2.
            for (float& w : i.weight)
                w /= sum;
        }
        for (float& f : input)
            f = unit(random);
    }

    // The job only points into this object's vectors, so they must outlive it and must not be
    // resized while it is in use.
    SkinMeshInfo Job()
    {
        SkinMeshInfo job;
        job.bonesPerVertex = 4;
        job.influences = influences.data();
        job.boneCount = kBoneCount;
        job.boneMatrices = bones.data();
        job.inVertices = input.data();
        job.outVertices = output.data();
        // Stride and offsets are in bytes: the normal starts after 3 floats, the tangent after 6.
        job.inStride = job.outStride = kFloatsPerVertex * 4;
        job.normalOffset = 12;
        job.tangentOffset = 24;
        job.skinNormals = job.skinTangents = true;
        job.vertexCount = kVertexCount;
        return job;
    }
};

SkinData& Data()
{
    static SkinData data;
    return data;
}

void BM_SkinJob4Bones(benchmark::State& state)
{
    // Fetched before the loop, so building the data is not timed.
    SkinMeshInfo job = Data().Job();
    for (auto _ : state)
    {
        DeformSkinnedMesh(job);
        benchmark::DoNotOptimize(Data().output.data());
        // Makes the compiler treat the output as read, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_SkinJob4Bones);

// The reference: blend the four matrices, transform position, normal and tangent, one float at a time.
void BM_ScalarLoop4Bones(benchmark::State& state)
{
    SkinData& d = Data();
    for (auto _ : state)
    {
        const float* in = d.input.data();
        float* out = d.output.data();
        for (int v = 0; v < kVertexCount; ++v, in += kFloatsPerVertex, out += kFloatsPerVertex)
        {
            const BoneInfluence4& influence = d.influences[size_t(v)];
            float m[16] = {};
            for (int k = 0; k < 4; ++k)
            {
                // The matrices are column-major: element 4 * c + r is row r of column c, and 12 to
                // 14 hold the translation.
                const float* bone = d.bones[size_t(influence.boneIndex[k])].m_Data;
                for (int i = 0; i < 16; ++i)
                    m[i] += influence.weight[k] * bone[i];
            }
            for (int r = 0; r < 3; ++r)
            {
                // Only the position takes the translation. Normal and tangent are directions, and
                // they are not normalized again after the blend.
                out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r];
                out[3 + r] = m[r] * in[3] + m[4 + r] * in[4] + m[8 + r] * in[5];
                out[6 + r] = m[r] * in[6] + m[4 + r] * in[7] + m[8 + r] * in[8];
            }
            // The tangent's fourth float is not part of the direction and passes through
            // unchanged.
            out[9] = in[9];
        }
        benchmark::DoNotOptimize(d.output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_ScalarLoop4Bones);
} // namespace

BENCHMARK_MAIN();
