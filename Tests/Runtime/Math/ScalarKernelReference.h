/*
 * Matrices are read as 16 column-major floats, with the translation in elements 12 to 14.
 * TransformVertices applies one matrix to strided input and writes tightly packed vertices, while
 * SkinVertices first blends a matrix per vertex through the BlendMatrix overload that fits the
 * influence type. Both end in the same point and direction helpers. The order of the additions is
 * part of the contract, because float sums change in their last bits when regrouped.
 */
#pragma once

// Plain scalar forms of the vertex-transform and skinning kernels, with the same operation order, for the kernel
// tests (which expect bit-identical output) and the benchmarks.

#include <cstdint>
#include <cstring>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

// Scalar means scalar: the compiler's auto-vectorizer would otherwise turn the reference into SIMD code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("no-tree-vectorize")
#endif

namespace reference
{
// The input is loaded before anything is stored, so o may be the same memory as v. Terms are
// summed from left to right.
inline void TransformPoint(const float* m, const float* v, float* o)
{
    float x = v[0], y = v[1], z = v[2];
    o[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
    o[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
    o[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

// Leaves out the translation and does not renormalize, so scale in the matrix shows in the result.
inline void TransformDirection(const float* m, const float* v, float* o)
{
    float x = v[0], y = v[1], z = v[2];
    o[0] = m[0] * x + m[4] * y + m[8] * z;
    o[1] = m[1] * x + m[5] * y + m[9] * z;
    o[2] = m[2] * x + m[6] * y + m[10] * z;
}

// The normal is read 12 bytes after the position, whereas extra data and tangent have their own
// pointers; all three step by the input stride. The output has no gaps: with normals, tangents and
// 8 extra bytes a vertex takes 12 + 12 + 8 + 16 = 48 bytes.
template <bool Normals, bool Tangents>
void TransformVertices(const uint8_t* in, int count, const uint8_t* extra, int extraBytes, const Matrix4x4f& matrix,
                       uint8_t* out, int stride, const uint8_t* tangent)
{
    // A local copy, so stores through the byte pointers need not reload the matrix.
    float m[16];
    std::memcpy(m, matrix.m_Data, sizeof(m));
    for (int i = 0; i < count; ++i)
    {
        // The vertex data is float data behind byte pointers, as the mesh code hands it over.
        const float* v = reinterpret_cast<const float*>(in);
        TransformPoint(m, v, reinterpret_cast<float*>(out));
        out += 12;
        if (Normals)
        {
            TransformDirection(m, v + 3, reinterpret_cast<float*>(out));
            out += 12;
        }
        if (extraBytes > 0)
            std::memcpy(out, extra, extraBytes);
        out += extraBytes;
        if (Tangents)
        {
            const float* t = reinterpret_cast<const float*>(tangent);
            float* to = reinterpret_cast<float*>(out);
            // The w component is a sign rather than a direction, so it is carried over unchanged.
            float w = t[3];
            TransformDirection(m, t, to);
            to[3] = w;
            out += 16;
        }
        in += stride;
        extra += stride;
        tangent += stride;
    }
}

inline void BlendMatrix(const Matrix4x4f* bones, const BoneInfluence1& i, float* out)
{
    std::memcpy(out, bones[i.boneIndex].m_Data, 64);
}

// Weights are used as given and are not normalized to a sum of 1.
inline void BlendMatrix(const Matrix4x4f* bones, const BoneInfluence2& i, float* out)
{
    const float* a = bones[i.boneIndex[0]].m_Data;
    const float* b = bones[i.boneIndex[1]].m_Data;
    for (int e = 0; e < 16; ++e)
        out[e] = a[e] * i.weight[0] + b[e] * i.weight[1];
}

inline void BlendMatrix(const Matrix4x4f* bones, const BoneInfluence4& i, float* out)
{
    const float* a = bones[i.boneIndex[0]].m_Data;
    const float* b = bones[i.boneIndex[1]].m_Data;
    const float* c = bones[i.boneIndex[2]].m_Data;
    const float* d = bones[i.boneIndex[3]].m_Data;
    for (int e = 0; e < 16; ++e)
        out[e] = a[e] * i.weight[0] + b[e] * i.weight[1] + c[e] * i.weight[2] + d[e] * i.weight[3];
}

template <class Influence, bool Normals, bool Tangents>
void SkinVertices(const Matrix4x4f* bones, const float* in, int count, const Influence* influences, float* out)
{
    // Position takes 3 floats, normal 3 and tangent 4. Tangents requires Normals, because elements
    // 3 to 5 of o are filled only for normals.
    const int floats = Tangents ? 10 : (Normals ? 6 : 3);
    for (int i = 0; i < count; ++i, in += floats, out += floats)
    {
        float m[16];
        BlendMatrix(bones, influences[i], m);
        float o[10];
        TransformPoint(m, in, o);
        if (Normals)
            TransformDirection(m, in + 3, o + 3);
        if (Tangents)
        {
            TransformDirection(m, in + 6, o + 6);
            o[9] = in[9];
        }
        std::memcpy(out, o, sizeof(float) * floats);
    }
}
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif
