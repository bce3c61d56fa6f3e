#pragma once

#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// The script API's random numbers: one xorshift128 generator for the process, main thread only, seeded from
// the calendar time before any script runs.
struct RandomState
{
    uint32_t x, y, z, w;
};

RandomState& GetScriptRandomState();
// x = seed, then each word the one before times 1812433253 plus 1.
void SeedScriptRandom(uint32_t seed);
// One step; the new w.
uint32_t NextScriptRandom();
// The low 23 bits of one step times the float just above 2^-23, so both 0 and 1 can occur.
float NextScriptRandomValue();
// One draw u: min * u + max * (1 - u).
float ScriptRandomRange(float min, float max);
// [min, max) or (max, min]; equal bounds draw nothing.
int32_t ScriptRandomRangeInt(int32_t min, int32_t max);
Vector3f ScriptRandomInsideUnitSphere();
Vector2f ScriptRandomInsideUnitCircle();
// A unit rotation with w not negative.
Quaternionf ScriptRandomRotation();
