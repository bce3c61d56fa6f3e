#pragma once

#include <cstdint>
#include <cstring>

struct ColorRGBA32;

// A colour of four floats r, g, b, a, nominally 0 to 1; values outside are kept as they are.
struct ColorRGBAf
{
    float r, g, b, a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }

    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }

    inline ColorRGBA32 ToRGBA32() const;
};

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& x, float s) { return ColorRGBAf(x.r * s, x.g * s, x.b * s, x.a * s); }
inline ColorRGBAf Lerp(const ColorRGBAf& x, const ColorRGBAf& y, float t) { return x + (y - x) * t; }

// A colour of four bytes in memory order r, g, b, a (as one little-endian word red is the lowest byte).
struct ColorRGBA32
{
    uint8_t r, g, b, a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}

    uint32_t GetUInt32() const { uint32_t v; std::memcpy(&v, this, 4); return v; }
    static ColorRGBA32 FromUInt32(uint32_t v) { ColorRGBA32 c; std::memcpy(&c, &v, 4); return c; }

    bool operator==(const ColorRGBA32& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};

// 255 above 1, else max(c, 0) * 255 + 0.5 truncated; NaN gives 0 rather than an undefined conversion.
inline uint8_t FloatToColorByte(float c)
{
    if (c > 1.0f)
        return 255;
    if (!(c > 0.0f))
        return 0;
    return (uint8_t)(c * 255.0f + 0.5f);
}

inline ColorRGBA32 ConvertToColorRGBA32(const ColorRGBAf& c)
{
    return ColorRGBA32(FloatToColorByte(c.r), FloatToColorByte(c.g), FloatToColorByte(c.b), FloatToColorByte(c.a));
}

inline ColorRGBA32 ColorRGBAf::ToRGBA32() const { return ConvertToColorRGBA32(*this); }

inline ColorRGBAf ConvertToColorRGBAf(const ColorRGBA32& c)
{
    const float k = 1.0f / 255.0f;
    return ColorRGBAf(c.r * k, c.g * k, c.b * k, c.a * k);
}

static_assert(sizeof(ColorRGBAf) == 16);
static_assert(sizeof(ColorRGBA32) == 4);
