/*
 * Checks that a checksum table survives formatting and parsing, and that each malformed list
 * yields the exact message naming its line.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Serialize/DataChecksums.h"

namespace
{
// The list is read as the builder writes it: a name may hold spaces, and anything else is refused with its line.
TEST(DataChecksumsTest, ParsesTheBuildersListAndRefusesAnythingElse)
{
    DataChecksumTable table;
    // The spaces in this name show that it runs to the line end; the second entry's checksum needs
    // its leading zeros.
    table.Set("orrin default resources", {1411617, 0xc3b6a84bu});
    table.Set("Resources/orrin_builtin_extra", {64, 0x0000000fu});
    DataChecksumTable read;
    ASSERT_EQ(read.Parse(table.Format()), "");
    EXPECT_EQ(read.GetFiles(), table.GetFiles());

    const struct
    {
        const char* text;
        const char* problem;
    } bad[] = {
        {"0000000f 64 mainData", "line 1 has no line end"},
        {"# list\n0000000f 64\n", "line 2 is not 'crc length name'"},
        {"0000000F 64 mainData\n", "line 1 is not 'crc length name'"},
        {"000000f 64 mainData\n", "line 1 is not 'crc length name'"},
        {"0000000f -64 mainData\n", "line 1 is not 'crc length name'"},
        {"0000000f 64 mainData\n0000000e 63 mainData\n", "line 2 names 'mainData' a second time"},
        {"0000000f 64 main\tData\n", "line 1 names a file with a control character"},
    };
    for (const auto& [text, problem] : bad)
        EXPECT_EQ(read.Parse(text), problem) << text;
}
} // namespace
