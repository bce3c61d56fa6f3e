#pragma once

#include <cstdint>
#include <cstring>

// The xorshift128 generator behind every particle random value. A particle's values come from generators seeded
// with its stored seed plus a constant of the property, so they stay the same for its whole life.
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

// Per-particle random values: the first output(s) of a generator seeded with the particle's seed plus the
// property's constant (32-bit wrap-around).
enum ParticleRandomProperty : uint32_t
{
    kRandomStartSpeed = 0x96AA4DE3u,
    kRandomColorOverLifetime = 0x591BC05Cu,
    kRandomColorBySpeed = 0x40EB95E4u,
    kRandomForce = 0x12460F3Bu,
    kRandomVelocityLimit = 0x13371337u,
    kRandomRotation = 0x6AED452Eu,
};

inline float ParticleRandom01(uint32_t seed, uint32_t property)
{
    XorshiftRandom random(seed + property);
    return random.NextFloat();
}
// The first three outputs, for the three axes of a property.
inline void ParticleRandom3(uint32_t seed, uint32_t property, float out[3])
{
    XorshiftRandom random(seed + property);
    out[0] = random.NextFloat();
    out[1] = random.NextFloat();
    out[2] = random.NextFloat();
}

inline uint8_t ParticleRandomByte(uint32_t seed, uint32_t property)
{
    XorshiftRandom random(seed + property);
    return random.NextByte();
}

// The process-wide seed counter: 4920 on the first call, one more on each further call. Main thread only.
uint32_t NextRandomSeed();
// The counter back to where a run starts (the next seed is 4920), for runs that must repeat.
void ResetRandomSeedCounter();
