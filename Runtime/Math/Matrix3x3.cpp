/*
 * Builds, combines and decomposes 3x3 rotation and scale matrices held in column-major order. The
 * setters overwrite all nine elements and return the matrix, so calls can be chained. Inversion
 * goes through the 4x4 code and copies the upper 3x3 back, while Euler extraction and look
 * rotation report degenerate input through their return value.
 */
#include "Runtime/Math/Matrix3x3.h"

#include <cstring>
#include <utility>

#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Every angle is brought into [0, 2pi) up to a small slack, so values a hair below 0 stay as they are.
float WrapEulerAngle(float angle)
{
    // One turn is enough, because the asin and atan2 results passed in lie within -pi to pi.
    if (angle < -0.0001f)
        return angle + kTwoPI;
    if (angle > kTwoPI - 0.0001f)
        return angle - kTwoPI;
    return angle;
}
}

Matrix3x3f& Matrix3x3f::FromMatrix4x4(const Matrix4x4f& other)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = other.Get(r, c);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    *this = identity;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    std::memset(m_Data, 0, sizeof(m_Data));
    return *this;
}

Matrix3x3f& Matrix3x3f::SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = a[i];
        Get(1, i) = b[i];
        Get(2, i) = c[i];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

// Rodrigues' formula. Axis (0,0,1) with a quarter turn gives s = 1 and c = 0, so column 0 becomes
// (0,1,0): x turns onto y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    float s = std::sin(angle);
    float c = std::cos(angle);
    float t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = c + t * x * x;
    Get(1, 0) = t * x * y + s * z;
    Get(2, 0) = t * x * z - s * y;
    Get(0, 1) = t * x * y - s * z;
    Get(1, 1) = c + t * y * y;
    Get(2, 1) = t * y * z + s * x;
    Get(0, 2) = t * x * z + s * y;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 2) = c + t * z * z;
    return *this;
}

Matrix3x3f& Matrix3x3f::FromToRotation(const Vector3f& from, const Vector3f& to)
{
    float e = Dot(from, to);
    // Nearly equal vectors have a cross product near zero, which would make the division for h
    // below unstable.
    if (e > 0.999999f)
        return SetIdentity();

    if (e < -0.999999f)
    {
        // Opposite vectors: a half turn about any axis orthogonal to from.
        Vector3f axis(0.0f, from.z, -from.y);
        // The first candidate vanishes when from lies along x; the second is then close to unit
        // length.
        if (SqrMagnitude(axis) < 0.000001f)
            axis = Vector3f(-from.z, 0.0f, from.x);
        axis = Normalize(axis);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Get(r, c) = 2.0f * axis[r] * axis[c] - (r == c ? 1.0f : 0.0f);
        return *this;
    }

    Vector3f v = Cross(from, to);
    // For unit vectors Dot(v, v) is 1 - e * e, so h equals 1 / (1 + e).
    float h = (1.0f - e) / Dot(v, v);
    float hvx = h * v.x, hvz = h * v.z, hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
    Get(0, 0) = e + hvx * v.x;
    Get(0, 1) = hvxy - v.z;
    Get(0, 2) = hvxz + v.y;
    Get(1, 0) = hvxy + v.z;
    Get(1, 1) = e + h * v.y * v.y;
    Get(1, 2) = hvyz - v.x;
    Get(2, 0) = hvxz - v.y;
    Get(2, 1) = hvyz + v.x;
    Get(2, 2) = e + hvz * v.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::MultiplyInPlace(const Matrix3x3f& other)
{
    *this = *this * other;
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
    return out;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

float Matrix3x3f::GetDeterminant() const
{
    return Get(0, 0) * (Get(1, 1) * Get(2, 2) - Get(1, 2) * Get(2, 1))
         - Get(0, 1) * (Get(1, 0) * Get(2, 2) - Get(1, 2) * Get(2, 0))
         + Get(0, 2) * (Get(1, 0) * Get(2, 1) - Get(1, 1) * Get(2, 0));
}

bool Matrix3x3f::Invert()
{
    // The added row and column are those of the identity, so the upper 3x3 of the 4x4 inverse is
    // the inverse wanted here.
    Matrix4x4f m(*this);
    bool ok = Matrix4x4f::Invert(m, m);
    FromMatrix4x4(m);
    return ok;
}

bool Matrix3x3f::InvertTranspose()
{
    bool ok = Invert();
    Transpose();
    return ok;
}

bool Matrix3x3f::ToEuler(Vector3f& euler) const
{
    euler = Vector3f(0.0f, 0.0f, 0.0f);
    // For a rotation composed as Ry * Rx * Rz this element is -sin(x), and the other elements read
    // below carry a cos(x) factor that cancels inside atan2.
    float m = Get(1, 2);
    bool regular = true;
    if (m > -0.999f && m < 0.999f)
    {
        euler.x = std::asin(-m);
        euler.y = std::atan2(Get(0, 2), Get(2, 2));
        euler.z = std::atan2(Get(1, 0), Get(1, 1));
    }
    else if (m <= -0.999f)
    {
        // Near the pole y and z turn about the same axis, so z stays 0 and y takes the combined
        // angle. The 0.999 limit snaps x to a quarter turn from about 87.4 degrees on.
        euler.x = kPI * 0.5f;
        euler.y = std::atan2(Get(0, 1), Get(0, 0));
        regular = false;
    }
    else
    {
        euler.x = -kPI * 0.5f;
        euler.y = std::atan2(-Get(0, 1), Get(0, 0));
        regular = false;
    }
    for (int i = 0; i < 3; ++i)
        euler[i] = WrapEulerAngle(euler[i]);
    return regular;
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m)
{
    float viewLength = Magnitude(view);
    if (viewLength < kVectorEpsilon)
    {
        m->SetIdentity();
        return false;
    }
    Vector3f z = view / viewLength;
    Vector3f x = Cross(up, z);
    float xLength = Magnitude(x);
    // Also reached when up is parallel to view, since no sideways axis can then be derived.
    if (xLength < kVectorEpsilon)
    {
        m->SetIdentity();
        return false;
    }
    x /= xLength;
    Vector3f y = Cross(z, x);
    // Written as a negated test so that NaN fails too. Unlike the earlier failures, this one
    // leaves m untouched.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 0.000001f))
        return false;
    for (int r = 0; r < 3; ++r)
    {
        m->Get(r, 0) = x[r];
        m->Get(r, 1) = y[r];
        m->Get(r, 2) = z[r];
    }
    return true;
}
