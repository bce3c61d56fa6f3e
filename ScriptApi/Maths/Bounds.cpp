/*
 * Implements an axis-aligned box: resizing, growing, overlap, equality and text are worked out
 * here from center and extents, while point containment, squared distance and ray tests are handed
 * to the engine through internal calls. Encapsulating goes through SetMinMax, which turns a pair
 * of corners back into center and extents. The definition at the end registers both fields with
 * the script runtime.
 */
#include "ScriptApi/Maths/Bounds.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#include <string>

namespace OrrinEngine
{

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    m_Extents = (max - min) * 0.5f;
    // Must follow the line above, as it reads the new extents: min (0,0,0) and max (4,2,2) give
    // extents (2,1,1) and center (2,1,1). The corners are not sorted, so a min above max leaves
    // negative extents.
    m_Center = min + m_Extents;
}

void Bounds::Encapsulate(Vector3 point)
{
    SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds)
{
    // Two opposite corners are enough to cover an axis-aligned box.
    Encapsulate(bounds.m_Center - bounds.m_Extents);
    Encapsulate(bounds.m_Center + bounds.m_Extents);
}

void Bounds::Expand(float amount)
{
    // The amount is added to the full size, so each face moves by half: Expand(2) takes a size of
    // 4 to 6.
    amount *= 0.5f;
    m_Extents = m_Extents + Vector3(amount, amount, amount);
}

void Bounds::Expand(Vector3 amount)
{
    m_Extents = m_Extents + amount * 0.5f;
}

bool Bounds::Intersects(const Bounds& bounds) const
{
    Vector3 min = get_min(), max = get_max(), otherMin = bounds.get_min(), otherMax = bounds.get_max();
    // One axis with a gap is enough to separate the boxes, so all three must overlap.
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

bool Bounds::Contains(Vector3 point) const
{
    using Fn = bool (*)(const Bounds&, Vector3&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Bounds::INTERNAL_CALL_Internal_Contains(OrrinEngine.Bounds&,"
                                    "OrrinEngine.Vector3&)")(*this, point);
}

float Bounds::SqrDistance(Vector3 point) const
{
    using Fn = float (*)(const Bounds&, Vector3&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OrrinEngine.Bounds&,"
                                    "OrrinEngine.Vector3&)")(*this, point);
}

bool Bounds::IntersectRay(Ray ray) const
{
    float distance;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(Ray ray, float& distance) const
{
    using Fn = bool (*)(Ray&, const Bounds&, float&);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OrrinEngine.Ray&,"
                                    "OrrinEngine.Bounds&,System.Single&)")(ray, *this, distance);
}

System::String* Bounds::ToString() const
{
    return System::String::New("Center: " + ScriptRuntime::ToUtf8(m_Center.ToString()) +
                               ", Extents: " + ScriptRuntime::ToUtf8(m_Extents.ToString()));
}

System::String* Bounds::ToString(System::String* format) const
{
    return System::String::New("Center: " + ScriptRuntime::ToUtf8(m_Center.ToString(format)) +
                               ", Extents: " + ScriptRuntime::ToUtf8(m_Extents.ToString(format)));
}

bool Bounds::Equals(System::Object* other) const
{
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<Bounds>()) : nullptr;
    if (!value)
        return false;
    const Bounds& b = *static_cast<const Bounds*>(value);
    return m_Center.Equals(b.m_Center) && m_Extents.Equals(b.m_Extents);
}

int32_t Bounds::GetHashCode() const
{
    // Without the shift, a center and extents with equal hashes would cancel to 0.
    return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
}

bool operator==(const Bounds& lhs, const Bounds& rhs)
{
    return lhs.m_Center == rhs.m_Center && lhs.m_Extents == rhs.m_Extents;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Bounds, "OrrinEngine", "Bounds", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::Bounds::m_Center>("m_Center", ScriptRuntime::kFieldPrivate);
    builder.Field<&OrrinEngine::Bounds::m_Extents>("m_Extents", ScriptRuntime::kFieldPrivate);
}
