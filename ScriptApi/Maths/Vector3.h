#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// Three floats x, y, z laid out like the engine's Vector3f; the script API's position and direction type.

namespace OrrinEngine
{

struct Vector3
{
    static constexpr float kEpsilon = 1E-05f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0.0f) {}

    // Indices 0 to 2; others raise IndexOutOfRangeException "Invalid Vector3 index!".
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    static Vector3 Lerp(Vector3 from, Vector3 to, float t);
    static Vector3 Slerp(Vector3 from, Vector3 to, float t);
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    static Vector3 Scale(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    void Scale(Vector3 scale) { x *= scale.x; y *= scale.y; z *= scale.z; }
    static Vector3 Cross(Vector3 lhs, Vector3 rhs)
    {
        return Vector3(lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x);
    }
    static float Dot(Vector3 lhs, Vector3 rhs) { return lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z; }
    // Zero when the length is at most 1E-05, else each component divided by the length.
    static Vector3 Normalize(Vector3 value)
    {
        float m = Magnitude(value);
        return m > kEpsilon ? Vector3(value.x / m, value.y / m, value.z / m) : Vector3(0.0f, 0.0f, 0.0f);
    }
    void Normalize() { *this = Normalize(*this); }
    Vector3 get_normalized() const { return Normalize(*this); }
    // What std::sqrt(float) calls: most script units reach this header and need nothing else of <cmath>.
    static float Magnitude(Vector3 a) { return __builtin_sqrtf(a.x * a.x + a.y * a.y + a.z * a.z); }
    float get_magnitude() const { return Magnitude(*this); }
    static float SqrMagnitude(Vector3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
    float get_sqrMagnitude() const { return SqrMagnitude(*this); }
    static float Distance(Vector3 a, Vector3 b) { return Magnitude(Vector3(a.x - b.x, a.y - b.y, a.z - b.z)); }
    // Degrees between the directions; 90 with a zero vector.
    static float Angle(Vector3 from, Vector3 to);
    static Vector3 Min(Vector3 lhs, Vector3 rhs);
    static Vector3 Max(Vector3 lhs, Vector3 rhs);

    static constexpr Vector3 get_zero() { return Vector3(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3 get_one() { return Vector3(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3 get_forward() { return Vector3(0.0f, 0.0f, 1.0f); }
    static constexpr Vector3 get_back() { return Vector3(0.0f, 0.0f, -1.0f); }
    static constexpr Vector3 get_up() { return Vector3(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3 get_down() { return Vector3(0.0f, -1.0f, 0.0f); }
    static constexpr Vector3 get_left() { return Vector3(-1.0f, 0.0f, 0.0f); }
    static constexpr Vector3 get_right() { return Vector3(1.0f, 0.0f, 0.0f); }

    // "(x, y, z)" with one decimal; with a format, each component in that format.
    System::String* ToString() const;
    System::String* ToString(System::String* format) const;
    // Exact: false for anything but a Vector3; NaN equals NaN.
    bool Equals(System::Object* other) const;
    bool Equals(const Vector3& other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(Vector3);

inline Vector3 operator+(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3 operator-(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3 operator-(Vector3 a) { return Vector3(-a.x, -a.y, -a.z); }
inline Vector3 operator*(Vector3 a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
inline Vector3 operator*(float d, Vector3 a) { return Vector3(a.x * d, a.y * d, a.z * d); }
inline Vector3 operator/(Vector3 a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
// Approximate: the squared distance below 9.99999944E-11.
inline bool operator==(Vector3 lhs, Vector3 rhs)
{
    return Vector3::SqrMagnitude(lhs - rhs) < 9.99999944E-11f;
}
inline bool operator!=(Vector3 lhs, Vector3 rhs) { return !(lhs == rhs); }

}
