/*
 * Checks random identifiers for their fixed bits and uniqueness, and the text form against a known
 * byte pattern.
 */
#include "Platform/System/PlatformUuid.h"

#include <gtest/gtest.h>

#include <set>

// Identifiers carry the version-4 and RFC variant bits, and do not repeat.
TEST(PlatformUuidTest, RandomVersion4Identifiers)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        uint8_t uuid[kPlatformUuidSize];
        ASSERT_TRUE(PlatformCreateUuid(uuid));
        EXPECT_EQ(uuid[6] >> 4, 4);
        EXPECT_EQ(uuid[8] >> 6, 2);
        seen.insert(PlatformUuidToCanonicalString(uuid));
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(PlatformUuidTest, CanonicalForm)
{
    uint8_t uuid[kPlatformUuidSize];
    // 17 is 0x11, so byte i shows its index as both hex digits (10 gives 170, 0xaa) and a
    // misplaced byte stands out.
    for (int i = 0; i < kPlatformUuidSize; ++i)
        uuid[i] = static_cast<uint8_t>(i * 17);
    EXPECT_EQ(PlatformUuidToCanonicalString(uuid), "00112233-4455-6677-8899-aabbccddeeff");
}
