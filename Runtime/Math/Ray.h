#pragma once

#include "Runtime/Math/Vector3.h"

// A ray as origin followed by direction.
struct Ray
{
    Vector3f origin;
    Vector3f direction;

    Ray() = default;
    constexpr Ray(const Vector3f& o, const Vector3f& d) : origin(o), direction(d) {}
    Vector3f GetPoint(float t) const { return origin + direction * t; }
};

static_assert(sizeof(Ray) == 24);
