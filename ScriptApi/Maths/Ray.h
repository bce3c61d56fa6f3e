#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include "ScriptApi/Maths/Vector3.h"

// A ray (origin, unit direction) and a plane (unit normal, distance: Dot(normal, p) + distance = 0 on the
// plane), laid out like the engine's Ray and Plane.

namespace OrrinEngine
{

struct Ray
{
    Vector3 m_Origin;
    Vector3 m_Direction;

    constexpr Ray() = default;
    // The direction is normalised; one shorter than 1E-05 becomes zero.
    Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(Vector3::Normalize(direction)) {}

    Vector3 get_origin() const { return m_Origin; }
    Vector3 get_direction() const { return m_Direction; }
    Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }

    // "Origin: (x, y, z), Dir: (x, y, z)".
    System::String* ToString() const;
};

SCRIPT_STRUCT(Ray);

struct Plane
{
    Vector3 m_Normal;
    float m_Distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 inNormal, float d);
    Plane(Vector3 a, Vector3 b, Vector3 c);

    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    bool GetSide(Vector3 inPt) const { return Vector3::Dot(m_Normal, inPt) + m_Distance > 0.0f; }
    // False with enter 0 for a ray parallel to the plane; false with a negative enter for a plane behind it.
    bool Raycast(Ray ray, float& enter) const;
};

SCRIPT_STRUCT(Plane);

}
