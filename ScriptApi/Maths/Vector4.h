#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

// Four floats x, y, z, w laid out like the engine's Vector4f.

namespace OrrinEngine
{

struct Vector4
{
    static constexpr float kEpsilon = 1E-05f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr Vector4(float inX, float inY) : x(inX), y(inY) {}
    // The implicit conversions: from a Vector3 (w 0) or a Vector2 (z and w 0), to a Vector3 dropping w.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return Vector3(x, y, z); }

    // Indices 0 to 3; others raise IndexOutOfRangeException "Invalid Vector4 index!".
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float SqrMagnitude(Vector4 a) { return Dot(a, a); }
    float get_sqrMagnitude() const { return Dot(*this, *this); }
    static constexpr Vector4 get_zero() { return Vector4(0.0f, 0.0f, 0.0f, 0.0f); }
    static constexpr Vector4 get_one() { return Vector4(1.0f, 1.0f, 1.0f, 1.0f); }

    System::String* ToString() const;
    bool Equals(System::Object* other) const;
    bool Equals(const Vector4& other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(Vector4);

inline Vector4 operator-(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Vector4 operator*(Vector4 a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
inline Vector4 operator*(float d, Vector4 a) { return a * d; }
inline Vector4 operator/(Vector4 a, float d) { return Vector4(a.x / d, a.y / d, a.z / d, a.w / d); }
bool operator==(Vector4 lhs, Vector4 rhs);
inline bool operator!=(Vector4 lhs, Vector4 rhs) { return !(lhs == rhs); }

}
