/*
 * Provides a two-component float vector with per-component arithmetic, dot product, length and
 * interpolation, all inline and without checks on their input.
 */
#pragma once

#include <cmath>

// Two floats x, y; default construction leaves them unset, like a float.
struct Vector2f
{
    float x, y;

    Vector2f() = default;
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    // Reaches y by stepping from the address of x, so the two members must stay adjacent and in
    // this order; i must be 0 or 1.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector2f& operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
    Vector2f& operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
    Vector2f& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2f& operator/=(float s) { x /= s; y /= s; return *this; }

    // Exact comparison without tolerance: 0 equals -0, and a vector holding a NaN differs even
    // from itself.
    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }
};

inline Vector2f operator+(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x + b.x, a.y + b.y); }
inline Vector2f operator-(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
inline Vector2f operator-(const Vector2f& a) { return Vector2f(-a.x, -a.y); }
inline Vector2f operator*(const Vector2f& a, float s) { return Vector2f(a.x * s, a.y * s); }
inline Vector2f operator*(float s, const Vector2f& a) { return Vector2f(a.x * s, a.y * s); }
inline Vector2f operator/(const Vector2f& a, float s) { return Vector2f(a.x / s, a.y / s); }

inline float Dot(const Vector2f& a, const Vector2f& b) { return a.x * b.x + a.y * b.y; }
inline float SqrMagnitude(const Vector2f& a) { return Dot(a, a); }
inline float Magnitude(const Vector2f& a) { return std::sqrt(SqrMagnitude(a)); }
inline Vector2f Scale(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x * b.x, a.y * b.y); }
// t is not clamped, so 2 gives the point as far beyond b as b is from a. Rounding in b - a can
// keep t = 1 from landing exactly on b.
inline Vector2f Lerp(const Vector2f& a, const Vector2f& b, float t) { return a + (b - a) * t; }

static_assert(sizeof(Vector2f) == 8);
