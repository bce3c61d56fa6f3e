#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/UTF16String.h"

namespace
{
std::string Describe(const std::vector<TextFormatChange>& changes)
{
    std::string out;
    for (const TextFormatChange& c : changes)
        out += std::to_string(c.startPosition) + "+" + std::to_string(c.skipCharacters) + ":" +
               std::to_string(c.flags) + " ";
    return out;
}

ColorRGBA32 ColorOf(const char* text)
{
    const std::vector<TextFormatChange> changes = ParseRichTextFormatChanges(UTF16String(text));
    return changes.empty() ? ColorRGBA32(1, 2, 3, 4) : changes.front().color;
}
} // namespace

// Tags that do not nest, run off the end or are attribute names leave the whole text unformatted.
TEST(RichText, ParsesOnlyMarkupThatNests)
{
    struct Case
    {
        const char* text;
        const char* changes;
    } cases[] = {
        {"a<b>b</b>c", "1+3:1 5+4:32769 "},
        {"<B>x</B>", "0+3:1 4+4:32769 "},
        {"<i><b>x</b></i>", "0+3:2 3+3:1 7+4:32769 11+4:32770 "},
        {"<b>x", ""},
        {"</b>x", ""},
        {"<b><i>x</b></i>", ""},
        {"x<y>z", ""},
        {"<width>", ""},
        {"a<", ""},
        {"<b", ""},
        {"a<bx>c", ""},
        {"<size=20>big</size>", "0+9:8 12+7:32776 "},
        {"<color=red>r</color>", "0+11:4 12+8:32772 "},
        {"<quad material=1 size=32 x=0 y=0 width=0.5 height=0.25>", "0+55:56 0+0:32824 "},
        {"<quad>", "0+6:32 0+0:32800 "},
        // A closing quad is a tag (the quad closes itself), so it leaves the markup unnested.
        {"<b>x</b></quad x=1>", ""},
        {"<material=2>m</material>", "0+12:16 13+11:32784 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ParseRichTextFormatChanges(UTF16String(c.text))), c.changes) << c.text;
}

// Colour values: short and long hexadecimal forms, names without regard to case, quotes, and white otherwise.
TEST(RichText, ReadsColours)
{
    struct Case
    {
        const char* text;
        ColorRGBA32 color;
    } cases[] = {
        {"<color=#f00>x</color>", {255, 0, 0, 255}},
        {"<color=#ff0000>x</color>", {255, 0, 0, 255}},
        {"<color=RED>x</color>", {255, 0, 0, 255}},
        {"<color=#f008>x</color>", {255, 0, 0, 136}},
        {"<color=#11223344>x</color>", {0x11, 0x22, 0x33, 0x44}},
        {"<color=#12345>x</color>", {255, 255, 255, 255}},
        {"<color='teal'>x</color>", {0, 128, 128, 255}},
        {"<color=\"Navy\">x</color>", {0, 0, 128, 255}},
        {"<color=cerulean>x</color>", {255, 255, 255, 255}},
        {"<color>x</color>", {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorOf(c.text), c.color) << c.text;
}

// Sizes and materials are decimal integers; anything else reads as 0. A quad's attributes fill its rectangle.
TEST(RichText, ReadsSizesMaterialsAndQuadAttributes)
{
    EXPECT_EQ(ParseRichTextFormatChanges(UTF16String("<size=abc>x</size>")).front().size, 0);
    EXPECT_EQ(ParseRichTextFormatChanges(UTF16String("<size= -12px>x</size>")).front().size, -12);
    EXPECT_EQ(ParseRichTextFormatChanges(UTF16String("<material=3>x</material>")).front().material, 3);
    const auto quad = ParseRichTextFormatChanges(UTF16String("<quad material=1 size=32 x=0.1 y=0 width=0.5 height=0.25>"));
    ASSERT_EQ(quad.size(), 2u);
    EXPECT_EQ(quad[0].material, 1);
    EXPECT_EQ(quad[0].size, 32);
    EXPECT_FLOAT_EQ(quad[0].imageRect.x, 0.1f);
    EXPECT_FLOAT_EQ(quad[0].imageRect.width, 0.5f);
    EXPECT_FLOAT_EQ(quad[0].imageRect.height, 0.25f);
    EXPECT_TRUE(quad[1].IsClosing());
    // A value that is not a number keeps the default.
    EXPECT_FLOAT_EQ(ParseRichTextFormatChanges(UTF16String("<quad width=wide>")).front().imageRect.width, 1.0f);
}

// The stack: closing pops, opening pushes the top with the change's kinds, and the first entry never goes.
TEST(RichText, FormatStackAppliesChanges)
{
    TextFormatStack stack;
    stack.Init(ColorRGBA32(1, 2, 3, 4), 14, 2);
    const auto changes = ParseRichTextFormatChanges(UTF16String("<b><color=#00ff00><size=20>x</size></color></b>"));
    ASSERT_EQ(changes.size(), 6u);
    for (size_t i = 0; i < 3; ++i)
        stack.Apply(changes[i]);
    EXPECT_EQ(stack.Top().style, 3u);
    EXPECT_EQ(stack.Top().color, ColorRGBA32(0, 255, 0, 255));
    EXPECT_EQ(stack.Top().size, 20);
    for (size_t i = 3; i < 6; ++i)
        stack.Apply(changes[i]);
    EXPECT_EQ(stack.Top().size, 14);
    EXPECT_EQ(stack.Top().color, ColorRGBA32(1, 2, 3, 4));
    stack.Apply(changes[5]);
    EXPECT_EQ(stack.Depth(), 1u);
}

// UTF-8 that is not legal gives an empty text, a sequence cut off at the end is dropped; copies own their units.
TEST(UTF16StringTest, ConvertsAndCopies)
{
    const UTF16String text("h\xC3\xA9\xF0\x9F\x98\x80");
    ASSERT_EQ(text.length(), 4);
    EXPECT_EQ(text[1], 0xE9);
    EXPECT_EQ(text[2], 0xD83D);
    EXPECT_EQ(text.ToUTF8(), "h\xC3\xA9\xF0\x9F\x98\x80");
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "a\x80"})
        EXPECT_EQ(UTF16String(bad).length(), 0) << bad;
    EXPECT_EQ(UTF16String("a\xC3").length(), 1);
    const UTF16String copy = text;
    EXPECT_TRUE(copy.owns());
    EXPECT_NE(copy.data(), text.data());
    EXPECT_EQ(copy, text);
    EXPECT_EQ(UTF16String(""), UTF16String());
    EXPECT_FALSE(UTF16String("").owns());
}
