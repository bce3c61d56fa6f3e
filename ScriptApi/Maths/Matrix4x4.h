#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"

// A 4x4 matrix stored column by column like the engine's Matrix4x4f (index = row + 4 * column); points are
// columns, so the translation is m03, m13, m23.

namespace OrrinEngine
{

struct Matrix4x4
{
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    // Indices 0 to 15 in storage order; others raise IndexOutOfRangeException "Invalid matrix index!".
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    float get_Item(int32_t row, int32_t column) const { return get_Item(row + column * 4); }
    void set_Item(int32_t row, int32_t column, float value) { set_Item(row + column * 4, value); }

    Vector4 GetColumn(int32_t i) const;
    Vector4 GetRow(int32_t i) const;
    void SetColumn(int32_t i, Vector4 v);
    void SetRow(int32_t i, Vector4 v);

    Vector3 MultiplyPoint(Vector3 v) const;
    Vector3 MultiplyPoint3x4(Vector3 v) const;
    Vector3 MultiplyVector(Vector3 v) const;

    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 get_zero() { return Matrix4x4(); }
    static Matrix4x4 get_identity();

    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }
    // The zero matrix for a singular one.
    static Matrix4x4 Inverse(Matrix4x4 m);
    Matrix4x4 get_inverse() const { return Inverse(*this); }
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& dest);
    static Matrix4x4 Transpose(Matrix4x4 m);
    Matrix4x4 get_transpose() const { return Transpose(*this); }
    bool get_isIdentity() const;
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    // The rows, tab-separated, each ending in a line feed; 5 decimals, or the given format.
    System::String* ToString() const;
    System::String* ToString(System::String* format) const;
    bool Equals(System::Object* other) const;
    bool Equals(const Matrix4x4& other) const;
    int32_t GetHashCode() const;

    const float* Data() const { return &m00; }
    float* Data() { return &m00; }
};

SCRIPT_STRUCT(Matrix4x4);

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, Vector4 v);
// Column by column with the approximate Vector4 rule.
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
inline bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) { return !(lhs == rhs); }

}
