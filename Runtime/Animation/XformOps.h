#pragma once

#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/SkeletonPoseOps.h"

// Four-lane vector and transform arithmetic of the humanoid and root-motion steps. Quaternions are (x, y, z, w)
// Hamilton products; a quaternion of zero length normalises to the identity, never to not-a-number.
namespace kinemo
{

inline float4 Add4(const float4& a, const float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline float4 Sub4(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline float4 Mul4(const float4& a, const float4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
inline float4 Scale4(const float4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline float Dot4(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The cross product of the first three lanes; the fourth is 0.
inline float4 Cross3(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0};
}
// Four-lane length, 0 for a zero vector.
float Length4(const float4& v);
// Four-lane normalisation; a zero vector stays zero.
float4 Normalize4(const float4& v);
// a + (b - a) × t, lane by lane.
inline float4 Lerp4(const float4& a, const float4& b, float t) { return Add4(a, Scale4(Sub4(b, a), t)); }

// The rotation about one axis by the angle (radians).
float4 AxisAngleQuat(int axis, float angle);
// The shortest rotation taking a onto b, unnormalised: (a × b, a·b + |a||b|), 0 where the root's product is 0.
float4 ShortestArc(const float4& a, const float4& b);
// 2·atan(|v| / w): the angle a rotation turns by (π for w = 0).
float QuatAngle(const float4& q);

// Toward the identity by the weight: t × w, rotation axis lanes × w (w kept), unit scale.
xform WeightXform(const xform& x, float w);
// t and s linearly, q by the shortest path (b's sign flipped when the dot product's sign bit is set).
xform BlendXform(const xform& a, const xform& b, float w);
// The inverse transform; reciprocals of the scale clamped to ±FLT_MAX.
xform InverseXform(const xform& x);
// R seen from the frame of M, without scale.
xform RelativeXform(const xform& m, const xform& r);
// The rotation about +Y contained in q (x and z exactly 0).
float4 YawRotation(const float4& q);
// Reflection across x = 0: t.x negated, q becomes (x, -y, -z, w).
xform MirrorXform(const xform& x);

} // namespace kinemo
