/*
 * Converts quaternions to and from matrices and Euler angles, and blends or builds rotations. Two
 * templates hold the matrix conversion for both matrix sizes, and the Euler, look and from-to
 * functions go through a 3x3 matrix to reuse it. Inputs are taken as unit quaternions and pure
 * rotation matrices. The blends and the angle measure first settle the sign, since q and -q are
 * one rotation.
 */
#include "Runtime/Math/QuaternionMath.h"

#include <algorithm>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Get takes row, then column. Only the upper 3x3 is written, so a larger matrix needs its
// remaining elements set by the caller.
template <class M>
void WriteRotation(const Quaternionf& q, M& m)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    m.Get(0, 0) = 1.0f - (yy + zz);
    m.Get(1, 0) = xy + wz;
    m.Get(2, 0) = xz - wy;
    m.Get(0, 1) = xy - wz;
    m.Get(1, 1) = 1.0f - (xx + zz);
    m.Get(2, 1) = yz + wx;
    m.Get(0, 2) = xz + wy;
    m.Get(1, 2) = yz - wx;
    m.Get(2, 2) = 1.0f - (xx + yy);
}

template <class M>
void ReadRotation(const M& m, Quaternionf& q)
{
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation the trace is 4w² - 1, so a positive one means |w| is above 0.5 and dividing
    // by s is well conditioned. The identity has trace 3, s = 2, w = 1.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        float k = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * k;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * k;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * k;
    }
    else
    {
        // With w small, the largest diagonal element picks the largest of x, y, z to divide by
        // instead. j and k follow i cyclically, which keeps the signs right. A half turn about y
        // has diagonal (-1, 1, -1): i = 1, s = 2, y = 1, w = 0.
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        float* v = q.GetPtr();
        v[i] = s * 0.5f;
        float f = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * f;
        v[j] = (m.Get(j, i) + m.Get(i, j)) * f;
        v[k] = (m.Get(k, i) + m.Get(i, k)) * f;
    }
    // Takes out rounding error and small departures of the matrix from a pure rotation.
    q = Normalize(q);
}
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m)
{
    WriteRotation(q, m);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    WriteRotation(q, m);
    // The rest is filled in too, so m may come in uninitialised.
    m.Get(3, 0) = 0.0f;
    m.Get(3, 1) = 0.0f;
    m.Get(3, 2) = 0.0f;
    m.Get(0, 3) = 0.0f;
    m.Get(1, 3) = 0.0f;
    m.Get(2, 3) = 0.0f;
    m.Get(3, 3) = 1.0f;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    ReadRotation(m, q);
}

void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& q)
{
    ReadRotation(m, q);
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    Vector3f euler;
    m.ToEuler(euler);
    return euler;
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    float cx = std::cos(euler.x * 0.5f), sx = std::sin(euler.x * 0.5f);
    float cy = std::cos(euler.y * 0.5f), sy = std::sin(euler.y * 0.5f);
    float cz = std::cos(euler.z * 0.5f), sz = std::sin(euler.z * 0.5f);
    // qy * qx * qz written out.
    return Quaternionf(cy * sx * cz + sy * cx * sz,
                       sy * cx * cz - cy * sx * sz,
                       cy * cx * sz - sy * sx * cz,
                       cy * cx * cz + sy * sx * sz);
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    // For unit inputs this is the cosine of half the rotation angle between them. Negative means
    // the long way round, so b is swapped for its equal -b.
    float d = Dot(a, b);
    Quaternionf target = b;
    if (d < 0.0f)
    {
        d = -d;
        target = -b;
    }
    // Closer than about 18 degrees (acos 0.95) the sine divisor gets small, so a normalised linear
    // blend takes over. It also keeps a dot product rounded above 1 away from acos.
    if (d < 0.95f)
    {
        // Weighted by the two sines and then divided by sin(angle): a reciprocal would round differently.
        float angle = std::acos(d);
        return (target * std::sin(t * angle) + a * std::sin((1.0f - t) * angle)) / std::sin(angle);
    }
    return Normalize(a + (target - a) * t);
}

Quaternionf Lerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    Quaternionf target = Dot(a, b) < 0.0f ? -b : b;
    return NormalizeSafe(a + (target - a) * t);
}

float QuaternionAngle(const Quaternionf& a, const Quaternionf& b)
{
    // The absolute value makes q and -q equal, and the cap stops rounding above 1 from giving NaN.
    // The result lies between 0 and pi.
    return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f));
}

bool LookRotation(const Vector3f& view, const Vector3f& up, Quaternionf* q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(view, up, &m))
        return false;
    MatrixToQuaternion(m, *q);
    return true;
}

Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to)
{
    float fromLength = Magnitude(from);
    float toLength = Magnitude(to);
    // Tested before the divisions below, so the matrix routine gets unit vectors.
    if (fromLength < kVectorEpsilon || toLength < kVectorEpsilon)
        return Quaternionf::identity();
    Matrix3x3f m;
    m.FromToRotation(from / fromLength, to / toLength);
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}
