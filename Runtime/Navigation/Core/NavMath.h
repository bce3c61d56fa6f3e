/*
 * Supplies the small inline vector functions the other navigation code is built from, plus a clamp
 * and two power-of-two helpers. Results go through the first pointer, and nothing is allocated or
 * remembered. The component-wise functions read each component before writing it, so the output
 * may be the same array as an input. Squared lengths are offered beside the true ones to spare a
 * square root in comparisons.
 */
#pragma once

#include <cmath>

// Vector arithmetic on float[3] as the navigation core keeps points: y up, "2D" meaning the x–z plane.

inline void dtVcopy(float* out, const float* a)
{
    out[0] = a[0];
    out[1] = a[1];
    out[2] = a[2];
}
inline void dtVset(float* out, float x, float y, float z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}
inline void dtVadd(float* out, const float* a, const float* b)
{
    out[0] = a[0] + b[0];
    out[1] = a[1] + b[1];
    out[2] = a[2] + b[2];
}
inline void dtVsub(float* out, const float* a, const float* b)
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}
inline void dtVscale(float* out, const float* a, float s)
{
    out[0] = a[0] * s;
    out[1] = a[1] * s;
    out[2] = a[2] * s;
}
// out = a + b * s
inline void dtVmad(float* out, const float* a, const float* b, float s)
{
    out[0] = a[0] + b[0] * s;
    out[1] = a[1] + b[1] * s;
    out[2] = a[2] + b[2] * s;
}
// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
inline void dtVlerp(float* out, const float* a, const float* b, float t)
{
    out[0] = a[0] + (b[0] - a[0]) * t;
    out[1] = a[1] + (b[1] - a[1]) * t;
    out[2] = a[2] + (b[2] - a[2]) * t;
}
inline float dtVdot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline float dtVdot2D(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}
// The sign tells the side: for a along +z and b along +x the result is 1, and swapping them gives
// −1. Zero means parallel.
inline float dtVperp2D(const float* a, const float* b)
{
    return a[2] * b[0] - a[0] * b[2];
}
inline float dtVlenSqr(const float* a)
{
    return dtVdot(a, a);
}
inline float dtVlen(const float* a)
{
    return std::sqrt(dtVlenSqr(a));
}
inline float dtVdistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float dtVdist(const float* a, const float* b)
{
    return std::sqrt(dtVdistSqr(a, b));
}
inline float dtVdist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline float dtVdist2D(const float* a, const float* b)
{
    return std::sqrt(dtVdist2DSqr(a, b));
}
// A zero vector is left as it is, which avoids a division by zero.
inline void dtVnormalize(float* v)
{
    const float length = dtVlen(v);
    if (length > 0.0f)
        dtVscale(v, v, 1.0f / length);
}
// Grows a box downwards in place, so out must already hold a point or a starting bound.
inline void dtVmin(float* out, const float* v)
{
    out[0] = v[0] < out[0] ? v[0] : out[0];
    out[1] = v[1] < out[1] ? v[1] : out[1];
    out[2] = v[2] < out[2] ? v[2] : out[2];
}
inline void dtVmax(float* out, const float* v)
{
    out[0] = v[0] > out[0] ? v[0] : out[0];
    out[1] = v[1] > out[1] ? v[1] : out[1];
    out[2] = v[2] > out[2] ? v[2] : out[2];
}
// (c.x − a.x)(b.z − a.z) − (b.x − a.x)(c.z − a.z)
inline float dtArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}
// Points count as one when closer than 1/16384.
inline bool dtVsame(const float* a, const float* b)
{
    return dtVdistSqr(a, b) < 3.7252903e-9f;
}
template <class T>
inline T dtClamp(T v, T lo, T hi)
{
    // A value that is not a number fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
// Rounds up by filling the bits below the highest one: 5 becomes 4, then 7, then 8. The initial
// decrement keeps 8 at 8, and makes 0 wrap round and come back as 0.
inline unsigned dtNextPow2(unsigned v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}
// The smallest r with 2^r not below v, capped at 31: 5 gives 3, while 0 and 1 give 0. The cap also
// keeps the shift within the width of the type.
inline unsigned dtIntLog2(unsigned v)
{
    unsigned r = 0;
    while ((1u << r) < v && r < 31)
        ++r;
    return r;
}
