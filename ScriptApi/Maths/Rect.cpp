/*
 * Provides edge setters, the point test, text, equality and hashing of Rect, with its registration
 * for scripts. The rectangle stores its left and top edges with a size, so the far edges are
 * derived and have to be read before either part changes. Equals and operator== both compare the
 * four fields without tolerance, but differ on NaN.
 */
#include "ScriptApi/Maths/Rect.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

void Rect::set_xMin(float value)
{
    // Taken first, because get_xMax adds the current m_XMin: with x 1 and width 4, a value of 3
    // keeps the right edge at 5 and leaves width 2.
    float xMax = get_xMax();
    m_XMin = value;
    m_Width = xMax - m_XMin;
}

void Rect::set_yMin(float value)
{
    float yMax = get_yMax();
    m_YMin = value;
    m_Height = yMax - m_YMin;
}

bool Rect::Contains(Vector2 point) const
{
    return point.x >= get_xMin() && point.x < get_xMax() && point.y >= get_yMin() && point.y < get_yMax();
}

System::String* Rect::ToString() const
{
    return System::String::New("(x:" + FormatSingle(m_XMin, "F2") + ", y:" + FormatSingle(m_YMin, "F2") +
                               ", width:" + FormatSingle(m_Width, "F2") + ", height:" + FormatSingle(m_Height, "F2") +
                               ")");
}

bool Rect::Equals(System::Object* other) const
{
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Rect>()) : nullptr;
    if (!value)
        return false;
    const Rect& r = *static_cast<const Rect*>(value);
    return FloatEquals(m_XMin, r.m_XMin) && FloatEquals(m_YMin, r.m_YMin) && FloatEquals(m_Width, r.m_Width) &&
           FloatEquals(m_Height, r.m_Height);
}

int32_t Rect::GetHashCode() const
{
    // The differing shifts keep equal fields from cancelling out under XOR, as width and height of
    // a square would.
    return FloatHash(m_XMin) ^ (FloatHash(m_Width) << 2) ^ (FloatHash(m_YMin) >> 2) ^ (FloatHash(m_Height) >> 1);
}

bool operator==(const Rect& lhs, const Rect& rhs)
{
    // NaN in a field makes this false even against itself, where Equals gives true.
    return lhs.m_XMin == rhs.m_XMin && lhs.m_YMin == rhs.m_YMin && lhs.m_Width == rhs.m_Width &&
           lhs.m_Height == rhs.m_Height;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Rect, "OrrinEngine", "Rect", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Rect;
    builder.Field<&Rect::m_XMin>("m_XMin", ScriptRuntime::kFieldPrivate);
    builder.Field<&Rect::m_YMin>("m_YMin", ScriptRuntime::kFieldPrivate);
    builder.Field<&Rect::m_Width>("m_Width", ScriptRuntime::kFieldPrivate);
    builder.Field<&Rect::m_Height>("m_Height", ScriptRuntime::kFieldPrivate);
}
