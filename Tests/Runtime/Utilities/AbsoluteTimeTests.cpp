#include "Runtime/Utilities/AbsoluteTime.h"

#include <gtest/gtest.h>

#include <limits>

// Conversions with chosen time bases, including tick counts whose product with the numerator passes 64 bits.
TEST(AbsoluteTimeTest, ConvertsWithTheTimeBase)
{
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    struct Case
    {
        uint64_t ticks;
        AbsoluteTimeBase base;
        uint64_t nanoseconds;
    } cases[] = {
        {0, {125, 3}, 0},
        {24000000, {125, 3}, 1000000000},
        {3ull << 60, {125, 3}, kMax},              // beyond 64 bits: saturates
        {300000000000000000ull, {1, 3}, 100000000000000000ull},
        {1ull << 62, {125, 128}, (1ull << 62) / 128 * 125}, // the product needs 69 bits
        {7, {1, 0}, 7},                              // a zero denominator counts as 1
        {kMax, {1, 1}, kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteTimeToNanoseconds(c.ticks, c.base), c.nanoseconds) << c.ticks;
}

// The platform's absolute clock counts nanoseconds, so its own conversion is the identity.
TEST(AbsoluteTimeTest, PlatformTimeBaseIsNanoseconds)
{
    const AbsoluteTimeBase base = GetAbsoluteTimeBase();
    EXPECT_EQ(base.numerator, 1u);
    EXPECT_EQ(base.denominator, 1u);
    EXPECT_EQ(AbsoluteTimeToNanoseconds(123456789), 123456789u);
}
