#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;

// 9 floats in column-major order: element (row r, column c) is m_Data[r + 3 * c]. Default construction leaves it unset.
class Matrix3x3f
{
public:
    float m_Data[9];

    Matrix3x3f() = default;
    explicit Matrix3x3f(const Matrix4x4f& other) { FromMatrix4x4(other); }
    // The 9 elements in storage (column-major) order.
    constexpr Matrix3x3f(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
        : m_Data{m0, m1, m2, m3, m4, m5, m6, m7, m8}
    {
    }

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int c) const { return Vector3f(m_Data[c * 3], m_Data[c * 3 + 1], m_Data[c * 3 + 2]); }

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f MultiplyVector3Transpose(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[1] * v.y + m_Data[2] * v.z,
                        m_Data[3] * v.x + m_Data[4] * v.y + m_Data[5] * v.z,
                        m_Data[6] * v.x + m_Data[7] * v.y + m_Data[8] * v.z);
    }

    Matrix3x3f& FromMatrix4x4(const Matrix4x4f& other);
    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix3x3f& SetScale(const Vector3f& s);
    // Unit axis, angle in radians.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    // Shortest-arc rotation taking the unit vector from onto the unit vector to.
    Matrix3x3f& FromToRotation(const Vector3f& from, const Vector3f& to);
    Matrix3x3f& MultiplyInPlace(const Matrix3x3f& other);
    Matrix3x3f& operator*=(const Matrix3x3f& other) { return MultiplyInPlace(other); }
    Matrix3x3f& Transpose();
    float GetDeterminant() const;

    // Through the general 4x4 inverse; false (and a zero matrix) when singular.
    bool Invert();
    // The normal matrix: inverse, then transpose.
    bool InvertTranspose();

    // Euler angles (x, y, z, radians in [0, 2pi) up to a slack) of a rotation; false at the gimbal poles.
    bool ToEuler(Vector3f& euler) const;

    static const Matrix3x3f identity;
};

inline constexpr Matrix3x3f Matrix3x3f::identity(1, 0, 0, 0, 1, 0, 0, 0, 1);

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);

// Columns x, y, z of the rotation looking along view with up as near as possible; false when degenerate.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m);

static_assert(sizeof(Matrix3x3f) == 36);
