#pragma once

#include <cstdint>
#include <cstring>

// Shared pieces of the value types: the float hash, the approximate-equality bound and boxed comparisons.

namespace OrrinEngine
{

// The float's bit pattern taken as a signed int.
inline int32_t FloatHash(float f)
{
    int32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

// The single-precision step just below 1E-10: two values compare equal when their squared difference is below it.
inline constexpr float kApproximateSqrBound = 9.99999944E-11f;

// The runtime's float equality of Equals: NaN equals NaN, +0 equals -0.
inline bool FloatEquals(float a, float b)
{
    return a == b || (a != a && b != b);
}

}
