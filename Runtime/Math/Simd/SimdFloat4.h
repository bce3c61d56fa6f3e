#pragma once

// Four-float register used by the kernels only. SSE2 is always there on x86-64; elsewhere a plain array stands
// in with the same operations in the same order, so both give bit-identical results (no fused multiply-add).

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define ORRIN_SIMD_SSE2 1
#else
#define ORRIN_SIMD_SSE2 0
#endif

namespace simd
{
#if ORRIN_SIMD_SSE2

typedef __m128 float4;

inline float4 Splat(float v) { return _mm_set1_ps(v); }
inline float4 Add(float4 a, float4 b) { return _mm_add_ps(a, b); }
inline float4 Mul(float4 a, float4 b) { return _mm_mul_ps(a, b); }
// 16 bytes, any alignment.
inline float4 Load4(const float* p) { return _mm_loadu_ps(p); }
inline void Store4(float* p, float4 v) { _mm_storeu_ps(p, v); }
// Exactly 12 bytes written; the fourth lane is dropped.
inline void Store3(float* p, float4 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
    _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
}
// A hint only: the address may lie past the end of the data, so it is formed without pointer arithmetic.
template <int Lane>
inline float4 SplatLane(float4 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(Lane, Lane, Lane, Lane)); }
inline void PrefetchAhead(const void* p, size_t bytes)
{
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + bytes), _MM_HINT_T0);
}

#else

struct float4
{
    float v[4];
};

inline float4 Splat(float v) { return float4{{v, v, v, v}}; }
inline float4 Add(float4 a, float4 b) { return float4{{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}}; }
inline float4 Mul(float4 a, float4 b) { return float4{{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}}; }
inline float4 Load4(const float* p) { float4 r; std::memcpy(r.v, p, 16); return r; }
inline void Store4(float* p, float4 v) { std::memcpy(p, v.v, 16); }
inline void Store3(float* p, float4 v) { std::memcpy(p, v.v, 12); }
template <int Lane>
inline float4 SplatLane(float4 v) { return Splat(v.v[Lane]); }
inline void PrefetchAhead(const void*, size_t) {}

#endif

// a * x + b * y + c * z, summed in that order.
inline float4 Combine3(float4 a, float4 b, float4 c, float x, float y, float z)
{
    return Add(Add(Mul(a, Splat(x)), Mul(b, Splat(y))), Mul(c, Splat(z)));
}

// The same sum with the three factors taken from lanes X, Y, Z of v.
template <int X, int Y, int Z>
inline float4 Combine3Lanes(float4 a, float4 b, float4 c, float4 v)
{
    return Add(Add(Mul(a, SplatLane<X>(v)), Mul(b, SplatLane<Y>(v))), Mul(c, SplatLane<Z>(v)));
}

// 12 bytes written exactly on the last element of an output; elsewhere a 16-byte store that a later store overwrites.
template <bool Exact>
inline void Store3Fast(float* p, float4 v)
{
    if constexpr (Exact)
        Store3(p, v);
    else
        Store4(p, v);
}
}
