#include "Runtime/Utilities/GUID.h"

#include <gtest/gtest.h>

#include <set>

// Each word is written from its least significant nibble, so the text is not the usual hex of the words.
TEST(GUIDTest, ToStringWritesLowNibbleFirst)
{
    GUID guid;
    guid.data[0] = 1;
    guid.data[3] = 0xFFFFFFFFu;
    EXPECT_EQ(GUIDToString(guid), "1" + std::string(23, '0') + std::string(8, 'f'));
    guid = GUID();
    guid.data[1] = 0x12345678u;
    EXPECT_EQ(GUIDToString(guid), "00000000876543210000000000000000");
}

// New identifiers are random version-4 UUIDs and do not repeat (they name temporary folders).
TEST(GUIDTest, CreateGivesDistinctVersion4Identifiers)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const GUID guid = CreateGUID();
        // Byte 6 holds the version, byte 8 the variant; in memory order they sit in words 1 and 2.
        EXPECT_EQ((guid.data[1] >> 20) & 0xF, 4u);
        EXPECT_EQ((guid.data[2] >> 6) & 0x3, 2u);
        seen.insert(GUIDToString(guid));
    }
    EXPECT_EQ(seen.size(), 1000u);
}
