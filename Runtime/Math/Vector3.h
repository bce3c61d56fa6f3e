/*
 * Provides the three-component float vector and the arithmetic, products, lengths and comparisons
 * built on it. The inline functions are layered: SqrMagnitude is a Dot, Magnitude its root, and
 * the normalising and distance functions use those. The operators check nothing, so a caller that
 * may meet a vanishing length has to choose NormalizeSafe or NormalizeRobust over Normalize.
 */
#pragma once

#include <cmath>

#include "Runtime/Math/MathUtils.h"

// Three floats x, y, z; default construction leaves them unset, like a float.
struct Vector3f
{
    float x, y, z;

    Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    // Reads three consecutive floats; explicit, so that a pointer does not silently turn into a
    // vector.
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    // Steps from the address of x, which relies on x, y and z lying next to each other in this
    // order; i must be 0 to 2 and is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    void Set(float inX, float inY, float inZ) { x = inX; y = inY; z = inZ; }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Exact comparison: 0 equals -0, and a vector holding a NaN differs even from itself.
    // CompareApproximately takes a tolerance.
    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    // Only declared here because the type is still incomplete inside its own definition. The
    // constexpr definitions below are initialised at compile time, so other static initialisers
    // can use them in any order.
    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

inline constexpr Vector3f Vector3f::zero(0.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::one(1.0f, 1.0f, 1.0f);
inline constexpr Vector3f Vector3f::xAxis(1.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::yAxis(0.0f, 1.0f, 0.0f);
inline constexpr Vector3f Vector3f::zAxis(0.0f, 0.0f, 1.0f);

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator-(const Vector3f& a) { return Vector3f(-a.x, -a.y, -a.z); }
inline Vector3f operator*(const Vector3f& a, float s) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator*(float s, const Vector3f& a) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator/(const Vector3f& a, float s) { return Vector3f(a.x / s, a.y / s, a.z / s); }

inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: swapping a and b flips the sign. xAxis with yAxis gives (0, 0, 1).
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& a) { return Dot(a, a); }
inline float Magnitude(const Vector3f& a) { return std::sqrt(SqrMagnitude(a)); }
// Needs a non-zero length; the zero vector divides 0 by 0 and yields NaN components.
inline Vector3f Normalize(const Vector3f& a) { return a / Magnitude(a); }
// Zero (or the given fallback) instead of a division by a vanishing length.
inline Vector3f NormalizeSafe(const Vector3f& a, const Vector3f& fallback = Vector3f::zero)
{
    float mag = Magnitude(a);
    // A NaN length fails this comparison too and so gives the fallback.
    return mag > kVectorEpsilon ? a / mag : fallback;
}
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
// t is not clamped, so values outside 0 to 1 extrapolate.
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) { return a + (b - a) * t; }
inline Vector3f Abs(const Vector3f& a) { return Vector3f(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)); }
// If either component is a NaN the comparison is false and the component of b is taken; Max
// behaves the same way.
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
inline float SqrDistance(const Vector3f& a, const Vector3f& b) { return SqrMagnitude(a - b); }
inline float Distance(const Vector3f& a, const Vector3f& b) { return Magnitude(a - b); }
// Compares squared distance with squared epsilon to avoid the root; the default accepts points up
// to 0.000001 apart.
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float epsilon = 0.000001f)
{
    return SqrMagnitude(a - b) <= epsilon * epsilon;
}
inline bool IsFinite(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// a becomes unit length ((1, 0, 0) when too short); b becomes unit length and orthogonal to a.
void OrthoNormalize(Vector3f* a, Vector3f* b);
// A unit vector orthogonal to n.
Vector3f OrthoNormalVector(const Vector3f& n);
// Spherical interpolation of direction and length (the script Vector3.Slerp).
Vector3f Vector3Slerp(const Vector3f& a, const Vector3f& b, float t);
// Unit vector without overflow for huge or tiny inputs; the zero vector gives (0, 1, 0) and invOriginalLength 0.
Vector3f NormalizeRobust(const Vector3f& v, float& invOriginalLength);
// For callers that do not need the inverse length, which is computed and dropped.
Vector3f NormalizeRobust(const Vector3f& v);

// Guards the layout without padding that indexing, GetPtr and tightly packed arrays of positions
// depend on.
static_assert(sizeof(Vector3f) == 12);
