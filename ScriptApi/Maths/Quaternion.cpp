/*
 * Passes the building, blending, inversion and Euler conversion of rotations to the engine through
 * SCRIPT_INTERNAL_CALL, and computes the angle between rotations, equality, hash and text here.
 * The two Internal_ Euler functions work in radians, so their callers convert: get_eulerAngles on
 * the way out, Euler and set_eulerAngles in the header on the way in. The closing block registers
 * the four components and kEpsilon with the script runtime.
 */
#include "ScriptApi/Maths/Quaternion.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

float Quaternion::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    // No return follows the switch, so the raise must leave the function and not come back.
    default: RaiseIndexOutOfRangeException("Invalid Quaternion index!");
    }
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    using Fn = Quaternion (*)(float, Vector3&);
    // The angle travels by value and the axis by reference, matching the & in the signature
    // string. Fn, the string and the argument order have to stay in step.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,"
                                    "OrrinEngine.Vector3&)")(angle, axis);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection)
{
    using Fn = Quaternion (*)(Vector3&, Vector3&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_FromToRotation(OrrinEngine.Vector3&,"
                                    "OrrinEngine.Vector3&)")(fromDirection, toDirection);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    using Fn = Quaternion (*)(Vector3&, Vector3&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_LookRotation(OrrinEngine.Vector3&,"
                                    "OrrinEngine.Vector3&)")(forward, upwards);
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    using Fn = Quaternion (*)(const Quaternion&, const Quaternion&, float);
    // from and to are the caller's own objects, not copies, and t is handed on without being
    // limited here.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_Slerp(OrrinEngine.Quaternion&,"
                                    "OrrinEngine.Quaternion&,System.Single)")(from, to, t);
}

Quaternion Quaternion::Lerp(const Quaternion& from, const Quaternion& to, float t)
{
    using Fn = Quaternion (*)(const Quaternion&, const Quaternion&, float);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_Lerp(OrrinEngine.Quaternion&,"
                                    "OrrinEngine.Quaternion&,System.Single)")(from, to, t);
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    using Fn = Quaternion (*)(Quaternion&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_Inverse(OrrinEngine.Quaternion&)")(rotation);
}

Vector3 Quaternion::Internal_ToEulerRad(Quaternion rotation)
{
    using Fn = Vector3 (*)(Quaternion&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad("
                                    "OrrinEngine.Quaternion&)")(rotation);
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    using Fn = Quaternion (*)(Vector3&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad("
                                    "OrrinEngine.Vector3&)")(euler);
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // A rotation q and its negation -q turn a point the same way, so the sign of the dot product
    // is dropped; otherwise such a pair would measure 360 degrees apart.
    float d = std::fabs(Dot(a, b));
    // For unit quaternions the dot product is the cosine of half the angle, hence the doubling,
    // and 57.29578 turns radians into degrees: 0.7071068 gives about 90. Rounding can lift the
    // product slightly above 1, where acos would return NaN, so it is capped. A NaN product fails
    // the test as well and gives 0.
    return std::acos(d < 1.0f ? d : 1.0f) * 2.0f * 57.29578f;
}

Vector3 Quaternion::get_eulerAngles() const
{
    return Internal_ToEulerRad(*this) * 57.29578f;
}

System::String* Quaternion::ToString() const
{
    // One decimal per component, so the identity reads (0.0, 0.0, 0.0, 1.0) and small differences
    // between rotations do not show.
    return System::String::New("(" + FormatSingle(x, "F1") + ", " + FormatSingle(y, "F1") + ", " +
                               FormatSingle(z, "F1") + ", " + FormatSingle(w, "F1") + ")");
}

System::String* Quaternion::ToString(System::String* format) const
{
    // Converted once and reused for all four components.
    std::string f = ScriptRuntime::ToUtf8(format);
    return System::String::New("(" + FormatSingle(x, f) + ", " + FormatSingle(y, f) + ", " + FormatSingle(z, f) +
                               ", " + FormatSingle(w, f) + ")");
}

bool Quaternion::Equals(System::Object* other) const
{
    // Null is answered here with false, without being unboxed.
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Quaternion>()) : nullptr;
    return value && Equals(*static_cast<const Quaternion*>(value));
}

bool Quaternion::Equals(const Quaternion& other) const
{
    // Compares the components themselves, so q and -q are different values here although Angle
    // puts them 0 degrees apart. The != in the header follows a third rule, a threshold on the dot
    // product.
    return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z) && FloatEquals(w, other.w);
}

int32_t Quaternion::GetHashCode() const
{
    // The shifts tie each component to its position; a plain XOR would hash quaternions with
    // swapped components alike. Any change to FloatEquals must keep equal values hashing equally
    // through FloatHash.
    return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2) ^ (FloatHash(w) >> 1);
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Quaternion, "OrrinEngine", "Quaternion", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Quaternion;
    // A static constant takes no room in the struct, so it is registered apart from the four
    // fields that make up its 16 bytes.
    builder.Constant("kEpsilon", Quaternion::kEpsilon);
    builder.Field<&Quaternion::x>("x");
    builder.Field<&Quaternion::y>("y");
    builder.Field<&Quaternion::z>("z");
    builder.Field<&Quaternion::w>("w");
}
