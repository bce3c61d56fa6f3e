/*
 * Produces the script random numbers from one shared state, g_State. Integers, floats, points and
 * rotations all advance it through NextScriptRandom, so a seed repeats a sequence only while the
 * number and order of draws stay the same.
 */
#include "Runtime/ScriptBindings/ScriptRandom.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace
{
RandomState MakeSeeded(uint32_t seed)
{
    RandomState s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

// Built from its bits to get the exact float: the largest 23-bit value, 8388607, times it rounds
// to 1.
float RandomMultiplier()
{
    const uint32_t bits = 0x34000001u;
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

RandomState g_State = MakeSeeded(uint32_t(std::time(nullptr)));
}

RandomState& GetScriptRandomState()
{
    return g_State;
}

void SeedScriptRandom(uint32_t seed)
{
    g_State = MakeSeeded(seed);
}

uint32_t NextScriptRandom()
{
    RandomState& s = g_State;
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float NextScriptRandomValue()
{
    static const float kMultiplier = RandomMultiplier();
    return float(NextScriptRandom() & 0x007FFFFFu) * kMultiplier;
}

float ScriptRandomRange(float min, float max)
{
    // The weight falls on min, so a draw of 0 gives max: for 10 to 20, a draw of 0.25 gives 17.5.
    float u = NextScriptRandomValue();
    return min * u + max * (1.0f - u);
}

int32_t ScriptRandomRangeInt(int32_t min, int32_t max)
{
    // Unsigned arithmetic holds spans too wide for int32_t, such as -2000000000 to 2000000000.
    if (min < max)
        return int32_t(uint32_t(min) + NextScriptRandom() % (uint32_t(max) - uint32_t(min)));
    // Counts down from min: 5 to 2 gives 5, 4 or 3.
    if (min > max)
        return int32_t(uint32_t(min) - NextScriptRandom() % (uint32_t(min) - uint32_t(max)));
    return min;
}

Vector3f ScriptRandomInsideUnitSphere()
{
    float z = 1.0f - 2.0f * NextScriptRandomValue();
    float angle = (1.0f - NextScriptRandomValue()) * 6.2831855f;
    // The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5.
    float radius = std::pow(NextScriptRandomValue(), 0.33333334f);
    float r = std::sqrt(1.0f - z * z);
    return Vector3f(radius * r * std::cos(angle), radius * r * std::sin(angle), radius * z);
}

Vector2f ScriptRandomInsideUnitCircle()
{
    float angle = (1.0f - NextScriptRandomValue()) * 6.2831855f;
    // The square root does the same for area.
    float radius = std::sqrt(1.0f - NextScriptRandomValue());
    return Vector2f(std::cos(angle) * radius, std::sin(angle) * radius);
}

Quaternionf ScriptRandomRotation()
{
    Quaternionf q;
    q.x = 1.0f - 2.0f * NextScriptRandomValue();
    q.y = 1.0f - 2.0f * NextScriptRandomValue();
    q.z = 1.0f - 2.0f * NextScriptRandomValue();
    q.w = 1.0f - 2.0f * NextScriptRandomValue();
    float length = Magnitude(q);
    if (length < 0.00001f)
        return Quaternionf::identity();
    q = q / length;
    // q and -q are the same rotation, so the sign can be chosen freely.
    if (q.w < 0.0f)
        q = -q;
    return q;
}
