/*
 * Does the matrix's element access, products, comparison, hashing and text on its sixteen floats,
 * and passes construction from parts, inversion, transposition and projections to the engine
 * through SCRIPT_INTERNAL_CALL. The row and column accessors go through get_Item and set_Item and
 * so share their range check, while the matrix product and the text code index Data() directly
 * with loop bounds of 4. Equality and hashing work on whole columns through Vector4. The closing
 * block registers the fields with the script runtime.
 */
#include "ScriptApi/Maths/Matrix4x4.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

float Matrix4x4::get_Item(int32_t index) const
{
    if (index < 0 || index > 15)
        RaiseIndexOutOfRangeException("Invalid matrix index!");
    // Data() points at m00 and the index steps over the members after it, so the sixteen floats
    // must stay adjacent and in storage order.
    return Data()[index];
}

void Matrix4x4::set_Item(int32_t index, float value)
{
    if (index < 0 || index > 15)
        RaiseIndexOutOfRangeException("Invalid matrix index!");
    Data()[index] = value;
}

Vector4 Matrix4x4::GetColumn(int32_t i) const
{
    // A column is four neighbouring floats: column 2 reads indices 8 to 11. Column 4 would start
    // at 16, which get_Item rejects.
    return Vector4(get_Item(i * 4), get_Item(i * 4 + 1), get_Item(i * 4 + 2), get_Item(i * 4 + 3));
}

Vector4 Matrix4x4::GetRow(int32_t i) const
{
    // Elements of a row lie four apart: row 1 reads indices 1, 5, 9 and 13. For row 4 it is the
    // last index, 16, that raises.
    return Vector4(get_Item(i), get_Item(i + 4), get_Item(i + 8), get_Item(i + 12));
}

void Matrix4x4::SetColumn(int32_t i, Vector4 v)
{
    // For column 4 or -1 this first write already raises, so the matrix is left unchanged.
    set_Item(i * 4, v.x);
    set_Item(i * 4 + 1, v.y);
    set_Item(i * 4 + 2, v.z);
    set_Item(i * 4 + 3, v.w);
}

void Matrix4x4::SetRow(int32_t i, Vector4 v)
{
    set_Item(i, v.x);
    set_Item(i + 4, v.y);
    set_Item(i + 8, v.z);
    set_Item(i + 12, v.w);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 v) const
{
    // The fourth row gives the projective divisor. When that row is 0, 0, 0, 1, w is 1 and the
    // result equals MultiplyPoint3x4. A zero w raises nothing: the float division yields infinite
    // or NaN components.
    float w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
    return MultiplyPoint3x4(v) * (1.0f / w);
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 v) const
{
    // Treats v as having a fourth component of 1, which adds the translation column. The fourth
    // row is ignored, so this suits matrices without projection.
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
                   m20 * v.x + m21 * v.y + m22 * v.z + m23);
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    // Treats the fourth component as 0, so translation drops out, as directions need.
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                   m20 * v.x + m21 * v.y + m22 * v.z);
}

Matrix4x4 Matrix4x4::Scale(Vector3 v)
{
    // The member initialisers have already zeroed everything, so only the diagonal is written.
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::get_identity()
{
    return Scale(Vector3(1.0f, 1.0f, 1.0f));
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s)
{
    using Fn = Matrix4x4 (*)(Vector3&, Quaternion&, Vector3&);
    // The engine function takes references, but pos, q and s are by-value parameters, so it works
    // on this call's own copies. Fn and the signature string describe the same parameters and must
    // be changed together.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::INTERNAL_CALL_TRS(OrrinEngine.Vector3&,"
                                    "OrrinEngine.Quaternion&,OrrinEngine.Vector3&)")(pos, q, s);
}

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m)
{
    using Fn = Matrix4x4 (*)(Matrix4x4&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrrinEngine.Matrix4x4&)")(m);
}

bool Matrix4x4::Invert(Matrix4x4 inMatrix, Matrix4x4& dest)
{
    using Fn = bool (*)(Matrix4x4&, Matrix4x4&);
    // Unlike inMatrix, dest refers to the caller's matrix, so whatever the engine writes there
    // reaches the caller.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::INTERNAL_CALL_Invert(OrrinEngine.Matrix4x4&,"
                                    "OrrinEngine.Matrix4x4&)")(inMatrix, dest);
}

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m)
{
    using Fn = Matrix4x4 (*)(Matrix4x4&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrrinEngine.Matrix4x4&)")(m);
}

bool Matrix4x4::get_isIdentity() const
{
    using Fn = bool (*)(const Matrix4x4*);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::get_isIdentity()")(this);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    using Fn = Matrix4x4 (*)(float, float, float, float, float, float);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,"
                                    "System.Single,System.Single,System.Single)")(left, right, bottom, top, zNear,
                                                                                  zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    using Fn = Matrix4x4 (*)(float, float, float, float);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,"
                                    "System.Single)")(fov, aspect, zNear, zFar);
}

namespace
{
std::string MatrixText(const Matrix4x4& m, const std::string& format)
{
    std::string out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            // Text runs along rows while storage runs down columns, hence the stride of 4: the
            // first line shows indices 0, 4, 8 and 12.
            out += FormatSingle(m.Data()[row + column * 4], format);
            out += column == 3 ? "\n" : "\t";
        }
    return out;
}
}

System::String* Matrix4x4::ToString() const
{
    return System::String::New(MatrixText(*this, "F5"));
}

System::String* Matrix4x4::ToString(System::String* format) const
{
    return System::String::New(MatrixText(*this, ScriptRuntime::ToUtf8(format)));
}

bool Matrix4x4::Equals(System::Object* other) const
{
    // A null other skips unboxing and compares as unequal, as does a null result from
    // UnboxAddress.
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Matrix4x4>()) : nullptr;
    return value && Equals(*static_cast<const Matrix4x4*>(value));
}

bool Matrix4x4::Equals(const Matrix4x4& other) const
{
    // Uses Vector4::Equals, not the approximate comparison behind operator==; exchanging them
    // would change which matrices count as equal.
    for (int i = 0; i < 4; ++i)
        if (!GetColumn(i).Equals(other.GetColumn(i)))
            return false;
    return true;
}

int32_t Matrix4x4::GetHashCode() const
{
    // The differing shifts make column order count; with a plain XOR, swapped columns would hash
    // alike and equal pairs would cancel out.
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
           (GetColumn(3).GetHashCode() >> 1);
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 out;
    const float* a = lhs.Data();
    const float* b = rhs.Data();
    float* o = out.Data();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            o[r + c * 4] = a[r] * b[c * 4] + a[r + 4] * b[c * 4 + 1] + a[r + 8] * b[c * 4 + 2] + a[r + 12] * b[c * 4 + 3];
    return out;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v)
{
    // Keeps the fourth component as computed; unlike MultiplyPoint there is no division by it.
    return Vector4(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                   m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                   m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                   m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w);
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    for (int i = 0; i < 4; ++i)
        if (lhs.GetColumn(i) != rhs.GetColumn(i))
            return false;
    return true;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Matrix4x4, "OrrinEngine", "Matrix4x4", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Matrix4x4;
    builder.Field<&Matrix4x4::m00>("m00");
    builder.Field<&Matrix4x4::m10>("m10");
    builder.Field<&Matrix4x4::m20>("m20");
    builder.Field<&Matrix4x4::m30>("m30");
    builder.Field<&Matrix4x4::m01>("m01");
    builder.Field<&Matrix4x4::m11>("m11");
    builder.Field<&Matrix4x4::m21>("m21");
    builder.Field<&Matrix4x4::m31>("m31");
    builder.Field<&Matrix4x4::m02>("m02");
    builder.Field<&Matrix4x4::m12>("m12");
    builder.Field<&Matrix4x4::m22>("m22");
    builder.Field<&Matrix4x4::m32>("m32");
    builder.Field<&Matrix4x4::m03>("m03");
    builder.Field<&Matrix4x4::m13>("m13");
    builder.Field<&Matrix4x4::m23>("m23");
    builder.Field<&Matrix4x4::m33>("m33");
}
