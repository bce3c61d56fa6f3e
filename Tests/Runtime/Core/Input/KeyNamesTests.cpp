#include "Runtime/Core/Input/KeyNames.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Input/KeyCodes.h"

namespace
{
class KeyNamesTest : public testing::Test
{
protected:
    void SetUp() override { InitializeKeyNames(); }
};

struct NameCase
{
    const char* name;
    int code;
};

// Lookups are exact and case-sensitive, and joystick numbers outside 1 to 11 are no key names.
TEST_F(KeyNamesTest, NamesResolveToTheirCodes)
{
    const NameCase cases[] = {
        {"space", 32},
        {"Space", 0},
        {"[5]", 261},
        {"joystick 3 button 7", 397},
        {"joystick button 3", 333},
        {"joystick 0 button 3", 0},
        {"joystick 12 button 0", 0},
        {"joystick 1 button 0", 350},
        {"joystick 11 button 19", 569},
        {"mouse 0", 323},
        {"mouse 6", 329},
        {"left ctrl", 306},
        {"left cmd", 310},
        {"f15", 296},
        {"world 95", 255},
        {"equals", 272},
        {"undo", 322},
        {"\\", 92},
        {"0", 48},
        {"", 0},
        {"%", 0},
        {"A", 0},
        {"space ", 0},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(StringToKeyCode(c.name), c.code) << '"' << c.name << '"';
}

// Codes without a name (gaps of the table, 0 and codes outside the range) give the empty string.
TEST_F(KeyNamesTest, CodesGiveTheirNames)
{
    const NameCase cases[] = {
        {"", 37},
        {"", 65},
        {"", 90},
        {"", 0},
        {"", 123},
        {"", 159},
        {"", 297},
        {"", 299},
        {"", 570},
        {"", -1},
        {"\\", 92},
        {"!", 33},
        {"z", 122},
        {"delete", 127},
        {"world 0", 160},
        {"[0]", 256},
        {"numlock", 300},
        {"mouse 2", 325},
        {"joystick button 19", 349},
        {"joystick 11 button 19", 569},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(KeyToString(c.code), c.name) << c.code;
}

// Every named code survives the trip through its name, and the table has exactly its 478 rows.
TEST_F(KeyNamesTest, EveryNameRoundTrips)
{
    int named = 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
    {
        const std::string& name = KeyToString(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(StringToKeyCode(name), code) << name;
    }
    EXPECT_EQ(named, 478);
    EXPECT_EQ(GetNamedKeyCount(), 478);
}

// After clean-up the lookups answer "no key" instead of touching freed tables, and the tables can be
// built again.
TEST_F(KeyNamesTest, CleanupAndRebuild)
{
    CleanupKeyNames();
    EXPECT_FALSE(AreKeyNamesInitialized());
    EXPECT_EQ(StringToKeyCode("space"), 0);
    EXPECT_EQ(KeyToString(32), "");
    InitializeKeyNames();
    InitializeKeyNames();
    EXPECT_EQ(StringToKeyCode("space"), 32);
    EXPECT_EQ(GetNamedKeyCount(), 478);
}
} // namespace
