#pragma once

#include <cstddef>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Matrix3x3f;

// 16 floats in column-major order: element (row r, column c) is m_Data[r + 4 * c]; the translation is at 12, 13, 14.
// Points are column vectors multiplied on the right (p' = M * p). Default construction leaves it unset.
class Matrix4x4f
{
public:
    float m_Data[16];

    Matrix4x4f() = default;
    explicit Matrix4x4f(const float data[16]);
    // The 16 elements in storage (column-major) order.
    constexpr Matrix4x4f(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
                         float m10, float m11, float m12, float m13, float m14, float m15)
        : m_Data{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
    {
    }
    explicit Matrix4x4f(const Matrix3x3f& other) { FromMatrix3x3(other); }

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    void SetPosition(const Vector3f& v) { m_Data[12] = v.x; m_Data[13] = v.y; m_Data[14] = v.z; }

    // Upper 3x4 times (v, 1).
    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    // Upper 3x3 times v.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    // Full projective transform; false (and out unset) when w is 0.
    bool PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const;
    // Upper 3x3 transposed times (v - translation): the inverse for a matrix without scale.
    Vector3f InverseMultiplyPoint3Affine(const Vector3f& v) const;
    Vector3f InverseMultiplyVector3Affine(const Vector3f& v) const;

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetTranslate(const Vector3f& t);
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // The inverse of SetTR.
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);
    // Rows 0, 1, 2 of the upper 3x3 are x, y, z; no translation.
    Matrix4x4f& SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetBasisRows(const Vector3f& x, const Vector3f& y, const Vector3f& z) { return SetAxes(x, y, z); }
    // Columns 0, 1, 2 are x, y, z and column 3 the position.
    Matrix4x4f& SetPositionAndAxes(const Vector3f& position, const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& FromMatrix3x3(const Matrix3x3f& other);

    // Columns 0, 1, 2 multiplied by s.x, s.y, s.z.
    Matrix4x4f& Scale(const Vector3f& s);
    Matrix4x4f& ScaleColumns(const Vector3f& s) { return Scale(s); }
    // this = this * T(t).
    Matrix4x4f& Translate(const Vector3f& t);
    // this = this * other; other may be this.
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& other);
    Matrix4x4f& operator*=(const Matrix4x4f& other) { return MultiplyInPlace(other); }
    Matrix4x4f& Transpose();

    // General inverse; false and an all-zero result when singular. source and destination may be the same.
    static bool Invert(const Matrix4x4f& source, Matrix4x4f& destination);
    bool Invert(Matrix4x4f& destination) const { return Invert(*this, destination); }
    bool Invert() { return Invert(*this, *this); }

    bool IsIdentity(float tolerance = 0.00001f) const;

    Matrix4x4f& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    // Note the order: top before bottom, unlike SetOrtho.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    static const Matrix4x4f identity;
};

inline constexpr Matrix4x4f Matrix4x4f::identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b);

// Affine product computing only the top three rows; the bottom row becomes 0, 0, 0, 1.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// Inverse of an affine matrix; false and an all-zero result when its 3x3 part is singular.
bool InvertAffineMatrix(const Matrix4x4f& source, Matrix4x4f& destination);
bool CompareMatrices(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance);
void CopyMatrix4x4(const float* source, float* destination);
double Determinant4x4Double(const Matrix4x4f& m);

enum MatrixScaleKind
{
    kNoScale = 0,
    kUniformScale = 1,
    kNonUniformScale = 2,
};
// Classifies the lengths of columns 0, 1, 2; uniformScale is the common length for kUniformScale, else 1.
MatrixScaleKind ClassifyMatrixScale(const Matrix4x4f& m, float tolerance, float& uniformScale);

// Each point: upper 3x3 times the point plus the translation. Strides are in bytes.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count);
// Each vector times the upper 3x3 only.
void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count);

static_assert(sizeof(Matrix4x4f) == 64);
