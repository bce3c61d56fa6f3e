/*
 * Inline arithmetic for rotations held as four floats, from componentwise sums and products up to
 * composing rotations and turning vectors. Values pass through with no hidden normalisation: the
 * rotation helpers assume unit length, and rounding in long products drifts away from it until a
 * caller uses Normalize or NormalizeSafe. q and -q stand for the same rotation, which some
 * functions allow for and plain equality does not.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

// A rotation as x, y, z, w; the identity is (0, 0, 0, 1). Default construction leaves it unset.
struct Quaternionf
{
    // The order matters: indexing and GetPtr step onward from x, so index 3 is w.
    float x, y, z, w;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    // No range check; i must be 0 to 3.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    void Set(float inX, float inY, float inZ, float inW) { x = inX; y = inY; z = inZ; w = inW; }

    Quaternionf& operator+=(const Quaternionf& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    Quaternionf& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }

    // Exact comparison of components, so q and -q differ here although they rotate alike;
    // CompareApproximately treats them as equal.
    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static constexpr Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Quaternionf operator-(const Quaternionf& a) { return Quaternionf(-a.x, -a.y, -a.z, -a.w); }
inline Quaternionf operator*(const Quaternionf& a, float s) { return Quaternionf(a.x * s, a.y * s, a.z * s, a.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& a) { return a * s; }
inline Quaternionf operator/(const Quaternionf& a, float s) { return Quaternionf(a.x / s, a.y / s, a.z / s, a.w / s); }

// Hamilton product: a * b rotates by b first, then by a.
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    // Swapping a and b flips the sign of the cross terms: (1,0,0,0) * (0,1,0,0) has z = 1, the
    // reverse order z = -1.
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Quaternionf& q) { return Dot(q, q); }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(SqrMagnitude(q)); }
// Needs a non-zero length; a zero quaternion divides 0 by 0 and gives NaN in each component.
inline Quaternionf Normalize(const Quaternionf& q) { return q / Magnitude(q); }
// The identity instead of a division by a vanishing length.
inline Quaternionf NormalizeSafe(const Quaternionf& q)
{
    float mag = Magnitude(q);
    return mag < kVectorEpsilon ? Quaternionf::identity() : q / mag;
}
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
// Holds for unit length only, since there is no division by the squared length: for (0,0,0,2) the
// product with this result has w = 4, not 1.
inline Quaternionf Inverse(const Quaternionf& q) { return Conjugate(q); }
inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float epsilon = 0.000001f)
{
    // The difference vanishes when a is close to b, the sum when a is close to -b, which is the
    // same rotation. Squared lengths against a squared epsilon save the root.
    return SqrMagnitude(a - b) <= epsilon * epsilon || SqrMagnitude(a + b) <= epsilon * epsilon;
}

// The vector rotated by a unit quaternion.
inline Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    // The doubled products are the terms of the rotation matrix, applied to v without building it.
    // A quarter turn about z, (0, 0, 0.7071, 0.7071), has zz = wz = 1 and takes (1,0,0) to
    // (0,1,0).
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3f((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
}
inline Vector3f operator*(const Quaternionf& q, const Vector3f& v) { return RotateVectorByQuat(q, v); }

// Rotation by angle radians about a unit axis.
inline Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angle)
{
    // Half the angle, because the quaternion acts twice on a vector. A full turn therefore gives w
    // = -1, the identity with its sign flipped.
    float half = angle * 0.5f;
    float s = std::sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

static_assert(sizeof(Quaternionf) == 16);
