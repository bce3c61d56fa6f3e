#pragma once

#include <cstdint>
#include <cstring>

// The xorshift128 generator of the particles and the terrain's detail scatter. Seeded with a small number, it gives
// the same values on every run and platform; the default state is that of Seed(0).
struct XorshiftRandom
{
    uint32_t x = 0;
    uint32_t y = 1;
    uint32_t z = 0x6C078966u;
    uint32_t w = 0x714ACB3Fu;

    XorshiftRandom() = default;
    explicit XorshiftRandom(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // [0, 1], both ends included.
    static float ToFloat(uint32_t value) { return float(value & 0x7FFFFFu) * InverseMantissa(); }
    static uint8_t ToByte(uint32_t value) { return uint8_t((value >> 15) & 0xFFu); }
    float NextFloat() { return ToFloat(Next()); }
    uint8_t NextByte() { return ToByte(Next()); }
    // a weighted by u, b by the rest.
    float Range(float a, float b) { const float u = NextFloat(); return a * u + b * (1.0f - u); }

private:
    // 1 / 8388607 as the float whose bits are 0x34000001.
    static float InverseMantissa()
    {
        const uint32_t bits = 0x34000001u;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};
