/*
 * Declares the box value type, which stores two vectors and derives size, min and max on each
 * read, so no setter has to keep a cached copy in step.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector3.h"

// An axis-aligned box as center and extents (half the size), laid out like the engine's AABB.

namespace OrrinEngine
{

struct Bounds
{
    Vector3 m_Center;
    Vector3 m_Extents;

    constexpr Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(size * 0.5f) {}

    Vector3 get_center() const { return m_Center; }
    // Moves the box without resizing it, as the extents stay.
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 get_extents() const { return m_Extents; }
    void set_extents(Vector3 value) { m_Extents = value; }
    Vector3 get_size() const { return m_Extents + m_Extents; }
    // Resizes about the center, so opposite faces move by the same amount.
    void set_size(Vector3 value) { m_Extents = value * 0.5f; }
    Vector3 get_min() const { return m_Center - m_Extents; }
    Vector3 get_max() const { return m_Center + m_Extents; }
    // The opposite corner stays put, so both fields change: on an axis running from 0 to 4, a new
    // min of 2 gives center 3 and extent 1.
    void set_min(Vector3 value) { SetMinMax(value, get_max()); }
    void set_max(Vector3 value) { SetMinMax(get_min(), value); }
    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds);
    void Expand(float amount);
    void Expand(Vector3 amount);
    // Touching boxes intersect.
    bool Intersects(const Bounds& bounds) const;

    // Engine calls: faces count as inside; 0 inside; the slab test, distance negative from inside.
    bool Contains(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    bool IntersectRay(Ray ray) const;
    bool IntersectRay(Ray ray, float& distance) const;

    System::String* ToString() const;
    System::String* ToString(System::String* format) const;
    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(Bounds);

bool operator==(const Bounds& lhs, const Bounds& rhs);
// Defined as the negation of == so that the two can never disagree.
inline bool operator!=(const Bounds& lhs, const Bounds& rhs) { return !(lhs == rhs); }

}
