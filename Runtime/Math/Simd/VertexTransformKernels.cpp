#include "Runtime/Math/Simd/VertexTransformKernels.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SimdFloat4.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define ORRIN_WIDE_VERTEX_KERNELS 1
#else
#define ORRIN_WIDE_VERTEX_KERNELS 0
#endif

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
    const char* in = static_cast<const char*>(inStart);
    const char* end = static_cast<const char*>(inEnd);
    if (in >= end || stride <= 0)
        return;
    MatrixColumns m(matrix);
    const char* extra = static_cast<const char*>(extraStart);
    const char* tangent = static_cast<const char*>(tangentStart);
    char* out = static_cast<char*>(outStart);
    const ptrdiff_t step = stride;
    // Pointer tests instead of a vertex count: a division per call costs more than a small mesh's vertex.
    // The advanced extra and tangent pointers of the last step are never dereferenced.
    for (; end - in > step; in += step)
    {
        // Once per cache line of input: the vertex that starts within the line's first stride bytes.
        if ((reinterpret_cast<uintptr_t>(in) & 63) < uintptr_t(step))
            PrefetchAhead(in, 512);
        out = TransformOne<Normals, Tangents, ExtraBytes, false>(m, in, extra, tangent, out);
        if constexpr (ExtraBytes > 0)
            extra += step;
        if constexpr (Tangents)
            tangent += step;
    }
    TransformOne<Normals, Tangents, ExtraBytes, true>(m, in, extra, tangent, out);
}

#if ORRIN_WIDE_VERTEX_KERNELS
// Rows of position, normal and 8 bytes (texture coordinate) lying back to back in the input, as in most lit
// meshes, two rows at a time: each 128-bit half of a register does what the 4-lane kernel does for one row
// (the same products and sums in the same order, so the output is bit for bit its own).
// Whole-row forms that spread one row over 8 lanes need three cross-lane permutes a row, which cost more.
// Column 0 times lane 0 of each half, plus column 1 times lane 1, plus column 2 times lane 2.
__attribute__((target("avx2"))) inline __m256 CombineRowPairColumns(__m256 rows, __m256 c0, __m256 c1, __m256 c2)
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(c0, _mm256_permute_ps(rows, 0x00)),
                                       _mm256_mul_ps(c1, _mm256_permute_ps(rows, 0x55))),
                         _mm256_mul_ps(c2, _mm256_permute_ps(rows, 0xAA)));
}

// The normal's products and sums, with the columns' lanes moved so the result comes out where the row is
// written: y and z in lanes 0-1, x in lane 3. `head` holds the row's bytes 0-15 (normal x in lane 3), `tail`
// bytes 16-31 (normal y and z in lanes 0-1).
__attribute__((target("avx2"))) inline __m256 CombineRowPairNormals(__m256 head, __m256 tail, __m256 c0, __m256 c1,
                                                                    __m256 c2)
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(c0, _mm256_permute_ps(head, 0xFF)),
                                       _mm256_mul_ps(c1, _mm256_permute_ps(tail, 0x00))),
                         _mm256_mul_ps(c2, _mm256_permute_ps(tail, 0x55)));
}

// Each pair of rows is read and written whole, 32 bytes a row, and split into and joined from its halves with
// lane permutes: fewer loads and stores than filling and draining the halves one at a time.
__attribute__((target("avx2"))) void TransformRows32Avx2(const char* in, const char* end, const Matrix4x4f& matrix,
                                                         char* out, ptrdiff_t stride)
{
    const float* m = matrix.m_Data;
    const __m256 c0 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m));
    const __m256 c1 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 4));
    const __m256 c2 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 8));
    const __m256 c3 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 12));
    // The columns for the normal: lanes y, z, z, x.
    const __m256 n0 = _mm256_permute_ps(c0, 0x29), n1 = _mm256_permute_ps(c1, 0x29);
    const __m256 n2 = _mm256_permute_ps(c2, 0x29);
    // While a second row starts before the end: the bound is taken once, each step only compares pointers.
    // It is taken only when it lies past the start, so it never wraps (an empty range may start at null).
    const char* pairEnd = end - in > stride ? end - stride : in;
    for (; in < pairEnd; in += 2 * stride, out += 64)
    {
        const __m256 row0 = _mm256_loadu_ps(reinterpret_cast<const float*>(in));
        const __m256 row1 = _mm256_loadu_ps(reinterpret_cast<const float*>(in + stride));
        const __m256 head = _mm256_permute2f128_ps(row0, row1, 0x20);
        const __m256 tail = _mm256_permute2f128_ps(row0, row1, 0x31);
        const __m256 p = _mm256_add_ps(CombineRowPairColumns(head, c0, c1, c2), c3);
        const __m256 n = CombineRowPairNormals(head, tail, n0, n1, n2);
        const __m256 first = _mm256_blend_ps(p, n, 0x88);
        const __m256 second = _mm256_blend_ps(n, tail, 0xCC);
        _mm256_storeu_ps(reinterpret_cast<float*>(out), _mm256_permute2f128_ps(first, second, 0x20));
        _mm256_storeu_ps(reinterpret_cast<float*>(out + 32), _mm256_permute2f128_ps(first, second, 0x31));
    }
    if (in < end)
    {
        const __m256 head = _mm256_zextps128_ps256(_mm_loadu_ps(reinterpret_cast<const float*>(in)));
        const __m256 tail = _mm256_zextps128_ps256(_mm_loadu_ps(reinterpret_cast<const float*>(in + 16)));
        const __m256 p = _mm256_add_ps(CombineRowPairColumns(head, c0, c1, c2), c3);
        const __m256 n = CombineRowPairNormals(head, tail, n0, n1, n2);
        _mm256_storeu_ps(reinterpret_cast<float*>(out),
                         _mm256_permute2f128_ps(_mm256_blend_ps(p, n, 0x88), _mm256_blend_ps(n, tail, 0xCC), 0x20));
    }
}

// GCC 12's own AVX-512 header leaves the unused lanes of its casts and unmasked forms "uninitialized" on
// purpose, which its warnings then report at every use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Two rows per register: the picks of one row, and for the second row the same from lanes 8-15.
alignas(64) constexpr int32_t kWideRowsPick[3][16] = {
    {0, 0, 0, 3, 3, 3, 6, 7, 8, 8, 8, 11, 11, 11, 14, 15},
    {1, 1, 1, 4, 4, 4, 6, 7, 9, 9, 9, 12, 12, 12, 14, 15},
    {2, 2, 2, 5, 5, 5, 6, 7, 10, 10, 10, 13, 13, 13, 14, 15},
};
// Matrix elements (column-major) for both rows: column x, y, z in the position lanes 0-2 and again in the
// normal lanes 3-5, the lanes 6-7 of the copied bytes zero.
alignas(64) constexpr int32_t kWideRowsColumn[4][16] = {
    {0, 1, 2, 0, 1, 2, 0, 0, 0, 1, 2, 0, 1, 2, 0, 0},
    {4, 5, 6, 4, 5, 6, 4, 4, 4, 5, 6, 4, 5, 6, 4, 4},
    {8, 9, 10, 8, 9, 10, 8, 8, 8, 9, 10, 8, 9, 10, 8, 8},
    {12, 13, 14, 12, 13, 14, 12, 12, 12, 13, 14, 12, 13, 14, 12, 12},
};
alignas(64) constexpr float kWideRowsNormalAddend[16] = {0, 0, 0, -0.0f, -0.0f, -0.0f, 0, 0,
                                                         0, 0, 0, -0.0f, -0.0f, -0.0f, 0, 0};

// The columns come from the whole matrix in one register; lanes 6-7 of each row are zero, which keeps their
// products out of denormals.
__attribute__((target("avx512f"))) inline __m512 WideRowsColumn(__m512 matrix, int column)
{
    return _mm512_maskz_permutexvar_ps(0x3F3F, _mm512_load_si512(kWideRowsColumn[column]), matrix);
}

// The rounding-mode forms keep the compiler from fusing the multiplies and adds (AVX-512 brings fused
// multiply-add with it), which would round differently from the other kernels.
__attribute__((target("avx512f"))) void TransformRows32Avx512(const char* in, const char* end,
                                                              const Matrix4x4f& matrix, char* out, ptrdiff_t stride)
{
    constexpr int kRound = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
    const __m512 all = _mm512_loadu_ps(matrix.m_Data);
    const __m512 c0 = WideRowsColumn(all, 0), c1 = WideRowsColumn(all, 1), c2 = WideRowsColumn(all, 2);
    const __m512 t = _mm512_mask_permutexvar_ps(_mm512_load_ps(kWideRowsNormalAddend), 0x0707,
                                                _mm512_load_si512(kWideRowsColumn[3]), all);
    const __m512i px = _mm512_load_si512(kWideRowsPick[0]), py = _mm512_load_si512(kWideRowsPick[1]);
    const __m512i pz = _mm512_load_si512(kWideRowsPick[2]);
    for (; end - in > stride; in += 2 * stride, out += 64)
    {
        const __m512d v = _mm512_insertf64x4(
            _mm512_castpd256_pd512(_mm256_loadu_pd(reinterpret_cast<const double*>(in))),
            _mm256_loadu_pd(reinterpret_cast<const double*>(in + stride)), 1);
        const __m512 row = _mm512_castpd_ps(v);
        const __m512 x = _mm512_permutexvar_ps(px, row);
        const __m512 y = _mm512_permutexvar_ps(py, row);
        const __m512 z = _mm512_permutexvar_ps(pz, row);
        const __m512 sum = _mm512_add_round_ps(
            _mm512_add_round_ps(_mm512_add_round_ps(_mm512_mul_round_ps(c0, x, kRound),
                                                    _mm512_mul_round_ps(c1, y, kRound), kRound),
                                _mm512_mul_round_ps(c2, z, kRound), kRound),
            t, kRound);
        _mm512_storeu_ps(reinterpret_cast<float*>(out), _mm512_mask_blend_ps(0xC0C0, sum, row));
    }
    if (in < end)
        TransformRows32Avx2(in, end, matrix, out, stride);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int DetectVertexKernelWidth()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return kVertexKernelAvx512;
    if (__builtin_cpu_supports("avx2"))
        return kVertexKernelAvx2;
    return kVertexKernelSse2;
}

const int g_VertexKernelWidthSupported = DetectVertexKernelWidth();
int g_VertexKernelWidth = g_VertexKernelWidthSupported;
#else
int g_VertexKernelWidth = kVertexKernelSse2;
#endif

// Position, normal and a texture coordinate: the wide kernels take rows whose channels are back to back.
void TransformPositionNormalExtra8(const void* inStart, const void* inEnd, const void* extraStart,
                                   const Matrix4x4f& matrix, void* out, int stride, const void* tangentStart)
{
#if ORRIN_WIDE_VERTEX_KERNELS
    const char* in = static_cast<const char*>(inStart);
    if (extraStart == in + 24 && stride >= 32 && g_VertexKernelWidth != kVertexKernelSse2)
    {
        const char* end = static_cast<const char*>(inEnd);
        if (g_VertexKernelWidth == kVertexKernelAvx512)
            TransformRows32Avx512(in, end, matrix, static_cast<char*>(out), stride);
        else
            TransformRows32Avx2(in, end, matrix, static_cast<char*>(out), stride);
        return;
    }
#endif
    TransformVertices<true, false, 8>(inStart, inEnd, extraStart, matrix, out, stride, tangentStart);
}

#if ORRIN_WIDE_VERTEX_KERNELS
void TransformRows32Avx512Kernel(const void* inStart, const void* inEnd, const void*, const Matrix4x4f& matrix,
                                 void* out, int stride, const void*)
{
    TransformRows32Avx512(static_cast<const char*>(inStart), static_cast<const char*>(inEnd), matrix,
                          static_cast<char*>(out), stride);
}

void TransformRows32Avx2Kernel(const void* inStart, const void* inEnd, const void*, const Matrix4x4f& matrix,
                               void* out, int stride, const void*)
{
    TransformRows32Avx2(static_cast<const char*>(inStart), static_cast<const char*>(inEnd), matrix,
                        static_cast<char*>(out), stride);
}
#endif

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
    TransformVertices<true, false, 0>, TransformVertices<true, false, 4>, TransformPositionNormalExtra8,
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

TransformVerticesKernel SelectTransformVerticesKernel(int index, int extraOffset, int stride)
{
#if ORRIN_WIDE_VERTEX_KERNELS
    if (index == TransformVerticesKernelIndex(true, false, 8) && extraOffset == 24 && stride >= 32)
    {
        if (g_VertexKernelWidth == kVertexKernelAvx512)
            return TransformRows32Avx512Kernel;
        if (g_VertexKernelWidth == kVertexKernelAvx2)
            return TransformRows32Avx2Kernel;
    }
#else
    (void)extraOffset;
    (void)stride;
#endif
    return kTransformVerticesKernels[index];
}

int GetVertexKernelWidth()
{
    return g_VertexKernelWidth;
}

void LimitVertexKernelWidth(int width)
{
#if ORRIN_WIDE_VERTEX_KERNELS
    g_VertexKernelWidth = width < g_VertexKernelWidthSupported ? width : g_VertexKernelWidthSupported;
#else
    (void)width;
#endif
}
