#pragma once

#include "Runtime/Math/Vector3.h"

// A sphere as center and radius, 4 floats.
struct Sphere
{
    Vector3f center;
    float radius;

    Sphere() = default;
    constexpr Sphere(const Vector3f& c, float r) : center(c), radius(r) {}
};

static_assert(sizeof(Sphere) == 16);
