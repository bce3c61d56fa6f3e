#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector4.h"

// Colours: four floats r, g, b, a (not clamped) and four bytes packed in one word with r lowest, laid out like
// the engine's ColorRGBAf and ColorRGBA32.

namespace OrrinEngine
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}
    constexpr Color(float inR, float inG, float inB) : r(inR), g(inG), b(inB), a(1.0f) {}

    // Indices 0 to 3; others raise IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    static Color Lerp(Color a, Color b, float t);

    static constexpr Color get_white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color get_black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color get_red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color get_green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color get_blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color get_cyan() { return Color(0.0f, 1.0f, 1.0f, 1.0f); }
    // The warm yellow (1, 235/255, 4/255), not (1, 1, 0).
    static constexpr Color get_yellow() { return Color(1.0f, 0.92156863f, 0.015686275f, 1.0f); }
    static constexpr Color get_gray() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color get_grey() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }

    constexpr operator Vector4() const { return Vector4(r, g, b, a); }

    // "RGBA(r, g, b, a)" with three decimals.
    System::String* ToString() const;
    bool Equals(System::Object* other) const;
    bool Equals(const Color& other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(Color);

inline Color operator*(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
inline Color operator*(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a * f); }
inline Color operator*(float f, Color c) { return c * f; }
// The approximate Vector4 rule over the four channels. There is no ==.
inline bool operator!=(Color lhs, Color rhs) { return Vector4(lhs) != Vector4(rhs); }

struct Color32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    // Each channel truncated: 0 below 0 or NaN, 255 above 1, else the integer part of c * 255.
    Color32(Color c);
    operator Color() const;

    // "RGBA(r, g, b, a)" in decimal.
    System::String* ToString() const;
};

SCRIPT_STRUCT(Color32);

}
