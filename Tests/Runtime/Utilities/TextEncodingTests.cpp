#include "Runtime/Utilities/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Utf8ToUtf16Outcome
{
    TranscodeResult result;
    std::vector<uint16_t> units;
    size_t consumed;
};

Utf8ToUtf16Outcome DecodeWithRoom(const std::vector<uint8_t>& bytes, size_t room)
{
    std::vector<uint16_t> out(room + 1, 0xFFFF);
    const uint8_t* source = bytes.data();
    uint16_t* target = out.data();
    TranscodeResult result = TranscodeUtf8ToUtf16(source, bytes.data() + bytes.size(), target, out.data() + room, false);
    out.resize(size_t(target - out.data()));
    return {result, out, size_t(source - bytes.data())};
}

struct Utf16ToUtf8Outcome
{
    TranscodeResult result;
    std::vector<uint8_t> bytes;
    size_t consumed;
};

Utf16ToUtf8Outcome EncodeWithRoom(const std::vector<uint16_t>& units, size_t room, bool lenient)
{
    std::vector<uint8_t> out(room + 1, 0xEE);
    const uint16_t* source = units.data();
    uint8_t* target = out.data();
    TranscodeResult result =
        TranscodeUtf16ToUtf8(source, units.data() + units.size(), target, out.data() + room, lenient);
    if (out[size_t(target - out.data())] != 0xEE)
        ADD_FAILURE() << "wrote behind the last converted character";
    out.resize(size_t(target - out.data()));
    return {result, out, size_t(source - units.data())};
}
} // namespace

// Guards the decoder's edges: the lead byte's announced length is tested before legality (a cut-off five-byte
// lead is truncated, not illegal), overlong forms, encoded surrogates and values above U+10FFFF never decode,
// and a stop leaves the source on the lead byte of the character that stopped it.
TEST(TextEncodingTest, Utf8ToUtf16EdgeTable)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t room;
        TranscodeResult result;
        std::vector<uint16_t> units;
        size_t consumed;
    } cases[] = {
        {"two-byte", {0xC3, 0xA9}, 4, TranscodeResult::Done, {0x00E9}, 2},
        {"four-byte pair", {0xF0, 0x9F, 0x98, 0x80}, 4, TranscodeResult::Done, {0xD83D, 0xDE00}, 4},
        {"lone lead at the end", {0x61, 0xC3}, 4, TranscodeResult::InputTruncated, {0x61}, 1},
        {"five-byte lead cut off", {0x61, 0xFC}, 4, TranscodeResult::InputTruncated, {0x61}, 1},
        {"overlong", {0xC0, 0x80}, 4, TranscodeResult::InputIllegal, {}, 0},
        {"encoded surrogate", {0x61, 0xED, 0xA0, 0x80}, 4, TranscodeResult::InputIllegal, {0x61}, 1},
        {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, 4, TranscodeResult::InputIllegal, {}, 0},
        {"stray trailing byte", {0x80}, 4, TranscodeResult::InputIllegal, {}, 0},
        {"bad trailing byte", {0xE2, 0x28, 0xA1}, 4, TranscodeResult::InputIllegal, {}, 0},
        {"pair without room", {0x61, 0xF0, 0x9F, 0x98, 0x80}, 2, TranscodeResult::OutputFull, {0x61}, 1},
        {"no room at all", {0x61}, 0, TranscodeResult::OutputFull, {}, 0},
        {"empty", {}, 0, TranscodeResult::Done, {}, 0},
        {"highest value", {0xF4, 0x8F, 0xBF, 0xBF}, 2, TranscodeResult::Done, {0xDBFF, 0xDFFF}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Utf8ToUtf16Outcome got = DecodeWithRoom(c.bytes, c.room);
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.units, c.units);
        EXPECT_EQ(got.consumed, c.consumed);
    }
}

// Guards the encoder's surrogate rules in both modes: a pair joins, a high surrogate last in the input goes alone
// either way, an unpaired one elsewhere stops a strict run, and a character that does not fit writes nothing.
TEST(TextEncodingTest, Utf16ToUtf8EdgeTableStrictAndLenient)
{
    struct Case
    {
        const char* name;
        std::vector<uint16_t> units;
        size_t room;
        TranscodeResult strict;
        std::vector<uint8_t> strictBytes;
        TranscodeResult lenient;
        std::vector<uint8_t> lenientBytes;
    } cases[] = {
        {"pair", {0xD83D, 0xDE00}, 8, TranscodeResult::Done, {0xF0, 0x9F, 0x98, 0x80}, TranscodeResult::Done,
         {0xF0, 0x9F, 0x98, 0x80}},
        {"high surrogate last", {0xD83D}, 8, TranscodeResult::Done, {0xED, 0xA0, 0xBD}, TranscodeResult::Done,
         {0xED, 0xA0, 0xBD}},
        {"high surrogate then a letter", {0xD83D, 0x41}, 8, TranscodeResult::InputIllegal, {},
         TranscodeResult::Done, {0xED, 0xA0, 0xBD, 0x41}},
        {"lone low surrogate", {0xDC00}, 8, TranscodeResult::InputIllegal, {}, TranscodeResult::Done,
         {0xED, 0xB0, 0x80}},
        {"euro without room", {0x20AC}, 2, TranscodeResult::OutputFull, {}, TranscodeResult::OutputFull, {}},
        {"letters then no room", {0x41, 0x07FF, 0x42}, 3, TranscodeResult::OutputFull, {0x41, 0xDF, 0xBF},
         TranscodeResult::OutputFull, {0x41, 0xDF, 0xBF}},
        {"empty", {}, 0, TranscodeResult::Done, {}, TranscodeResult::Done, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Utf16ToUtf8Outcome strict = EncodeWithRoom(c.units, c.room, false);
        EXPECT_EQ(strict.result, c.strict);
        EXPECT_EQ(strict.bytes, c.strictBytes);
        Utf16ToUtf8Outcome lenient = EncodeWithRoom(c.units, c.room, true);
        EXPECT_EQ(lenient.result, c.lenient);
        EXPECT_EQ(lenient.bytes, c.lenientBytes);
    }
}

// The buffer forms: ill-formed UTF-8 answers false with no units, a cut-off end is dropped silently, and the
// array form sizes the array to the units written.
TEST(TextEncodingTest, BufferAndArrayForms)
{
    uint16_t units[8];
    size_t count = 99;
    EXPECT_TRUE(Utf8BufferToUtf16("a\xC3", 2, units, count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(units[0], 0x61);
    count = 99;
    EXPECT_FALSE(Utf8BufferToUtf16("a\xC0\x80", 3, units, count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(Utf8BufferToUtf16("", 0, units, count));
    EXPECT_EQ(count, 0u);

    const uint16_t lone[] = {0x41, 0xDC00};
    char bytes[8];
    EXPECT_TRUE(Utf16BufferToUtf8(lone, 2, bytes, count));
    EXPECT_EQ(std::string(bytes, count), "A\xED\xB0\x80");

    std::vector<uint16_t> array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_TRUE(Utf8StringToUtf16Array("\xC3\xA9t\xC3\xA9", array));
    EXPECT_EQ(array, (std::vector<uint16_t>{0xE9, 0x74, 0xE9}));
    EXPECT_FALSE(Utf8StringToUtf16Array("a\x80", array));
    EXPECT_TRUE(array.empty());
}
