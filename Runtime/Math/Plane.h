#pragma once

#include "Runtime/Math/Vector3.h"

// A plane as normal and distance (4 floats); a point p is in front when Dot(normal, p) + distance >= 0.
struct Plane
{
    Vector3f normal;
    float distance;

    Plane() = default;
    constexpr Plane(const Vector3f& n, float d) : normal(n), distance(d) {}
    constexpr Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
    bool GetSide(const Vector3f& p) const { return GetDistanceToPoint(p) >= 0.0f; }

    // inNormal must be unit length.
    void SetNormalAndPosition(const Vector3f& inNormal, const Vector3f& point)
    {
        normal = inNormal;
        distance = -Dot(inNormal, point);
    }

    // Divides normal and distance by the normal's length.
    void NormalizePlane()
    {
        float inv = 1.0f / Magnitude(normal);
        normal *= inv;
        distance *= inv;
    }
};

static_assert(sizeof(Plane) == 16);
