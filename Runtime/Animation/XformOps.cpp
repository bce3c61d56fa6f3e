/*
 * Builds the vector, quaternion and transform steps from the small inline lane operations of the
 * header. Square roots and divisions are guarded, so that zero lengths and zero scales give finite
 * results, and quaternion results of blending, weighting and yaw extraction end in QuatNormalize.
 */
#include "Runtime/Animation/XformOps.h"

#include <cfloat>
#include <cmath>

namespace kinemo
{
namespace
{
float XformReciprocal(float v)
{
    // A zero scale divides to infinity, which the clamp turns into FLT_MAX with the zero's sign.
    const float r = 1.0f / v;
    return r > FLT_MAX ? FLT_MAX : (r < -FLT_MAX ? -FLT_MAX : r);
}
} // namespace

float Length4(const float4& v)
{
    const float squared = Dot4(v, v);
    return squared > 0 ? std::sqrt(squared) : 0.0f;
}

float4 Normalize4(const float4& v)
{
    const float length = Length4(v);
    return length > 0 ? Scale4(v, 1.0f / length) : v;
}

float4 AxisAngleQuat(int axis, float angle)
{
    float4 q{0, 0, 0, std::cos(angle * 0.5f)};
    (&q.x)[axis] = std::sin(angle * 0.5f);
    return q;
}

float4 ShortestArc(const float4& a, const float4& b)
{
    const float product = Dot4(a, a) * Dot4(b, b);
    const float root = product > 0 ? std::sqrt(product) : 0.0f;
    const float4 axis = Cross3(a, b);
    return {axis.x, axis.y, axis.z, Dot4(a, b) + root};
}

float QuatAngle(const float4& q)
{
    // The result is negative where w is: the same rotation with all signs flipped gives the
    // opposite angle's sign.
    const float v = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (q.w == 0)
        return v > 0 ? 3.14159265f : 0.0f;
    return 2.0f * std::atan(v / q.w);
}

xform WeightXform(const xform& x, float w)
{
    xform out;
    out.t = Scale4(x.t, w);
    // Scaling x, y and z scales the tangent of the half angle, not the angle: 90 degrees at weight
    // 0.5 gives 2·atan(0.5), about 53 degrees.
    out.q = QuatNormalize({w * x.q.x, w * x.q.y, w * x.q.z, x.q.w});
    out.s = {1, 1, 1, 1};
    return out;
}

xform BlendXform(const xform& a, const xform& b, float w)
{
    xform out;
    out.t = Lerp4(a.t, b.t, w);
    out.s = Lerp4(a.s, b.s, w);
    const float4 q = std::signbit(Dot4(a.q, b.q)) ? Scale4(b.q, -1.0f) : b.q;
    out.q = QuatNormalize(Lerp4(a.q, q, w));
    return out;
}

xform InverseXform(const xform& x)
{
    xform out;
    out.s = {XformReciprocal(x.s.x), XformReciprocal(x.s.y), XformReciprocal(x.s.z),
             XformReciprocal(x.s.w)};
    out.q = QuatConjugate(x.q);
    // Needs out.s and out.q already inverted.
    out.t = Mul4(out.s, QuatRotate(out.q, Scale4(x.t, -1.0f)));
    return out;
}

xform RelativeXform(const xform& m, const xform& r)
{
    const float4 inverse = QuatConjugate(m.q);
    xform out;
    out.t = QuatRotate(inverse, Sub4(r.t, m.t));
    out.q = QuatNormalize(QuatMul(inverse, r.q));
    out.s = {1, 1, 1, 1};
    return out;
}

float4 YawRotation(const float4& q)
{
    const float4 u = QuatRotate(q, {0, 1, 0, 0});
    const float length = Length4({u.x, u.y, u.z, 0});
    // The unnormalised arc from the tilted up vector u back to +Y; applied after q, it leaves a
    // turn about Y alone.
    const float4 f{-u.z, 0, u.x, u.y + length};
    const float4 r = QuatMul(f, q);
    return QuatNormalize({0, r.y, 0, r.w});
}

xform MirrorXform(const xform& x)
{
    xform out = x;
    out.t.x = -x.t.x;
    out.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
    return out;
}

} // namespace kinemo
