/*
 * Deforms vertices on the CPU by adding weighted blend-shape offsets and then transforming each
 * vertex by a weighted sum of bone matrices. The job entry point copies the input through when
 * there is neither, and otherwise blends shapes into a scratch buffer that becomes the input of
 * the bone step. Bones go first to a vector kernel, which declines jobs whose layout it cannot
 * read, and then to a scalar loop. The job's source vertices are not modified by the blend-shape
 * step, and the scratch buffer must live until skinning ends.
 */
#include "Runtime/Filters/Mesh/MeshSkinning.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Filters/Mesh/MeshTypes.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

namespace
{
// Weights at or below this count as zero. It is applied both to a channel's raw weight and to the
// fraction computed for a single frame.
constexpr float kBlendWeightEpsilon = 0.0001f;

// Goes through a local array with memcpy because the vertex is raw bytes with no promised float
// alignment.
void AddScaled(uint8_t* vertex, int offset, const Vector3f& delta, float weight)
{
    float v[3];
    std::memcpy(v, vertex + offset, sizeof(v));
    v[0] += weight * delta.x;
    v[1] += weight * delta.y;
    v[2] += weight * delta.z;
    std::memcpy(vertex + offset, v, sizeof(v));
}

// Sums the bone matrices by weight, so a vertex is transformed once and not once per bone. Weights
// 0.75 and 0.25 on bones with x translations 4 and 8 give 3 + 2 = 5. Weights are used as stored,
// without normalising. An unsupported bone count leaves the matrix zero, which is why SkinVertices
// returns early for those.
void BlendMatrix(const SkinMeshInfo& job, int vertex, float out[16])
{
    const Matrix4x4f* bones = job.boneMatrices;
    auto accumulate = [&](int32_t bone, float weight) {
        const float* m = bones[bone].m_Data;
        for (int i = 0; i < 16; ++i)
            out[i] += weight * m[i];
    };
    std::fill(out, out + 16, 0.0f);
    switch (job.bonesPerVertex)
    {
    case 1:
        accumulate(static_cast<const BoneInfluence1*>(job.influences)[vertex].boneIndex, 1.0f);
        break;
    case 2:
    {
        const BoneInfluence2& i = static_cast<const BoneInfluence2*>(job.influences)[vertex];
        accumulate(i.boneIndex[0], i.weight[0]);
        accumulate(i.boneIndex[1], i.weight[1]);
        break;
    }
    case 4:
    {
        const BoneInfluence4& i = static_cast<const BoneInfluence4*>(job.influences)[vertex];
        for (int k = 0; k < 4; ++k)
            accumulate(i.boneIndex[k], i.weight[k]);
        break;
    }
    default:
        break;
    }
}

// The matrix is column-major, so m[0], m[1] and m[2] form the first column. Translation in m[12]
// to m[14] is left out, as directions need.
Vector3f Apply3x3(const float m[16], const float v[3])
{
    return Vector3f(m[0] * v[0] + m[4] * v[1] + m[8] * v[2], m[1] * v[0] + m[5] * v[1] + m[9] * v[2],
                    m[2] * v[0] + m[6] * v[1] + m[10] * v[2]);
}
} // namespace

// Adds to what destination already holds, so the base vertices must have been copied there in the
// job's input layout. Frames accumulate across calls.
void ApplyBlendShapeFrame(const MeshBlendShape& frame, const BlendShapeData& shapes, float weight,
                          const SkinMeshInfo& job, void* destination)
{
    if (weight <= kBlendWeightEpsilon)
        return;
    // Caps overdriven weights, so a frame never moves a vertex beyond its full offset.
    weight = std::min(weight, 1.0f);
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t end = std::min<size_t>(size_t(frame.firstVertex) + frame.vertexCount, shapes.vertices.size());
    for (size_t i = frame.firstVertex; i < end; ++i)
    {
        const BlendShapeVertex& shape = shapes.vertices[i];
        // The index comes from the shape data and decides where to write; one beyond the job's
        // vertices is skipped.
        if (shape.index >= uint32_t(job.vertexCount))
            continue;
        uint8_t* vertex = out + size_t(shape.index) * size_t(job.inStride);
        AddScaled(vertex, 0, shape.vertex, weight);
        if (job.skinNormals && frame.hasNormals)
            AddScaled(vertex, job.normalOffset, shape.normal, weight);
        // Three components are changed, so the tangent's fourth float keeps its base value.
        if (job.skinNormals && job.skinTangents && frame.hasNormals && frame.hasTangents)
            AddScaled(vertex, job.tangentOffset, shape.tangent, weight);
    }
}

void ApplyBlendShapes(const SkinMeshInfo& job, void* destination)
{
    // The copy comes before the null test, so destination holds valid vertices even when there are
    // no shapes.
    std::memcpy(destination, job.inVertices, size_t(job.inStride) * size_t(job.vertexCount));
    const BlendShapeData* shapes = static_cast<const BlendShapeData*>(job.blendShapes);
    if (shapes == nullptr)
        return;
    const int channels = std::min<int>(job.blendShapeCount, int(shapes->channels.size()));
    for (int c = 0; c < channels; ++c)
    {
        const float w = job.blendShapeWeights[c];
        if (w <= kBlendWeightEpsilon)
            continue;
        const MeshBlendShapeChannel& channel = shapes->channels[size_t(c)];
        const int f = channel.frameIndex, m = channel.frameCount;
        if (f < 0 || m < 1 || size_t(f) + size_t(m) > shapes->shapes.size() ||
            size_t(f) + size_t(m) > shapes->fullWeights.size())
            continue;
        const float* full = shapes->fullWeights.data();
        // Below the first full weight, or with a single frame, the frame is scaled from zero:
        // weight 30 against a full weight of 100 applies 0.3 of it. A single frame at 150 gives
        // 1.5, which the frame routine caps at 1.
        if (w < full[f] || m == 1)
        {
            ApplyBlendShapeFrame(shapes->shapes[size_t(f)], *shapes, w / full[f], job, destination);
            continue;
        }
        // Finds the first later frame whose full weight reaches w, else keeps the last. With full
        // weights 50 and 100, w = 75 gives t = 0.5 and half of each frame. With w = 120, t is 1.4:
        // the earlier frame gets -0.4 and is skipped, and the last is capped at 1.
        int k = m - 1;
        for (int j = 1; j < m; ++j)
            if (full[f + j] >= w)
            {
                k = j;
                break;
            }
        const float t = (w - full[f + k - 1]) / (full[f + k] - full[f + k - 1]);
        ApplyBlendShapeFrame(shapes->shapes[size_t(f + k - 1)], *shapes, 1.0f - t, job, destination);
        ApplyBlendShapeFrame(shapes->shapes[size_t(f + k)], *shapes, t, job, destination);
    }
}

void SkinVertices(const SkinMeshInfo& job)
{
    if (job.bonesPerVertex != 1 && job.bonesPerVertex != 2 && job.bonesPerVertex != 4)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(job.inVertices);
    uint8_t* out = static_cast<uint8_t*>(job.outVertices);
    for (int v = 0; v < job.vertexCount; ++v, in += job.inStride, out += job.outStride)
    {
        float m[16];
        BlendMatrix(job, v, m);
        float p[3];
        std::memcpy(p, in, sizeof(p));
        // Positions add the translation column; normals and tangents below use the 3x3 part alone.
        const Vector3f position = Apply3x3(m, p) + Vector3f(m[12], m[13], m[14]);
        std::memcpy(out, &position, 12);
        if (!job.skinNormals)
            continue;
        float n[3];
        std::memcpy(n, in + job.normalOffset, sizeof(n));
        const Vector3f normal = Apply3x3(m, n);
        std::memcpy(out + job.normalOffset, &normal, 12);
        // Tangents are reached only when normals are on, matching the blend-shape code.
        if (!job.skinTangents)
            continue;
        float t[4];
        std::memcpy(t, in + job.tangentOffset, sizeof(t));
        const Vector3f tangent = Apply3x3(m, t);
        std::memcpy(out + job.tangentOffset, &tangent, 12);
        // The fourth tangent component is not part of the direction, so it is carried over
        // untransformed.
        std::memcpy(out + job.tangentOffset + 12, &t[3], 4);
    }
}

// A false return comes before anything is written, so the caller can run SkinVertices on the same
// job.
bool SkinVerticesFast(const SkinMeshInfo& job)
{
    if (job.skinTangents && !job.skinNormals)
        return false;
    // The kernels read a packed stream: position, then the normal at 12 and the tangent at 24.
    const int stride = job.skinTangents ? 40 : (job.skinNormals ? 24 : 12);
    if (job.inStride != stride || job.outStride != stride || (job.skinNormals && job.normalOffset != 12) ||
        (job.skinTangents && job.tangentOffset != 24))
        return false;
    const SkinVerticesKernel kernel = GetSkinVerticesKernel(job.bonesPerVertex, job.skinNormals, job.skinTangents);
    if (kernel == nullptr)
        return false;
    const uint8_t* matrices = reinterpret_cast<const uint8_t*>(job.boneMatrices);
    // Prefetching is a hint and does not affect the result, so it is capped at 4096 bytes of
    // matrices and 512 bytes of vertices.
    const size_t matrixBytes = std::min<size_t>(size_t(job.boneCount) * sizeof(Matrix4x4f), 4096);
    for (size_t b = 0; b < matrixBytes; b += 32)
        __builtin_prefetch(matrices + b);
    const uint8_t* in = static_cast<const uint8_t*>(job.inVertices);
    const size_t inBytes = size_t(stride) * size_t(job.vertexCount);
    for (size_t b = 0; b < std::min<size_t>(inBytes, 512); b += 32)
        __builtin_prefetch(in + b);
    kernel(job.boneMatrices, in, in + inBytes, job.influences, job.outVertices);
    return true;
}

void DeformSkinnedMesh(SkinMeshInfo& job)
{
    const size_t bytes = size_t(job.inStride) * size_t(job.vertexCount);
    const bool bones = job.boneCount > 0 && job.boneMatrices != nullptr && job.influences != nullptr;
    if (!bones && job.blendShapeCount <= 0)
    {
        // The buffers may be the same or overlap: equal pointers need no work, and memmove handles
        // partial overlap.
        if (job.outVertices != job.inVertices)
            std::memmove(job.outVertices, job.inVertices, bytes);
        return;
    }
    void* scratch = nullptr;
    // The bone step gets its own copy of the job, so redirecting its input to scratch leaves the
    // caller's job unchanged.
    SkinMeshInfo skinJob = job;
    if (job.blendShapeCount > 0)
    {
        scratch = LabeledMalloc(bytes + 16, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__);
        ApplyBlendShapes(job, scratch);
        if (bones)
            skinJob.inVertices = scratch;
        else
            std::memcpy(job.outVertices, scratch, bytes);
    }
    if (bones && !SkinVerticesFast(skinJob))
        SkinVertices(skinJob);
    // Freed after skinning because skinJob may still read its vertices from here.
    if (scratch != nullptr)
        LabeledFree(scratch, kMemTempAlloc);
}
