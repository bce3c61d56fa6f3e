/*
 * Multiplies, copies and transposes 4x4 matrices four floats at a time. Storage is column-major,
 * so a product column is the sum of the left matrix's columns weighted by four consecutive floats
 * of the right one. Loads and stores accept any alignment. The array forms repeat the same steps
 * per element and prefetch ahead.
 */
#include "Runtime/Math/Simd/MatrixKernels.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SimdFloat4.h"

using namespace simd;

namespace
{
struct Columns
{
    float4 c[4];
};

inline Columns LoadColumns(const float* m)
{
    return Columns{{Load4(m), Load4(m + 4), Load4(m + 8), Load4(m + 12)}};
}

// Column j of a * b for the columns of a already in registers.
inline float4 ProductColumn(const Columns& a, const float* bColumn)
{
    // The sums run strictly left to right; regrouping them could change the last bits of the
    // result.
    return Add(Add(Add(Mul(a.c[0], Splat(bColumn[0])), Mul(a.c[1], Splat(bColumn[1]))), Mul(a.c[2], Splat(bColumn[2]))),
               Mul(a.c[3], Splat(bColumn[3])));
}

inline Columns Product(const Columns& a, const float* b)
{
    return Columns{{ProductColumn(a, b), ProductColumn(a, b + 4), ProductColumn(a, b + 8), ProductColumn(a, b + 12)}};
}

inline void StoreColumns(float* out, const Columns& m)
{
    for (int j = 0; j < 4; ++j)
        Store4(out + 4 * j, m.c[j]);
}
}

void CopyMatrix4x4Fast(const Matrix4x4f* source, Matrix4x4f* destination)
{
    // All four columns are loaded before the first store, so source and destination may be the
    // same.
    StoreColumns(destination->m_Data, LoadColumns(source->m_Data));
}

void TransposeMatrix4x4(const Matrix4x4f* source, Matrix4x4f* destination)
{
#if ORRIN_SIMD_SSE2
    __m128 c0 = _mm_loadu_ps(source->m_Data), c1 = _mm_loadu_ps(source->m_Data + 4);
    __m128 c2 = _mm_loadu_ps(source->m_Data + 8), c3 = _mm_loadu_ps(source->m_Data + 12);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    _mm_storeu_ps(destination->m_Data, c0);
    _mm_storeu_ps(destination->m_Data + 4, c1);
    _mm_storeu_ps(destination->m_Data + 8, c2);
    _mm_storeu_ps(destination->m_Data + 12, c3);
#else
    // The temporary allows transposing in place. Row 1, column 2 moves from index 9 to index 6.
    float t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t[c + 4 * r] = source->m_Data[r + 4 * c];
    std::memcpy(destination->m_Data, t, sizeof(t));
#endif
}

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    // Every column of a is in registers and column j of b is read before column j of out is written,
    // so out may alias either input.
    Columns ca = LoadColumns(a->m_Data);
    for (int j = 0; j < 4; ++j)
        Store4(out->m_Data + 4 * j, ProductColumn(ca, b->m_Data + 4 * j));
}

void MultiplyMatrixArrays4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // 256 bytes is four matrices ahead.
        PrefetchAhead(a + i, 256);
        PrefetchAhead(b + i, 256);
        MultiplyMatrices4x4(a + i, b + i, out + i);
    }
}

void MultiplyMatrixArray4x4(const Matrix4x4f* m, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    // Returns before m is loaded, so an empty batch doesn't read even that.
    if (count <= 0)
        return;
    // Loaded once for the whole batch; writes to out can't change it afterwards.
    Columns cm = LoadColumns(m->m_Data);
    for (int i = 0; i < count; ++i)
    {
        PrefetchAhead(a + i, 256);
        PrefetchAhead(b + i, 256);
        // Grouped as (m * a) * b. Both inputs of element i are read before out[i] is stored, which
        // is what lets out replace an input array element for element.
        Columns ma = Product(cm, a[i].m_Data);
        StoreColumns(out[i].m_Data, Product(ma, b[i].m_Data));
    }
}
