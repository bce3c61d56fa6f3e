#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector3.h"

// A rotation as x, y, z, w, laid out like the engine's Quaternionf. Euler angles are in degrees and applied
// z first, then x, then y.

namespace OrrinEngine
{

struct Quaternion
{
    static constexpr float kEpsilon = 1E-06f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    // Indices 0 to 3; others raise IndexOutOfRangeException "Invalid Quaternion index!".
    float get_Item(int32_t index) const;

    static constexpr Quaternion get_identity() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3::get_up()); }
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Inverse(Quaternion rotation);
    static float Angle(Quaternion a, Quaternion b);
    Vector3 get_eulerAngles() const;
    void set_eulerAngles(Vector3 value) { *this = Internal_FromEulerRad(value * 0.017453292f); }
    static Quaternion Euler(float x, float y, float z) { return Internal_FromEulerRad(Vector3(x, y, z) * 0.017453292f); }
    static Quaternion Euler(Vector3 euler) { return Internal_FromEulerRad(euler * 0.017453292f); }

    System::String* ToString() const;
    System::String* ToString(System::String* format) const;
    bool Equals(System::Object* other) const;
    bool Equals(const Quaternion& other) const;
    int32_t GetHashCode() const;

    static Vector3 Internal_ToEulerRad(Quaternion rotation);
    static Quaternion Internal_FromEulerRad(Vector3 euler);
};

SCRIPT_STRUCT(Quaternion);

// The Hamilton product: rhs first, then lhs.
inline Quaternion operator*(Quaternion lhs, Quaternion rhs)
{
    return Quaternion(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                      lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                      lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                      lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
}

// The point rotated by the rotation matrix of q, used as it is (not normalised).
inline Vector3 operator*(Quaternion q, Vector3 p)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3((1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                   (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                   (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z);
}
// True when the dot product is at most 0.999999, so q and -q differ. There is no ==.
inline bool operator!=(Quaternion lhs, Quaternion rhs) { return Quaternion::Dot(lhs, rhs) <= 0.999999f; }

}
