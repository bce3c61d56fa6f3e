/*
 * Declares the two-component vector of the script API, with the short arithmetic inline and the
 * longer methods left to the source file. The struct converts implicitly to and from Vector3, so
 * either type can be passed where the other is expected. Arithmetic returns new values, while
 * Normalize, Set and set_Item change the vector in place.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector3.h"

// Two floats x, y laid out like the engine's Vector2f.

namespace OrrinEngine
{

struct Vector2
{
    // Length at or below which Normalize gives the zero vector; operator== has its own bound.
    static constexpr float kEpsilon = 1E-05f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}
    // The implicit conversions: from a Vector3 dropping z, to a Vector3 with z 0.
    constexpr Vector2(Vector3 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return Vector3(x, y, 0.0f); }

    // Indices 0 and 1; others raise IndexOutOfRangeException "Invalid Vector2 index!".
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    void Set(float newX, float newY) { x = newX; y = newY; }

    static Vector2 Lerp(Vector2 from, Vector2 to, float t);
    static Vector2 Scale(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }
    void Normalize();
    float get_magnitude() const;
    // Needs no square root, so it is the cheaper choice for comparing lengths: (3, 4) gives 25
    // against a magnitude of 5.
    float get_sqrMagnitude() const { return x * x + y * y; }
    static float Dot(Vector2 lhs, Vector2 rhs) { return lhs.x * rhs.x + lhs.y * rhs.y; }
    static float Distance(Vector2 a, Vector2 b);
    static float SqrMagnitude(Vector2 a) { return a.x * a.x + a.y * a.y; }

    static constexpr Vector2 get_zero() { return Vector2(0.0f, 0.0f); }
    static constexpr Vector2 get_one() { return Vector2(1.0f, 1.0f); }
    static constexpr Vector2 get_up() { return Vector2(0.0f, 1.0f); }

    System::String* ToString() const;
    System::String* ToString(System::String* format) const;
    bool Equals(System::Object* other) const;
    bool Equals(const Vector2& other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(Vector2);

inline Vector2 operator+(Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); }
inline Vector2 operator-(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y); }
inline Vector2 operator-(Vector2 a) { return Vector2(-a.x, -a.y); }
inline Vector2 operator*(Vector2 a, float d) { return Vector2(a.x * d, a.y * d); }
inline Vector2 operator*(float d, Vector2 a) { return Vector2(a.x * d, a.y * d); }
inline Vector2 operator/(Vector2 a, float d) { return Vector2(a.x / d, a.y / d); }
// Not transitive, since it allows a tolerance: a can equal b and b equal c while a and c differ.
bool operator==(Vector2 lhs, Vector2 rhs);
inline bool operator!=(Vector2 lhs, Vector2 rhs) { return !(lhs == rhs); }

}
