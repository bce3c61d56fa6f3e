/*
 * Implements indexed access, text, equality and hashing for the four-component vector and
 * registers it with the script runtime. The boxed Equals unwraps its argument and hands it to the
 * typed one, which compares exactly, while operator== measures the squared distance over all four
 * components.
 */
#include "ScriptApi/Maths/Vector4.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

float Vector4::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: RaiseIndexOutOfRangeException("Invalid Vector4 index!");
    }
}

void Vector4::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    case 2: z = value; break;
    case 3: w = value; break;
    default: RaiseIndexOutOfRangeException("Invalid Vector4 index!");
    }
}

System::String* Vector4::ToString() const
{
    return System::String::New("(" + FormatSingle(x, "F1") + ", " + FormatSingle(y, "F1") + ", " +
                               FormatSingle(z, "F1") + ", " + FormatSingle(w, "F1") + ")");
}

bool Vector4::Equals(System::Object* other) const
{
    // A null argument, or a null from UnboxAddress, ends as false without the typed Equals being
    // called.
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Vector4>()) : nullptr;
    return value && Equals(*static_cast<const Vector4*>(value));
}

bool Vector4::Equals(const Vector4& other) const
{
    return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z) && FloatEquals(w, other.w);
}

int32_t Vector4::GetHashCode() const
{
    // The differing shifts keep equal components from simply cancelling: unshifted, (1, 1, 1, 1)
    // would hash to 0 like the zero vector.
    return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2) ^ (FloatHash(w) >> 1);
}

bool operator==(Vector4 lhs, Vector4 rhs)
{
    // A difference in w alone counts: w 0 against w 1 gives 1, far above the bound.
    return Vector4::SqrMagnitude(lhs - rhs) < kApproximateSqrBound;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Vector4, "OrrinEngine", "Vector4", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Vector4;
    builder.Constant("kEpsilon", Vector4::kEpsilon);
    builder.Field<&Vector4::x>("x");
    builder.Field<&Vector4::y>("y");
    builder.Field<&Vector4::z>("z");
    builder.Field<&Vector4::w>("w");
}
