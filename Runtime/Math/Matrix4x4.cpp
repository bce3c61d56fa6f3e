/*
 * Builds, multiplies, inverts and classifies 4x4 transforms, and applies them to arrays of points
 * and directions. Matrices are column-major and act on column vectors, so in a * b the right-hand
 * factor is applied first. The setters overwrite the matrix, whereas Scale and Translate multiply
 * onto its right side. Affine routines take the bottom row to be 0, 0, 0, 1 without checking it;
 * the general inverse and the determinant use all 16 elements. Both inverses leave a zero matrix
 * behind on failure.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>
#include <utility>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Math/Simd/MatrixKernels.h"

namespace
{
const float kIdentityData[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4x4f::Matrix4x4f(const float data[16])
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

// With a matrix from SetPerspective, row 3 is (0, 0, -1, 0), so w is -v.z and a point in the plane
// of the eye is refused. Only an exact zero is refused; a tiny w gives very large coordinates.
bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const
{
    float w = Get(3, 0) * v.x + Get(3, 1) * v.y + Get(3, 2) * v.z + Get(3, 3);
    if (w == 0.0f)
        return false;
    float inv = 1.0f / w;
    out = MultiplyPoint3(v) * inv;
    return true;
}

Vector3f Matrix4x4f::InverseMultiplyPoint3Affine(const Vector3f& v) const
{
    // The translation was added last going forward, so it has to come off first here.
    return InverseMultiplyVector3Affine(v - GetPosition());
}

Vector3f Matrix4x4f::InverseMultiplyVector3Affine(const Vector3f& v) const
{
    // Dotting with the columns multiplies by the transpose, which equals the inverse only for
    // orthonormal axes. With columns of length 2 the result would come out 4 times too large.
    return Vector3f(Dot(GetAxisX(), v), Dot(GetAxisY(), v), Dot(GetAxisZ(), v));
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    std::memcpy(m_Data, kIdentityData, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    std::memset(m_Data, 0, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    SetPosition(t);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix(rotation, *this);
    // Stored after the conversion so that nothing the conversion writes to the translation can
    // replace it.
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    SetTR(position, rotation);
    // Scaling the columns of the rotation gives T * R * S: a point is scaled first, then rotated,
    // then moved. Column 3 is skipped, so the position is not scaled.
    for (int r = 0; r < 3; ++r)
    {
        m_Data[r] *= scale.x;
        m_Data[4 + r] *= scale.y;
        m_Data[8 + r] *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation)
{
    // The inverse of T * R is R^-1 * T^-1. The conjugate inverts a unit quaternion, and Translate
    // multiplies T(-position) onto the right, so the offset is rotated as well.
    QuaternionToMatrix(Conjugate(rotation), *this);
    Translate(-position);
    return *this;
}

// With orthonormal axes, multiplying a vector by this matrix yields its dot product with each
// axis, which are its coordinates in that basis. SetPositionAndAxes lays the axes out as columns
// and maps the opposite way.
Matrix4x4f& Matrix4x4f::SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Get(0, 0) = x.x; Get(0, 1) = x.y; Get(0, 2) = x.z; Get(0, 3) = 0.0f;
    Get(1, 0) = y.x; Get(1, 1) = y.y; Get(1, 2) = y.z; Get(1, 3) = 0.0f;
    Get(2, 0) = z.x; Get(2, 1) = z.y; Get(2, 2) = z.z; Get(2, 3) = 0.0f;
    Get(3, 0) = 0.0f; Get(3, 1) = 0.0f; Get(3, 2) = 0.0f; Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndAxes(const Vector3f& position, const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Get(0, 0) = x.x; Get(1, 0) = x.y; Get(2, 0) = x.z; Get(3, 0) = 0.0f;
    Get(0, 1) = y.x; Get(1, 1) = y.y; Get(2, 1) = y.z; Get(3, 1) = 0.0f;
    Get(0, 2) = z.x; Get(1, 2) = z.y; Get(2, 2) = z.z; Get(3, 2) = 0.0f;
    Get(0, 3) = position.x; Get(1, 3) = position.y; Get(2, 3) = position.z; Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::FromMatrix3x3(const Matrix3x3f& other)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = other.Get(r, c);
        Get(3, c) = 0.0f;
    }
    Get(0, 3) = 0.0f;
    Get(1, 3) = 0.0f;
    Get(2, 3) = 0.0f;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // All four rows are scaled, so the product with a diagonal matrix also holds for a projection,
    // whose bottom row is not 0, 0, 0, 1.
    for (int r = 0; r < 4; ++r)
    {
        m_Data[r] *= s.x;
        m_Data[4 + r] *= s.y;
        m_Data[8 + r] *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Only column 3 changes, and t is taken in the matrix's own space: on a matrix that scales by
    // 2, a t of (1,0,0) moves the translation by 2 along x.
    for (int r = 0; r < 4; ++r)
        m_Data[12 + r] += m_Data[r] * t.x + m_Data[4 + r] * t.y + m_Data[8 + r] * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& other)
{
    // The product is built apart so that neither operand is overwritten while it is still being
    // read, even when other is this matrix.
    Matrix4x4f temp;
    MultiplyMatrices4x4(this, &other, &temp);
    *this = temp;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
        {
            float t = Get(r, c);
            Get(r, c) = Get(c, r);
            Get(c, r) = t;
        }
    return *this;
}

bool Matrix4x4f::Invert(const Matrix4x4f& source, Matrix4x4f& destination)
{
    // Gauss-Jordan on [M | I] with one row per matrix row.
    float rows[4][8];
    // Row swaps exchange these pointers rather than the 8 floats. The source is fully copied into
    // rows before the destination is written, which is what lets both be the same matrix.
    float* row[4];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            rows[r][c] = source.Get(r, c);
            rows[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
        row[r] = rows[r];
    }

    for (int c = 0; c < 4; ++c)
    {
        // Bubbling from the last row upwards leaves the largest pivot candidate in row c.
        for (int r = 3; r > c; --r)
            if (std::fabs(row[r][c]) > std::fabs(row[r - 1][c]))
                std::swap(row[r], row[r - 1]);
        // After the bubbling, a zero here means the column has no usable pivot left. The test is
        // exact, so a nearly singular matrix still gets an inverse, with large elements.
        if (row[c][c] == 0.0f)
        {
            destination.SetZero();
            return false;
        }
        for (int r = c + 1; r < 4; ++r)
        {
            float m = row[r][c] / row[c][c];
            // Column c itself is not cleared below the pivot, because nothing reads those elements
            // again.
            for (int j = c + 1; j < 8; ++j)
            {
                float s = row[c][j];
                if (s != 0.0f)
                    row[r][j] -= m * s;
            }
        }
    }

    // Back substitution on the right half, from the last row up, since row c needs the finished
    // rows below it. With a left part of [2 1; 0 4] and right part I, row 1 becomes (0, 0.25) and
    // row 0 becomes ((1, 0) - 1 * (0, 0.25)) / 2 = (0.5, -0.125).
    for (int c = 3; c >= 0; --c)
    {
        float inv = 1.0f / row[c][c];
        for (int j = 4; j < 8; ++j)
        {
            float sum = row[c][j];
            for (int k = c + 1; k < 4; ++k)
                sum -= row[k][j] * row[c][k];
            row[c][j] = sum * inv;
        }
    }

    // Read through the pointers, because the swaps left rows itself in its original order.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            destination.Get(r, c) = row[r][4 + c];
    return true;
}

bool Matrix4x4f::IsIdentity(float tolerance) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(Get(r, c) - (r == c ? 1.0f : 0.0f)) < tolerance))
                return false;
    return true;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    float f = Deg2Rad(fovyDegrees) * 0.5f;
    // Cotangent of half the vertical angle: 90 degrees gives 1, and an aspect of 2 then makes the
    // x scale 0.5.
    float cotangent = std::cos(f) / std::sin(f);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Must follow the call above, which writes the unadjusted cotangent here.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    // The view looks down -z, and depth maps to -1 at zNear and 1 at zFar. Near 1 and far 3 give
    // -2 and -3 in row 2: z = -1 yields -1 / 1 and z = -3 yields 3 / 3. Equal planes would divide
    // by zero.
    float deltaZ = zNear - zFar;
    SetZero();
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0f * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f * zNear / (right - left);
    // Shifts an off-centre window and is 0 for a symmetric one. Left -1, right 3 and near 2 give a
    // scale of 1 and 0.5 here, so x = 3 at z = -2 becomes 2, and dividing by w = 2 puts it at 1.
    Get(0, 2) = (right + left) / (right - left);
    Get(1, 1) = 2.0f * zNear / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(zFar + zNear) / (zFar - zNear);
    Get(2, 3) = -(2.0f * zFar * zNear) / (zFar - zNear);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f / (right - left);
    // Left 0 and right 800 give a scale of 0.0025 and an offset of -1, so x = 0 lands on -1 and x
    // = 800 on 1. Row 3 keeps w at 1, so there is no perspective divide.
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (zFar - zNear);
    Get(2, 3) = -(zNear + zFar) / (zFar - zNear);
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // A local result lets out be the same matrix as a or b.
    Matrix4x4f result;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            result.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
        // The translation of a is added once because b's bottom right element is taken to be 1.
        result.Get(r, 3) = a.Get(r, 0) * b.Get(0, 3) + a.Get(r, 1) * b.Get(1, 3) + a.Get(r, 2) * b.Get(2, 3) + a.Get(r, 3);
    }
    result.Get(3, 0) = 0.0f;
    result.Get(3, 1) = 0.0f;
    result.Get(3, 2) = 0.0f;
    result.Get(3, 3) = 1.0f;
    out = result;
}

bool InvertAffineMatrix(const Matrix4x4f& source, Matrix4x4f& destination)
{
    const Matrix4x4f& m = source;
    // Positive and negative terms summed apart keep cancellation out of the running sum.
    double positive = 0.0, negative = 0.0, t;
    // The six products of the 3x3 determinant follow, each added to the sum that matches its sign.
    t = m.Get(0, 0) * m.Get(1, 1) * m.Get(2, 2);
    if (t >= 0.0) positive += t; else negative += t;
    t = m.Get(1, 0) * m.Get(2, 1) * m.Get(0, 2);
    if (t >= 0.0) positive += t; else negative += t;
    t = m.Get(2, 0) * m.Get(0, 1) * m.Get(1, 2);
    if (t >= 0.0) positive += t; else negative += t;
    t = -m.Get(2, 0) * m.Get(1, 1) * m.Get(0, 2);
    if (t >= 0.0) positive += t; else negative += t;
    t = -m.Get(1, 0) * m.Get(0, 1) * m.Get(2, 2);
    if (t >= 0.0) positive += t; else negative += t;
    t = -m.Get(0, 0) * m.Get(2, 1) * m.Get(1, 2);
    if (t >= 0.0) positive += t; else negative += t;
    float det = (float)(positive + negative);

    // Squaring drops the sign; the limit is |det| of about 3.2e-13. A uniform scale of 0.0001 has
    // determinant 1e-12 and passes, while 0.00005 gives 1.25e-13 and is refused.
    if ((double)det * (double)det < 1e-25)
    {
        destination.SetZero();
        return false;
    }

    float inv = 1.0f / det;
    // Cofactors divided by the determinant, written to a local matrix so that source and
    // destination may be the same.
    Matrix4x4f out;
    out.Get(0, 0) = (m.Get(1, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(1, 2)) * inv;
    out.Get(1, 0) = -(m.Get(1, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(1, 2)) * inv;
    out.Get(2, 0) = (m.Get(1, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(1, 1)) * inv;
    out.Get(0, 1) = -(m.Get(0, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(0, 2)) * inv;
    out.Get(1, 1) = (m.Get(0, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(0, 2)) * inv;
    out.Get(2, 1) = -(m.Get(0, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(0, 1)) * inv;
    out.Get(0, 2) = (m.Get(0, 1) * m.Get(1, 2) - m.Get(1, 1) * m.Get(0, 2)) * inv;
    out.Get(1, 2) = -(m.Get(0, 0) * m.Get(1, 2) - m.Get(1, 0) * m.Get(0, 2)) * inv;
    out.Get(2, 2) = (m.Get(0, 0) * m.Get(1, 1) - m.Get(1, 0) * m.Get(0, 1)) * inv;
    // Needs the finished 3x3 inverse, as the new translation is minus that inverse times the old
    // one. A scale of 2 with translation 6 gives 0.5 and -3.
    for (int r = 0; r < 3; ++r)
        out.Get(r, 3) = -(out.Get(r, 0) * m.Get(0, 3) + out.Get(r, 1) * m.Get(1, 3) + out.Get(r, 2) * m.Get(2, 3));
    out.Get(3, 0) = 0.0f;
    out.Get(3, 1) = 0.0f;
    out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    destination = out;
    return true;
}

bool CompareMatrices(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < tolerance))
            return false;
    return true;
}

void CopyMatrix4x4(const float* source, float* destination)
{
    // Unlike memcpy, memmove permits the two ranges to overlap.
    std::memmove(destination, source, 16 * sizeof(float));
}

double Determinant4x4Double(const Matrix4x4f& matrix)
{
    // Widened to double before multiplying, so the products and differences are not rounded to
    // float.
    double m[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = matrix.Get(r, c);
    // Cofactor expansion along row 0 with the 2x2 minors of rows 2 and 3.
    double s0 = m[2][2] * m[3][3] - m[2][3] * m[3][2];
    double s1 = m[2][1] * m[3][3] - m[2][3] * m[3][1];
    double s2 = m[2][1] * m[3][2] - m[2][2] * m[3][1];
    double s3 = m[2][0] * m[3][3] - m[2][3] * m[3][0];
    double s4 = m[2][0] * m[3][2] - m[2][2] * m[3][0];
    double s5 = m[2][0] * m[3][1] - m[2][1] * m[3][0];
    return m[0][0] * (m[1][1] * s0 - m[1][2] * s1 + m[1][3] * s2)
         - m[0][1] * (m[1][0] * s0 - m[1][2] * s3 + m[1][3] * s4)
         + m[0][2] * (m[1][0] * s1 - m[1][1] * s3 + m[1][3] * s5)
         - m[0][3] * (m[1][0] * s2 - m[1][1] * s4 + m[1][2] * s5);
}

MatrixScaleKind ClassifyMatrixScale(const Matrix4x4f& m, float tolerance, float& uniformScale)
{
    uniformScale = 1.0f;
    // Lengths carry no sign, so a mirrored matrix with columns of length 1 is still reported as
    // kNoScale.
    float lx = Magnitude(m.GetAxisX());
    float ly = Magnitude(m.GetAxisY());
    float lz = Magnitude(m.GetAxisZ());
    float lo = 1.0f - tolerance, hi = 1.0f + tolerance;
    if (lx >= lo && lx <= hi && ly >= lo && ly <= hi && lz >= lo && lz <= hi)
        return kNoScale;
    float smallest = std::fmin(lx, std::fmin(ly, lz));
    float largest = std::fmax(lx, std::fmax(ly, lz));
    // The zero check guards the division and sends a collapsed matrix to kNonUniformScale. Lengths
    // 2, 2 and 2.001 with tolerance 0.01 have a ratio of 1.0005, so they count as uniform with
    // scale 2.
    if (smallest != 0.0f && largest / smallest < 1.0f + tolerance)
    {
        uniformScale = smallest;
        return kUniformScale;
    }
    return kNonUniformScale;
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformPoints3x4(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count)
{
    const char* src = reinterpret_cast<const char*>(in);
    char* dst = reinterpret_cast<char*>(out);
    // Strides advance byte pointers, so vectors can sit inside larger vertices: with a stride of
    // 32, element 2 starts at byte 64. A count of zero or less does nothing.
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        // Copying through a local avoids any alignment demand on the stream, and lets in and out
        // be the same array when the strides match. Bytes between the vectors are left alone.
        std::memcpy(&v, src, sizeof(v));
        v = m.MultiplyPoint3(v);
        std::memcpy(dst, &v, sizeof(v));
    }
}

void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformDirections3x3(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count)
{
    const char* src = reinterpret_cast<const char*>(in);
    char* dst = reinterpret_cast<char*>(out);
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        std::memcpy(&v, src, sizeof(v));
        // Results are not renormalised, so any scale in the matrix changes their length.
        v = m.MultiplyVector3(v);
        std::memcpy(dst, &v, sizeof(v));
    }
}
