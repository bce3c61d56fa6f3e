#include "Runtime/Utilities/VersionUtilities.h"

#include <gtest/gtest.h>

// The packed layout, nibble by nibble: major tens, major units, minor, fix, kind, build hundreds/tens/units.
TEST(VersionUtilitiesTest, PacksEachField)
{
    struct Case
    {
        const char* text;
        uint32_t packed;
    } cases[] = {
        {"", 0x00000000u},
        {"2.6", 0x02608000u},
        {"12.1.4p3", 0x1214A003u},
        {"19.2.0d1", 0x19202001u},
        {"1.2.3x45", 0x01230045u},
        {"6.0.2f1234", 0x06028123u},
        {"4.3.2b", 0x04326000u},
        {"5", 0x05008000u},
        {"3.5.7R2", 0x03578002u},
        {"2.", 0x02008000u}, // a "." at the very end ends the parse
        {"4.5.", 0x04508000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringToNumber(c.text), c.packed) << c.text << " gave " << std::hex
                                                           << VersionStringToNumber(c.text);
}

// The point of the packing: unsigned order is version order.
TEST(VersionUtilitiesTest, OrderFollowsVersions)
{
    const char* ascending[] = {"3.5.7", "4.3.2d1", "4.3.2a1", "4.3.2b1", "4.3.2b2", "4.3.2f1", "4.3.2p1",
                               "4.3.3a1", "4.5", "12.0"};
    for (size_t i = 1; i < sizeof(ascending) / sizeof(ascending[0]); ++i)
        EXPECT_LT(VersionStringToNumber(ascending[i - 1]), VersionStringToNumber(ascending[i]))
            << ascending[i - 1] << " < " << ascending[i];
}
