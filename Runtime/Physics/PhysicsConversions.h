#pragma once

#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// Engine and kit values of the same thing, both ways.
inline PhysicsVec3 ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

inline Vector3f FromKit(const PhysicsVec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

inline PhysicsQuat ToKit(const Quaternionf& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Quaternionf FromKit(const PhysicsQuat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// The transfer flag of fields shown in the simple editor.
inline constexpr uint32_t kPhysicsSimpleEditorField = 0x800;
// Colliders of this class take no part in a body's mass.
inline constexpr int kRaycastColliderClassID = 140;
