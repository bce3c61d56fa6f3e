/*
 * Builds planes from a normal or three points, intersects rays with them and registers both
 * structs with the script runtime. The constructors normalise the normal before a distance is
 * derived from it, which lets Raycast read Dot(normal, p) + distance as a signed distance.
 */
#include "ScriptApi/Maths/Ray.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"

#include <string>

namespace OrrinEngine
{

System::String* Ray::ToString() const
{
    return System::String::New("Origin: " + ScriptRuntime::ToUtf8(m_Origin.ToString()) +
                               ", Dir: " + ScriptRuntime::ToUtf8(m_Direction.ToString()));
}

Plane::Plane(Vector3 inNormal, Vector3 inPoint) : m_Normal(Vector3::Normalize(inNormal))
{
    m_Distance = -Vector3::Dot(m_Normal, inPoint);
}

// d is kept as given, not rescaled with the normal: (0, 2, 0) with d -4 is the plane y = 4.
Plane::Plane(Vector3 inNormal, float d) : m_Normal(Vector3::Normalize(inNormal)), m_Distance(d)
{
}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : m_Normal(Vector3::Normalize(Vector3::Cross(b - a, c - a)))
{
    m_Distance = -Vector3::Dot(m_Normal, a);
}

bool Plane::Raycast(Ray ray, float& enter) const
{
    float v = Vector3::Dot(ray.get_direction(), m_Normal);
    if (Mathf::Approximately(v, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    // Solves for the distance along the ray: origin (0, 5, 0), direction (0, -1, 0) and plane y =
    // 0 give -5 / -1 = 5.
    enter = (-Vector3::Dot(ray.get_origin(), m_Normal) - m_Distance) / v;
    return enter > 0.0f;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Ray, "OrrinEngine", "Ray", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::Ray::m_Origin>("m_Origin", ScriptRuntime::kFieldPrivate);
    builder.Field<&OrrinEngine::Ray::m_Direction>("m_Direction", ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Plane, "OrrinEngine", "Plane", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::Plane::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&OrrinEngine::Plane::m_Distance>("m_Distance", ScriptRuntime::kFieldPrivate);
}
