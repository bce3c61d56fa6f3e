/*
 * Implements the float colour and its byte counterpart, with conversion both ways. Going to bytes
 * passes each channel through ChannelByte, which clamps and truncates; coming back divides by 255,
 * so a round trip can lose precision.
 */
#include "ScriptApi/Maths/Color.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

float Color::get_Item(int32_t index) const
{
    // The default case has no return value, so it relies on the raise leaving the function.
    switch (index)
    {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: RaiseIndexOutOfRangeException("Invalid Color index!");
    }
}

Color Color::Lerp(Color x, Color y, float t)
{
    // A t of 1.5 therefore gives y, and a NaN t gives x, since Clamp01 turns NaN into 0.
    t = Mathf::Clamp01(t);
    return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
}

System::String* Color::ToString() const
{
    return System::String::New("RGBA(" + FormatSingle(r, "F3") + ", " + FormatSingle(g, "F3") + ", " +
                               FormatSingle(b, "F3") + ", " + FormatSingle(a, "F3") + ")");
}

bool Color::Equals(System::Object* other) const
{
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Color>()) : nullptr;
    return value && Equals(*static_cast<const Color*>(value));
}

bool Color::Equals(const Color& other) const
{
    // A separate rule from operator!=, which compares the colours as Vector4.
    return FloatEquals(r, other.r) && FloatEquals(g, other.g) && FloatEquals(b, other.b) && FloatEquals(a, other.a);
}

int32_t Color::GetHashCode() const
{
    return Vector4(*this).GetHashCode();
}

namespace
{
uint8_t ChannelByte(float c)
{
    // Written as a negation so that NaN, which fails the comparison, returns 0 here instead of
    // reaching the cast below, where it would be undefined.
    if (!(c >= 0.0f))
        return 0;
    if (c > 1.0f)
        return 255;
    // 0.5 gives 127.5 and is stored as 127; 1.0 gives exactly 255.
    return uint8_t(c * 255.0f);
}
}

Color32::Color32(Color c) : r(ChannelByte(c.r)), g(ChannelByte(c.g)), b(ChannelByte(c.b)), a(ChannelByte(c.a))
{
}

Color32::operator Color() const
{
    // The float divisor avoids integer division: 255 becomes 1 and 127 about 0.498.
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

System::String* Color32::ToString() const
{
    return System::String::New("RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) +
                               ", " + std::to_string(a) + ")");
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Color, "OrrinEngine", "Color", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Color;
    builder.Field<&Color::r>("r");
    builder.Field<&Color::g>("g");
    builder.Field<&Color::b>("b");
    builder.Field<&Color::a>("a");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Color32, "OrrinEngine", "Color32", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Color32;
    builder.Field<&Color32::r>("r");
    builder.Field<&Color32::g>("g");
    builder.Field<&Color32::b>("b");
    builder.Field<&Color32::a>("a");
}
