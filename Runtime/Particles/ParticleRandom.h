#pragma once

#include <cstdint>

#include "Runtime/Utilities/XorshiftRandom.h"

// Particles draw every random value from XorshiftRandom: a particle's values come from generators seeded with its
// stored seed plus a constant of the property, so they stay the same for its whole life.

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
