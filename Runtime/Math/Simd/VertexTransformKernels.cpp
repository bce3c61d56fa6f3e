#include "Runtime/Math/Simd/VertexTransformKernels.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SimdFloat4.h"

using namespace simd;

namespace
{
// Whole vertices in [in, inEnd): the loop of the original runs while the pointer is below the end.
inline size_t VertexCount(const void* in, const void* inEnd, size_t stride)
{
    const char* b = static_cast<const char*>(in);
    const char* e = static_cast<const char*>(inEnd);
    if (b >= e || stride == 0)
        return 0;
    return ((size_t)(e - b) + stride - 1) / stride;
}

struct MatrixColumns
{
    float4 c0, c1, c2, c3;
    explicit MatrixColumns(const Matrix4x4f& m)
        : c0(Load4(m.m_Data)), c1(Load4(m.m_Data + 4)), c2(Load4(m.m_Data + 8)), c3(Load4(m.m_Data + 12))
    {
    }
};

template <bool Normals, bool Tangents, int ExtraBytes, bool Exact>
inline char* TransformOne(const MatrixColumns& m, const char* in, const char* extra, const char* tangent, char* out)
{
    const float* v = reinterpret_cast<const float*>(in);
    float* o = reinterpret_cast<float*>(out);
    if constexpr (Normals)
    {
        // Floats 0-3 and 2-5 lie inside the 24 bytes of position and normal.
        float4 head = Load4(v), tail = Load4(v + 2);
        constexpr bool normalIsLast = ExtraBytes == 0 && !Tangents;
        Store4(o, Add(Combine3Lanes<0, 1, 2>(m.c0, m.c1, m.c2, head), m.c3));
        Store3Fast<Exact && normalIsLast>(o + 3, Combine3Lanes<1, 2, 3>(m.c0, m.c1, m.c2, tail));
        out += 24;
    }
    else
    {
        constexpr bool positionIsLast = ExtraBytes == 0 && !Tangents;
        Store3Fast<Exact && positionIsLast>(o, Add(Combine3(m.c0, m.c1, m.c2, v[0], v[1], v[2]), m.c3));
        out += 12;
    }
    if constexpr (ExtraBytes > 0)
    {
        std::memcpy(out, extra, ExtraBytes);
        out += ExtraBytes;
    }
    if constexpr (Tangents)
    {
        const float* t = reinterpret_cast<const float*>(tangent);
        float w = t[3];
        Store4(reinterpret_cast<float*>(out), Combine3(m.c0, m.c1, m.c2, t[0], t[1], t[2]));
        std::memcpy(out + 12, &w, 4);
        out += 16;
    }
    return out;
}

template <bool Normals, bool Tangents, int ExtraBytes>
void TransformVertices(const void* inStart, const void* inEnd, const void* extraStart, const Matrix4x4f& matrix,
                       void* outStart, int stride, const void* tangentStart)
{
    size_t count = VertexCount(inStart, inEnd, (size_t)stride);
    if (count == 0)
        return;
    MatrixColumns m(matrix);
    const char* in = static_cast<const char*>(inStart);
    const char* extra = static_cast<const char*>(extraStart);
    const char* tangent = static_cast<const char*>(tangentStart);
    char* out = static_cast<char*>(outStart);
    // One prefetch per cache line of input is enough; one per vertex costs more than it saves.
    const int prefetchEvery = stride < 64 ? 64 / stride : 1;
    int untilPrefetch = 1;
    // The advanced extra and tangent pointers of the last step are never dereferenced.
    for (size_t i = 1; i < count; ++i)
    {
        if (--untilPrefetch == 0)
        {
            PrefetchAhead(in, 512);
            untilPrefetch = prefetchEvery;
        }
        out = TransformOne<Normals, Tangents, ExtraBytes, false>(m, in, extra, tangent, out);
        in += stride;
        if constexpr (ExtraBytes > 0)
            extra += stride;
        if constexpr (Tangents)
            tangent += stride;
    }
    TransformOne<Normals, Tangents, ExtraBytes, true>(m, in, extra, tangent, out);
}

template <bool Normal, bool Tangent>
void TransformSprite(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* outStart, uint32_t color)
{
    const size_t kInStride = 20;
    size_t count = VertexCount(inStart, inEnd, kInStride);
    if (count == 0)
        return;
    MatrixColumns m(matrix);
    float normal[3] = {-matrix.m_Data[8], -matrix.m_Data[9], -matrix.m_Data[10]};
    float tangent[4] = {matrix.m_Data[0], matrix.m_Data[1], matrix.m_Data[2], -1.0f};
    const char* in = static_cast<const char*>(inStart);
    char* out = static_cast<char*>(outStart);
    for (size_t i = 0; i < count; ++i, in += kInStride)
    {
        const float* v = reinterpret_cast<const float*>(in);
        // Colour and texture coordinate follow the position in every member, so a 16-byte store is safe.
        Store4(reinterpret_cast<float*>(out), Add(Combine3(m.c0, m.c1, m.c2, v[0], v[1], v[2]), m.c3));
        out += 12;
        if constexpr (Normal)
        {
            std::memcpy(out, normal, 12);
            out += 12;
        }
        std::memcpy(out, &color, 4);
        std::memcpy(out + 4, v + 3, 8);
        out += 12;
        if constexpr (Tangent)
        {
            std::memcpy(out, tangent, 16);
            out += 16;
        }
    }
}
}

const TransformVerticesKernel kTransformVerticesKernels[kTransformVerticesKernelCount] = {
    TransformVertices<false, false, 0>, TransformVertices<false, false, 4>, TransformVertices<false, false, 8>,
    TransformVertices<false, false, 12>, TransformVertices<false, false, 16>, TransformVertices<false, false, 20>,
    TransformVertices<true, false, 0>, TransformVertices<true, false, 4>, TransformVertices<true, false, 8>,
    TransformVertices<true, false, 12>, TransformVertices<true, false, 16>, TransformVertices<true, false, 20>,
    TransformVertices<true, true, 0>, TransformVertices<true, true, 4>, TransformVertices<true, true, 8>,
    TransformVertices<true, true, 12>, TransformVertices<true, true, 16>, TransformVertices<true, true, 20>,
};

void TransformSpriteVertices(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    TransformSprite<false, false>(inStart, inEnd, matrix, out, color);
}

void TransformSpriteVerticesNormal(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    TransformSprite<true, false>(inStart, inEnd, matrix, out, color);
}

void TransformSpriteVerticesNormalTangent(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    TransformSprite<true, true>(inStart, inEnd, matrix, out, color);
}
