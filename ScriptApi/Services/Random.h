#pragma once

#include <cstdint>

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

// The process's one random generator (xorshift128), main thread only.

namespace OrrinEngine
{

class Random
{
public:
    static void set_seed(int32_t value);
    // One draw in [0, 1].
    static float get_value();
    // min * u + max * (1 - u) for one draw u: max when u is 0.
    static float Range(float min, float max);
    // [min, max) or (max, min]; min when they are equal, without a draw.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max);
    static Vector3 get_insideUnitSphere();
    static Vector2 get_insideUnitCircle();
    static void GetRandomUnitCircle(Vector2& output);
    // A unit rotation with w not negative.
    static Quaternion get_rotation();
};

}
