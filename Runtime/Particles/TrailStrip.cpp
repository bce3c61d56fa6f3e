/*
 * Turns a trail's points into the vertices of one strip in camera space. BuildTrailStrip walks
 * from head to tail, places two vertices across the path at each point and colours both through
 * TrailRampColor, which blends in integers. It writes 2 × count vertices, so the caller's array
 * must hold that many.
 */
#include "Runtime/Particles/TrailStrip.h"

#include <cmath>

namespace
{
uint8_t BlendChannel(uint8_t a, uint8_t b, int32_t f)
{
    // Floor, not truncation: a falling channel must reach its target's side of the step.
    const int32_t step = (int32_t(b) - int32_t(a)) * f;
    // From 255 to 0 with f = 255, step is -65025 and floored is -255, so the channel lands on 0;
    // truncation would leave 1.
    const int32_t floored = step >= 0 ? step / 256 : -((-step + 255) / 256);
    return uint8_t(int32_t(a) + floored);
}
} // namespace

ColorRGBA32 TrailRampColor(const ColorRGBA32* colors, float t)
{
    // The factor is 2^18 - 1, so t = 1 gives index 3 and f = 255, and colors[index + 1] stays
    // within the five.
    const int32_t k = int32_t(t * 262143.0f);
    const int32_t index = k >> 16;
    const int32_t f = (k >> 8) & 0xFF;
    const ColorRGBA32& a = colors[index];
    const ColorRGBA32& b = colors[index + 1];
    return ColorRGBA32(BlendChannel(a.r, b.r, f), BlendChannel(a.g, b.g, f), BlendChannel(a.b, b.b, f),
                       BlendChannel(a.a, b.a, f));
}

void BuildTrailStrip(const TrailStripParams& params, const Vector3f* points, uint32_t count)
{
    TrailVertex* out = params.vertices;
    Vector3f direction = Vector3f::zero;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3f q = params.transform.MultiplyPoint3(points[i]);
        if (i + 1 < count)
            direction = q - params.transform.MultiplyPoint3(points[i + 1]);
        // In camera space q is also the line of sight, so the cross product is at right angles to
        // both it and the path. The last point reuses the direction of the segment before it.
        const Vector3f across = Cross(q, direction);
        Vector3f side(across.x, across.y, 0.0f);
        const float length = std::sqrt(across.x * across.x + across.y * across.y);
        // A path running straight along the line of sight, or two equal points, gives no side;
        // both vertices then fall on the point instead of becoming NaN.
        side = length != 0.0f ? side / length : Vector3f::zero;
        const float t = float(i) / float(count - 1);
        const float h = ((1.0f - t) * params.startWidth + t * params.endWidth) * 0.5f;
        const Vector3f offset(side.x * h, side.y * h, 0.0f);
        const ColorRGBA32 color = TrailRampColor(params.colors, t);
        *out++ = TrailVertex{q - offset, color, {t, 1.0f}};
        *out++ = TrailVertex{q + offset, color, {t, 0.0f}};
        if (params.boundsMin != nullptr)
        {
            *params.boundsMin = Min(*params.boundsMin, points[i]);
            *params.boundsMax = Max(*params.boundsMax, points[i]);
        }
    }
}
