#include "Platform/Host/SystemFontTable.h"

#include <gtest/gtest.h>

namespace
{
// The edition of each system version, numerically: 5.1.1 the first, every version from 8.2 the last.
TEST(SystemFontTableTest, EditionFollowsTheSystemVersion)
{
    const std::pair<const char*, int> cases[] = {{"5.1.1", 1}, {"6.0", 2}, {"6.1.3", 2}, {"7.1", 3}, {"8.0.2", 4},
                                                 {"8.1", 5},   {"8.1.2", 5}, {"8.2", 6}, {"9.0", 6}, {"10.3", 6}};
    for (const auto& [version, edition] : cases)
        EXPECT_EQ(SystemFontEdition(version), edition) << version;
}

// Lookups by key and face index on several system versions. Unanswered lookups leave every output as it was;
// a listed key with an unlisted face writes only the count and found = false.
TEST(SystemFontTableTest, Lookups)
{
    struct Case
    {
        const char* version;
        const char* key;
        int32_t face;
        bool answered;
        bool found;
        int32_t faceCount;
        const char* family;
        const char* style;
        int32_t styleFlags;
        int32_t faceFlags;
    } cases[] = {
        {"8.2", "ArialBold", 0, true, true, 1, "Arial", "Bold", 2, 0x859},
        {"5.1.1", "ArialBold", 0, true, true, 1, "Arial", "Bold", 2, 0x859},
        {"7.1", "_H_HelveticaNeue", 12, true, false, 12, "untouched", "untouched", -1, -1},
        {"8.1.2", "_H_HelveticaNeue", 12, true, true, 13, ".Helvetica Neue Interface", "Bold Italic", 3, 0x859},
        {"8.2", "HelveticaNeue", 4, true, true, 13, ".Helvetica NeueUI", "Regular", 0, 0x859},
        {"8.2", "_H_Helvetica", 0, false, false, -1, "untouched", "untouched", -1, -1},
        {"8.1", "HelveticaNeue", 0, false, false, -1, "untouched", "untouched", -1, -1},
        {"8.2", "arialbold", 0, false, false, -1, "untouched", "untouched", -1, -1},
        {"8.2", "ArialBold.ttf", 0, false, false, -1, "untouched", "untouched", -1, -1},
        {"8.2", "AppleColorEmoji@2x", 0, false, false, -1, "untouched", "untouched", -1, -1},
        {"8.1", "AppleColorEmoji@2x", 0, true, true, 1, "Apple Color Emoji", "Regular", 0, 0x839},
        // The face's own flags, whatever its style name says.
        {"8.0", "GeezaProBold", 0, true, true, 1, "Geeza Pro", "Bold", 0, 0x819},
        {"8.2", "Zapfino", 0, true, true, 1, "Zapfino", "Regular", 1, 0x819},
        {"7.1", "STHeiti-Light", 5, true, true, 10, "Heiti TC", "Light", 0, 0x839},
        {"8.2", "STHeiti-Light", 4, true, true, 5, ".Heiti J", "Light", 0, 0x839},
        {"8.0", "Keycaps", 1, true, true, 4, ".Keycaps", "Popups", 0, 0x859},
        {"8.2", "Keycaps", 1, true, true, 8, ".Keycaps A", "Keys", 2, 0x859},
        {"8.2", "Menlo", 3, true, true, 4, "Menlo", "Bold Italic", 3, 0x81d},
        {"8.2", "SanFranciscoText-Regular", 0, true, true, 1, ".San Francisco Text", "Regular", 0, 0x219},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " on " + c.version);
        SystemFontTable table;
        SystemFontLookup out;
        out.faceCount = -1;
        out.familyName = out.styleName = "untouched";
        out.styleFlags = out.faceFlags = -1;
        EXPECT_EQ(LookupSystemFontFace(table, c.version, c.key, c.face, out), c.answered);
        EXPECT_EQ(out.found, c.found);
        EXPECT_EQ(out.faceCount, c.faceCount);
        EXPECT_EQ(out.familyName, c.family);
        EXPECT_EQ(out.styleName, c.style);
        EXPECT_EQ(out.styleFlags, c.styleFlags);
        EXPECT_EQ(out.faceFlags, c.faceFlags);
    }
}

// The first lookup loads one edition and later ones add nothing; a table that already holds keys is not filled;
// adding a face that exists replaces it and keeps the file's other faces.
TEST(SystemFontTableTest, FillsOnceAndAddsInPlace)
{
    SystemFontTable table;
    SystemFontLookup out;
    LookupSystemFontFace(table, "8.2", "Arial", 0, out);
    const size_t keys = table.size();
    EXPECT_GT(keys, 0u);
    LookupSystemFontFace(table, "7.1", "_H_Menlo", 0, out);
    EXPECT_EQ(table.size(), keys);
    EXPECT_EQ(table.count("_H_Menlo"), 0u);

    AddSystemFontFace(table, "Menlo", 1, "Replaced", "Bold", 2, 0x819);
    ASSERT_TRUE(LookupSystemFontFace(table, "8.2", "Menlo", 1, out));
    EXPECT_EQ(out.familyName, "Replaced");
    EXPECT_EQ(table["Menlo"].size(), 4u);

    SystemFontTable own;
    AddSystemFontFace(own, "Mine", 0, "Mine", "Regular", 0, 1);
    FillSystemFontTable(own, "8.2");
    EXPECT_EQ(own.size(), 1u);
}
} // namespace
