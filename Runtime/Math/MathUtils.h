#pragma once

#include <cmath>

// Small scalar helpers shared by the vector, matrix and curve code.

inline constexpr float kPI = 3.14159265358979323846f;
inline constexpr float kTwoPI = 2.0f * kPI;
inline constexpr float kDeg2Rad = kPI / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPI;
// The length below which a vector counts as zero throughout the maths.
inline constexpr float kVectorEpsilon = 0.00001f;

inline float Deg2Rad(float degrees) { return degrees * kDeg2Rad; }
inline float Rad2Deg(float radians) { return radians * kRad2Deg; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// The smallest power of two not below v, for v from 1 to 2^30: every bit below the highest of v − 1 set, plus one.
inline int CeilPowerOfTwo(int v)
{
    unsigned x = unsigned(v) - 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return int(x + 1);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

inline bool CompareApproximately(float a, float b, float epsilon = 0.000001f)
{
    return std::fabs(a - b) <= epsilon;
}

inline bool IsFinite(float v) { return std::isfinite(v); }

inline int FloorfToInt(float v) { return (int)std::floor(v); }
inline int RoundfToInt(float v) { return (int)std::floor(v + 0.5f); }
