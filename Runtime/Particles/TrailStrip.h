#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

// One strip vertex: position in camera space, colour, (u along the trail, v across it).
struct TrailVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(TrailVertex) == 24);

struct TrailStripParams
{
    TrailVertex* vertices = nullptr;
    // Grown by every point, in the points' own space.
    Vector3f* boundsMin = nullptr;
    Vector3f* boundsMax = nullptr;
    // Five colours, head (0) to tail (4).
    const ColorRGBA32* colors = nullptr;
    Matrix4x4f transform = Matrix4x4f::identity;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// The colour at t in [0, 1] of a five-colour ramp: 18 bits of t pick the pair and the blend, each channel stepping
// by floor((b - a) * f / 256), so a falling channel reaches its floor (the default ramp's tail alpha is 0).
ColorRGBA32 TrailRampColor(const ColorRGBA32* colors, float t);

// Two vertices a point for points[0] (head) to points[count - 1] (tail), count at least 2, facing the camera.
void BuildTrailStrip(const TrailStripParams& params, const Vector3f* points, uint32_t count);
