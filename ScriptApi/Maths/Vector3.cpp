/*
 * Implements the parts of the three-component vector that are not inline and registers the struct
 * with the script runtime. Slerp and OrthoNormalize forward to engine functions named by their
 * script signature; the other methods compute their results here. Equals compares components
 * exactly, after unboxing where needed, whereas the inline operator== allows a tolerance.
 */
#include "ScriptApi/Maths/Vector3.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

float Vector3::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: RaiseIndexOutOfRangeException("Invalid Vector3 index!");
    }
}

void Vector3::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    case 2: z = value; break;
    default: RaiseIndexOutOfRangeException("Invalid Vector3 index!");
    }
}

Vector3 Vector3::Lerp(Vector3 from, Vector3 to, float t)
{
    // t is limited to 0..1, so the result stays between the endpoints; 0.25 from x 0 to x 8 gives
    // 2.
    t = Mathf::Clamp01(t);
    return Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t)
{
    using Fn = Vector3 (*)(Vector3&, Vector3&, float);
    // The engine function takes its vectors by reference; from and to are this method's own
    // copies, so the caller's values stay untouched. Unlike in Lerp, t is passed on unclamped.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Vector3::INTERNAL_CALL_Slerp(OrrinEngine.Vector3&,OrrinEngine.Vector3&,"
                                    "System.Single)")(from, to, t);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent)
{
    using Fn = void (*)(Vector3&, Vector3&);
    // Here the references are the caller's own, so whatever the engine writes to normal and
    // tangent is seen there.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2(OrrinEngine.Vector3&,"
                             "OrrinEngine.Vector3&)")(normal, tangent);
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    float d = Dot(Normalize(from), Normalize(to));
    // Rounding can push the dot of two unit vectors just past 1, where acos gives NaN. A NaN dot
    // fails both tests and becomes -1, so it ends as 180 degrees.
    d = d > 1.0f ? 1.0f : (d >= -1.0f ? d : -1.0f);
    return std::acos(d) * 57.29578f;
}

Vector3 Vector3::Min(Vector3 lhs, Vector3 rhs)
{
    return Vector3(Mathf::Min(lhs.x, rhs.x), Mathf::Min(lhs.y, rhs.y), Mathf::Min(lhs.z, rhs.z));
}

Vector3 Vector3::Max(Vector3 lhs, Vector3 rhs)
{
    return Vector3(Mathf::Max(lhs.x, rhs.x), Mathf::Max(lhs.y, rhs.y), Mathf::Max(lhs.z, rhs.z));
}

System::String* Vector3::ToString() const
{
    return System::String::New("(" + FormatSingle(x, "F1") + ", " + FormatSingle(y, "F1") + ", " +
                               FormatSingle(z, "F1") + ")");
}

System::String* Vector3::ToString(System::String* format) const
{
    std::string f = ScriptRuntime::ToUtf8(format);
    return System::String::New("(" + FormatSingle(x, f) + ", " + FormatSingle(y, f) + ", " + FormatSingle(z, f) + ")");
}

bool Vector3::Equals(System::Object* other) const
{
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Vector3>()) : nullptr;
    return value && Equals(*static_cast<const Vector3*>(value));
}

bool Vector3::Equals(const Vector3& other) const
{
    return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z);
}

int32_t Vector3::GetHashCode() const
{
    // The shifts make the order of components count: (1, 2, 0) and (2, 1, 0) hash differently,
    // which a plain XOR would not achieve.
    return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2);
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Vector3, "OrrinEngine", "Vector3", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Vector3;
    builder.Constant("kEpsilon", Vector3::kEpsilon);
    builder.Field<&Vector3::x>("x");
    builder.Field<&Vector3::y>("y");
    builder.Field<&Vector3::z>("z");
}
