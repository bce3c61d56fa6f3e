/*
 * Pins the string helpers' edge behaviour: comparison, number parsing, hex conversion, splitting
 * and joining. Most tests run a table of literals through one or two functions and print the input
 * on failure. The hex test also captures the log, because a text that is too short must both fail
 * and report an error.
 */
#include "Runtime/Utilities/WordUtilities.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Reduces a comparison result to -1, 0 or 1, so the table checks order and not magnitude.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace

// Only A-Z fold, bytes compare as signed, and a shorter text sorts first.
TEST(WordUtilitiesTest, CompareStrings)
{
    // "Z" against "[" shows the folding direction: 0x5A sorts before 0x5B, but folded to "z"
    // (0x7A) it sorts after. The byte 0xC3 is negative as a signed char, so it sorts before "a".
    struct Case
    {
        const char* a;
        const char* b;
        int ignoreCase;
        int exact;
    } cases[] = {
        {"ABC", "abc", 0, -1},
        {"Z", "[", 1, -1},
        {"\xC3", "a", -1, -1},
        {"abc", "abcd", -1, -1},
        {"", "", 0, 0},
        {"file.PNG", "file.png", 0, -1},
        {"\xC3\x84", "\xC3\xA4", -1, -1}, // UTF-8 letters are not folded
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(CompareStringIgnoreCase(c.a, c.b)), c.ignoreCase) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareString(c.a, c.b)), c.exact) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign, or sorting with this comparison would be
        // inconsistent.
        EXPECT_EQ(Sign(CompareStringIgnoreCase(c.b, c.a)), -c.ignoreCase) << c.b << " / " << c.a;
    }
    // Here the magnitude counts too: the result is the difference of the folded characters, -2.
    EXPECT_EQ(CompareStringIgnoreCase("a", "C"), 'a' - 'c');
    EXPECT_EQ(CompareStringToCString("m_Sprite", "m_Sprite"), 0);
    EXPECT_LT(CompareStringToCString("m_Sprite", "m_SpriteX"), 0);
    // The length 9 keeps the embedded NUL in the string, making it longer than the 8-character C
    // string and so greater.
    EXPECT_GT(CompareStringToCString(std::string("m_Sprite\0", 9), "m_Sprite"), 0);
    EXPECT_GT(CompareStringToCString("abd", "abc"), 0);
    EXPECT_TRUE(StartsWith("batchmode", "batch"));
    EXPECT_TRUE(StartsWith("x", ""));
    EXPECT_FALSE(StartsWith("ba", "batch"));
}

// atol-style parsing, with out-of-range values pinned to the 32-bit limits instead of wrapping.
TEST(WordUtilitiesTest, StringToIntCases)
{
    struct Case
    {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},         {"  -17xyz", -17},         {"+8", 8},
        {"abc", 0},         {"", 0},                   {"\t\n 5", 5},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
        {"- 5", 0},
    };
    // Leading whitespace is skipped and parsing stops at the first non-digit. A space after the
    // sign leaves no digits, so "- 5" gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
}

// The simple float parser has no exponent and counts exactly the characters it used.
TEST(WordUtilitiesTest, ParseSimpleFloatCases)
{
    // In "-12.5e3" the five characters before the "e" are used. A lone "-" counts as one character
    // and yields negative zero, while "abc" uses none.
    struct Case
    {
        const char* text;
        float value;
        int count;
    } cases[] = {
        {"-12.5e3", -12.5f, 5}, {"3.", 3.0f, 2}, {".5", 0.5f, 2}, {"-", -0.0f, 1},
        {"abc", 0.0f, 0},       {"+7.25x", 7.25f, 5}, {"", 0.0f, 0}, {"0.001", 0.001f, 5},
    };
    for (const Case& c : cases)
    {
        int count = -1;
        const float v = ParseSimpleFloat(c.text, &count);
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
        // Float equality treats 0 and -0 as equal, so the sign is checked separately.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
    EXPECT_FLOAT_EQ(ParseSimpleFloat("1.5"), 1.5f);
}

// Hex round trip, mixed case input, and a text too short for the bytes asked (no read past its end).
TEST(WordUtilitiesTest, HexConversions)
{
    const uint8_t bytes[] = {0x00, 0x7f, 0x80, 0xab, 0xff};
    EXPECT_EQ(BytesToHexString(bytes, 5), "007f80abff");
    // The "#" at either end shows that exactly four digits are written, with no terminator after
    // them.
    char out[6] = {'#', '#', '#', '#', '#', '#'};
    BytesToHex(bytes + 3, 2, out + 1);
    EXPECT_EQ(std::string(out, 6), "#abff#");

    uint8_t decoded[5] = {};
    EXPECT_TRUE(HexStringToBytes("007F80aBfF", 5, decoded));
    EXPECT_EQ(BytesToHexString(decoded, 5), "007f80abff");

    // Starting from ones shows that the undecoded rest is cleared: "ab" gives the first byte, the
    // unpaired "c" is discarded and the other three become zero.
    uint8_t partial[4] = {1, 1, 1, 1};
    {
        LogCapture log;
        EXPECT_FALSE(HexStringToBytes("abc", 4, partial));
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_EQ(BytesToHexString(partial, 4), "ab000000");
}

// Separators never produce empty pieces.
TEST(WordUtilitiesTest, SplitStringCases)
{
    using List = std::vector<std::string>;
    struct Case
    {
        const char* text;
        List pieces;
    } cases[] = {
        {"a,,b,", {"a", "b"}}, {"", {}}, {",", {}}, {",,x", {"x"}}, {"one", {"one"}}, {"a,b,c", {"a", "b", "c"}},
    };
    // Leading, trailing and doubled commas vanish, so a piece's index does not tell its field
    // position in the text.
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.text, ','), c.pieces) << c.text;
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(ConcatStringAndCString(std::string("ab"), "cd"), "abcd");
}
