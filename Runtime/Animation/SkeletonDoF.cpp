/*
 * Converts between a node's local rotation and three normalized values. Going to a rotation, each
 * value is scaled by its limit to an angle, turned into a half-angle tangent and combined into a
 * quaternion, which the node's pre- and post-rotations then frame. Going back undoes these steps
 * in reverse. The axes' type picks the way the three parts combine, and nodes without axes use the
 * half tangents themselves as values.
 */
#include "Runtime/Animation/SkeletonDoF.h"

#include <cmath>

#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
constexpr float kDoFHalfPi = 1.57079637f;

float DoFSign(const float4& sgn, int lane)
{
    // The sign bit is tested rather than the value, so negative zero counts as negative.
    return std::signbit((&sgn.x)[lane]) ? -1.0f : 1.0f;
}

float LimitUnproject(float min, float max, float v)
{
    // Each side has its own limit: with min -0.8, a value of -0.5 becomes -0.4. A limit of zero
    // locks that side at 0, and a limit on the wrong side of zero passes the value through
    // unscaled.
    if (v < 0)
        return min < 0 ? -v * min : (min > 0 ? v : 0.0f);
    return max > 0 ? v * max : (max < 0 ? v : 0.0f);
}

float LimitProject(float min, float max, float a)
{
    // Mirrors LimitUnproject: with min -0.8, an angle of -0.4 becomes -0.5. The zero-limit case
    // also avoids a division by zero.
    if (a < 0)
        return min < 0 ? a / -min : (min > 0 ? a : 0.0f);
    return max > 0 ? a / max : (max < 0 ? a : 0.0f);
}

float4 LimitProject4(const Limit& limit, const float4& angles)
{
    return {LimitProject(limit.m_Min.x, limit.m_Max.x, angles.x), LimitProject(limit.m_Min.y, limit.m_Max.y, angles.y),
            LimitProject(limit.m_Min.z, limit.m_Max.z, angles.z), 0};
}

// Form A and form B couple the swings through the twist in opposite senses; other types keep them apart.
float4 HalfTangentsToQuat(uint32_t type, float hx, float hy, float hz)
{
    if (type == 1)
        return QuatNormalize({hx, hy + hx * hz, hz - hx * hy, 1});
    if (type == 2)
        return QuatNormalize({hx, hy - hx * hz, hz + hx * hy, 1});
    return QuatNormalize({hx, hy, hz, 1});
}

float DoFWDivisor(float w)
{
    // A half turn has w 0; the small divisor keeps the tangents finite, and their arctangents then
    // come out close to a quarter turn.
    return w == 0 ? 1e-6f : w;
}
} // namespace

float HalfTan(float angle)
{
    // Many lanes carry no muscle at all (a bone's axis without one): no rotation, and no division to pay for.
    if (angle == 0)
        return 0;
    // Adding and then subtracting half of pi rounds the half angle to the coarser float spacing
    // near 1.57, so dropping the pair would change results slightly.
    const float magnitude = std::fabs(angle) * 0.5f + kDoFHalfPi;
    float x = std::copysign(magnitude - kDoFHalfPi, angle);
    // The denominator nears zero at a quarter turn, so the half angle stops there and larger
    // angles act like a half turn.
    x = x < -1.57079542f ? -1.57079542f : (x > 1.57079732f ? 1.57079732f : x);
    const float x2 = x * x;
    // For an angle of 1.5708, x is 0.7854 and the result is very nearly 1, the tangent of 45
    // degrees.
    return x * (1 - 0.0957823023f * x2) / (1 - 0.429116189f * x2 + 0.00970993657f * x2 * x2);
}

const Axes* SkeletonNodeAxes(const Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node.Get()[node].m_AxesId;
    return axes < 0 ? nullptr : &skeleton.m_AxesArray[uint32_t(axes)];
}

float4 SkeletonDoFRotation(const Skeleton& skeleton, const float4& v, int32_t node)
{
    const Axes* axes = SkeletonNodeAxes(skeleton, node);
    if (axes == nullptr)
        return QuatNormalize({v.x, v.y, v.z, 1});
    float4 qa;
    // Type 3 takes the values directly as angles about z, y and x, without limits or signs.
    if (axes->m_Type == 3)
        qa = QuatMul(QuatMul(AxisAngleQuat(2, v.z), AxisAngleQuat(1, v.y)), AxisAngleQuat(0, v.x));
    else
    {
        const Limit& limit = axes->m_Limit;
        const float hx = DoFSign(axes->m_Sgn, 0) * HalfTan(LimitUnproject(limit.m_Min.x, limit.m_Max.x, v.x));
        const float hy = DoFSign(axes->m_Sgn, 1) * HalfTan(LimitUnproject(limit.m_Min.y, limit.m_Max.y, v.y));
        const float hz = DoFSign(axes->m_Sgn, 2) * HalfTan(LimitUnproject(limit.m_Min.z, limit.m_Max.z, v.z));
        qa = HalfTangentsToQuat(axes->m_Type, hx, hy, hz);
    }
    return QuatNormalize(QuatMul(QuatMul(axes->m_PreQ, qa), QuatConjugate(axes->m_PostQ)));
}

void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& local, const float4& values, int32_t node)
{
    local.m_X[uint32_t(node)].q = SkeletonDoFRotation(skeleton, values, node);
}

float4 SkeletonGetDoF(const Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    const float4& q = local.m_X[uint32_t(node)].q;
    const Axes* axes = SkeletonNodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        const float w = DoFWDivisor(q.w);
        return {q.x / w, q.y / w, q.z / w, 0};
    }
    // Strips the pre- and post-rotation, the inverse of the last step in SkeletonDoFRotation.
    const float4 qa = QuatNormalize(QuatMul(QuatMul(QuatConjugate(axes->m_PreQ), q), axes->m_PostQ));
    const float x = qa.x, y = qa.y, z = qa.z, w = qa.w;
    if (axes->m_Type == 3)
    {
        const float t = w * y - x * z;
        float4 angles{0, 0, 0, 0};
        // Near a quarter turn of y the x and z axes line up and cannot be told apart, so z is set
        // to 0 and x carries the whole remaining turn.
        if (t >= 0.499998987f)
            angles = {std::atan2(x * y - z * w, y * y + w * w - 0.5f), kDoFHalfPi, 0, 0};
        else if (t <= -0.499998987f)
            angles = {std::atan2(w * x - y * z, -(x * z + w * y)), -kDoFHalfPi, 0, 0};
        else
            angles = {std::atan2(w * x + y * z, w * w + z * z - 0.5f), float(std::asin(2.0 * double(t))),
                      std::atan2(x * y + z * w, x * x + w * w - 0.5f), 0};
        return LimitProject4(axes->m_Limit, angles);
    }
    const float divisor = DoFWDivisor(w);
    const float hx = x / divisor, a = y / divisor, b = z / divisor;
    float hy = a, hz = b;
    if (axes->m_Type == 1)
    {
        // Solves the coupling of HalfTangentsToQuat for the swings. Half tangents 1, 0.5 and 0.2
        // are stored as a 0.7 and b -0.3, and (0.7 + 0.3) / 2 gives 0.5 back.
        hy = (a - hx * b) / (1 + hx * hx);
        hz = (b + hx * a) / (1 + hx * hx);
    }
    else if (axes->m_Type == 2)
    {
        hy = (a + hx * b) / (1 + hx * hx);
        hz = (b - hx * a) / (1 + hx * hx);
    }
    const float4 angles{2 * std::atan(hx) * DoFSign(axes->m_Sgn, 0), 2 * std::atan(hy) * DoFSign(axes->m_Sgn, 1),
                        2 * std::atan(hz) * DoFSign(axes->m_Sgn, 2), 0};
    return LimitProject4(axes->m_Limit, angles);
}

float4 SkeletonAlignBoneAxis(const Skeleton& skeleton, const float4& reference, const float4& rotation, int32_t node)
{
    const Axes* axes = SkeletonNodeAxes(skeleton, node);
    if (axes == nullptr)
        return rotation;
    // The bone axis is x carried through the post-rotation and then the rotation, so both
    // directions are compared in the same space.
    const float4 u = QuatRotate(QuatNormalize(QuatMul(reference, axes->m_PostQ)), {1, 0, 0, 0});
    const float4 v = QuatRotate(QuatNormalize(QuatMul(rotation, axes->m_PostQ)), {1, 0, 0, 0});
    const float4 r = ShortestArc(v, u);
    // Opposite axes have no shortest arc (what is left of it is rounding): the rotation is kept rather than turned
    // to not-a-number or anywhere at all.
    if (!(Dot4(r, r) > 1e-10f * Dot4(u, u) * Dot4(v, v)))
        return rotation;
    // The arc is applied on the left, after the rotation, so it only swings the axis into place.
    return QuatNormalize(QuatMul(r, rotation));
}

} // namespace kinemo
