/*
 * Implements the two-component vector: indexed access, interpolation, length, text, equality and
 * hashing, then registers the struct with the script runtime. Two notions of equality live side by
 * side: Equals compares the components exactly, while operator== accepts a small distance between
 * the points. A boxed comparison unboxes first and then goes through the typed Equals.
 */
#include "ScriptApi/Maths/Vector2.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

float Vector2::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    default: RaiseIndexOutOfRangeException("Invalid Vector2 index!");
    }
}

void Vector2::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    default: RaiseIndexOutOfRangeException("Invalid Vector2 index!");
    }
}

Vector2 Vector2::Lerp(Vector2 from, Vector2 to, float t)
{
    // Clamping keeps the result on the segment: t 1.5 counts as 1, t -2 as 0.
    t = Mathf::Clamp01(t);
    return Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

void Vector2::Normalize()
{
    // Lengths up to 1E-05 become zero, which avoids dividing by zero; (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    float m = get_magnitude();
    if (m > kEpsilon)
        *this = *this / m;
    else
        *this = get_zero();
}

float Vector2::get_magnitude() const
{
    return std::sqrt(x * x + y * y);
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).get_magnitude();
}

System::String* Vector2::ToString() const
{
    return System::String::New("(" + FormatSingle(x, "F1") + ", " + FormatSingle(y, "F1") + ")");
}

System::String* Vector2::ToString(System::String* format) const
{
    std::string f = ScriptRuntime::ToUtf8(format);
    return System::String::New("(" + FormatSingle(x, f) + ", " + FormatSingle(y, f) + ")");
}

bool Vector2::Equals(System::Object* other) const
{
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Vector2>()) : nullptr;
    return value && Equals(*static_cast<const Vector2*>(value));
}

bool Vector2::Equals(const Vector2& other) const
{
    return FloatEquals(x, other.x) && FloatEquals(y, other.y);
}

int32_t Vector2::GetHashCode() const
{
    return FloatHash(x) ^ (FloatHash(y) << 2);
}

bool operator==(Vector2 lhs, Vector2 rhs)
{
    // The bound is on the squared distance, so points closer than about 1E-05 are equal; a NaN
    // component makes this false, unlike in Equals.
    return Vector2::SqrMagnitude(lhs - rhs) < kApproximateSqrBound;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Vector2, "OrrinEngine", "Vector2", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Vector2;
    builder.Constant("kEpsilon", Vector2::kEpsilon);
    builder.Field<&Vector2::x>("x");
    builder.Field<&Vector2::y>("y");
}
