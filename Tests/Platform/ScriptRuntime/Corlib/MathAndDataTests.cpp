/*
 * Checks the script runtime's numeric and data classes: rounding, logarithms, random numbers,
 * Base64, conversions, GUIDs, encodings and digests. The tests call the runtime directly and
 * compare with literal results, often row by row from a local table. Byte data passes through two
 * helpers, one copying a std::string into a managed array and one copying it back. A refusal is
 * expected as a ScriptException, whichever managed exception lies behind it. One test replaces the
 * clock source behind DateTime and has to clear it again before it returns.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Cryptography.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Guid.h"
#include "Platform/ScriptRuntime/Corlib/Math.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/Stream.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace ScriptRuntime;
using System::Math;
using System::MidpointRounding;

namespace ScriptTests
{

class MathAndDataTest : public ScriptRuntimeTest
{
};

// The length comes from the string's size, not from a terminator, so zero bytes survive if the
// caller builds the string with an explicit length. A bare literal is cut at its first zero.
ArrayOf<uint8_t>* Bytes(const std::string& text)
{
    auto* bytes = ArrayOf<uint8_t>::New(int32_t(text.size()));
    std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

// Copies by the array's length, so zero bytes are kept; an expected value holding one must also be
// built with its length.
std::string Text(ArrayOf<uint8_t>* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->get_Length()));
}

// Rounding at the midpoint: to even by default, away from zero when asked, also with digits; the bounds of
// the digits are checked.
TEST_F(MathAndDataTest, RoundingAtTheMidpoint)
{
    // 2.5 is a true midpoint and goes to 2 or 3 depending on the mode, while 2.4 is not and must
    // give 2 even with AwayFromZero. With one digit, 1.25 scales to 12.5 and goes to 12 or 13,
    // hence 1.2 or 1.3. A double near 1e17 has no fractional part left, so asking for two digits
    // must return it unchanged.
    const struct
    {
        double value;
        int32_t digits;
        MidpointRounding mode;
        double expected;
    } cases[] = {
        {2.5, 0, MidpointRounding::ToEven, 2},          {3.5, 0, MidpointRounding::ToEven, 4},
        {-2.5, 0, MidpointRounding::ToEven, -2},        {2.5, 0, MidpointRounding::AwayFromZero, 3},
        {-2.5, 0, MidpointRounding::AwayFromZero, -3},  {2.4, 0, MidpointRounding::AwayFromZero, 2},
        {1.25, 1, MidpointRounding::ToEven, 1.2},       {1.35, 1, MidpointRounding::ToEven, 1.4},
        {1.25, 1, MidpointRounding::AwayFromZero, 1.3}, {123.456, 2, MidpointRounding::ToEven, 123.46},
        {1e17, 2, MidpointRounding::ToEven, 1e17},
    };
    // The comparison allows a few units in the last place, because results such as 1.2 and 123.46
    // have no exact double.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Math::Round(c.value, c.digits, c.mode), c.expected) << c.value << " " << c.digits;
    // Digits run from 0 to 15, so 16 and -1 are the nearest values outside.
    EXPECT_THROW(Math::Round(1.0, 16), ScriptException);
    EXPECT_THROW(Math::Round(1.0, -1), ScriptException);
    EXPECT_TRUE(std::isnan(Math::Round(std::nan(""))));
}

// The logarithm with a base and its special cases, and the functions that raise.
TEST_F(MathAndDataTest, LogarithmsAndChecks)
{
    EXPECT_DOUBLE_EQ(Math::Log(8, 2), 3);
    EXPECT_DOUBLE_EQ(Math::Log(100, 10), 2);
    // Dividing the two natural logarithms would give infinity for base 1 and negative zero for
    // base 0, so NaN needs handling of its own. The value 1 is the exception for base 0 and gives
    // 0.
    EXPECT_TRUE(std::isnan(Math::Log(8, 1)));
    EXPECT_TRUE(std::isnan(Math::Log(8, 0)));
    EXPECT_DOUBLE_EQ(Math::Log(1, 0), 0);
    EXPECT_TRUE(std::isnan(Math::Log(-1, 10)));
    EXPECT_EQ(Math::Log(0, 10), -INFINITY);
    // The magnitude of INT32_MIN is 2147483648, one more than an int32 can hold, so Abs raises
    // instead of wrapping. Sign raises for NaN because none of -1, 0 and 1 would describe it.
    EXPECT_THROW(Math::Abs(INT32_MIN), ScriptException);
    EXPECT_THROW(Math::Sign(std::nan("")), ScriptException);
    // NaN wins here, unlike std::fmax, which would return 1.0.
    EXPECT_TRUE(std::isnan(Math::Max(std::nan(""), 1.0)));
    EXPECT_EQ(Math::Sign(-0.0), 0);
}

// The first values for a few seeds are fixed: tracks and replays are repeated from them. Seeds fold to their
// magnitude, so -42 repeats 42.
TEST_F(MathAndDataTest, RandomSequencesForASeedAreFixed)
{
    // INT32_MIN cannot be negated in an int32, so it needs its own case when seeds are folded. Its
    // row differs from that of seed 0 only in the third number, ending in 172 instead of 166, so
    // fewer values per row would not tell the two apart.
    const struct
    {
        int32_t seed;
        std::vector<int32_t> next;
    } golden[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {-42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {INT32_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    };
    for (const auto& g : golden)
    {
        auto* random = New<System::Random>(g.seed);
        std::vector<int32_t> values;
        for (size_t i = 0; i < g.next.size(); ++i)
            values.push_back(random->Next());
        EXPECT_EQ(values, g.next) << "seed " << g.seed;
    }
    // Next(100) and NextDouble each get a fresh generator with seed 42, so both derive from the
    // same first draw: 0.668 times 100, cut to an integer, is 66.
    auto* random = New<System::Random>(42);
    EXPECT_EQ(random->Next(100), 66);
    EXPECT_DOUBLE_EQ(New<System::Random>(42)->NextDouble(), 0.66810646591154232);
    // The range is 3000000000 wide, more than an int32 holds, so its width must be computed in a
    // wider type. The expected result lies 410635094 above the lower bound.
    auto* wide = New<System::Random>(0);
    EXPECT_EQ(wide->Next(-1000000000, 2000000000), -589364906);
    // The lower bound can be drawn and the upper one cannot.
    for (int32_t i = 0; i < 1000; ++i)
    {
        const int32_t value = random->Next(-5, 5);
        EXPECT_TRUE(value >= -5 && value < 5);
    }
    // An empty range is allowed and returns its bound; only a reversed range or a negative maximum
    // is refused.
    EXPECT_EQ(random->Next(7, 7), 7);
    EXPECT_THROW(random->Next(-1), ScriptException);
    EXPECT_THROW(random->Next(5, 4), ScriptException);
}

// Reads the tick count through the context pointer on each call, so a test moves time by changing
// its own variable. That variable must outlive the registration.
int64_t SeedClockTicks(void* context)
{
    return *static_cast<const int64_t*>(context);
}

// A generator made without a seed takes it from the run's clock, never from the machine's: a headless run, whose
// clock counts frames, makes the same choices every time (a shuffled fidget whose order changed from run to run
// once put a replayed hero in another pose).
TEST_F(MathAndDataTest, RandomWithoutASeedFollowsTheRunsClock)
{
    // 2026-01-01 00:00:00.250 UTC.
    int64_t now = System::DateTime::kUnixEpochTicks + 1767225600LL * 10000000 + 2500000;
    System::DateTime::SetUtcNowSource(&SeedClockTicks, &now);
    // Each call makes a new generator and so takes the seed anew. With the clock standing still,
    // two calls must agree.
    const auto first = [] {
        std::vector<int32_t> values;
        auto* random = New<System::Random>();
        for (int i = 0; i < 4; ++i)
            values.push_back(random->Next());
        return values;
    };
    const std::vector<int32_t> atStart = first();
    EXPECT_EQ(first(), atStart);
    // The seed is the clock's milliseconds, as a seeded generator would be given them.
    auto* seeded = New<System::Random>(int32_t(uint64_t(now / 10000)));
    // Dividing ticks by 10000 gives milliseconds. That count is too large for 32 bits, and the
    // cast keeps its low half as the seed.
    std::vector<int32_t> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(seeded->Next());
    EXPECT_EQ(atStart, expected);
    // Adds exactly one millisecond, the smallest step that changes the seed.
    now += 10000;
    EXPECT_NE(first(), atStart) << "a millisecond later";
    // Clears the source while the local tick count still exists; otherwise a later clock read
    // would follow a dangling pointer.
    System::DateTime::SetUtcNowSource(nullptr, nullptr);
}

// Base64 both ways, white space skipped, and the malformed texts refused.
TEST_F(MathAndDataTest, Base64)
{
    // One, two and three bytes end in two, one and no padding signs, and "foob" starts a second
    // group. The last row needs an explicit length because its final byte is zero.
    const struct
    {
        std::string bytes;
        const char* text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToUtf8(System::Convert::ToBase64String(Bytes(c.bytes))), c.text);
        EXPECT_EQ(Text(System::Convert::FromBase64String(Str(c.text))), c.bytes);
    }
    EXPECT_EQ(Text(System::Convert::FromBase64String(Str(" Zm9v\nYg== "))), "foob");
    // In order: two incomplete groups of four, padding after a full group, a character outside the
    // alphabet, data after padding, and padding with no data.
    for (const char* bad : {"Zg=", "Z", "Zm9v=", "Zm9*", "Zg==Zg==", "===="})
        EXPECT_THROW(System::Convert::FromBase64String(Str(bad)), ScriptException) << bad;
}

// Conversions between the primitive types as Convert does them.
TEST_F(MathAndDataTest, ConvertBetweenPrimitives)
{
    // Midpoints go to the even neighbour, where a C++ cast would cut 3.5 to 3.
    EXPECT_EQ(System::Convert::ToInt32(2.5), 2);
    EXPECT_EQ(System::Convert::ToInt32(3.5), 4);
    // The casts select the overload for objects, which decides by the runtime type: null counts as
    // 0, a boxed integer is range-checked (2 to the 40th does not fit), and a string is parsed
    // with outer spaces ignored.
    EXPECT_EQ(System::Convert::ToInt32(static_cast<System::Object*>(nullptr)), 0);
    EXPECT_EQ(System::Convert::ToInt32(Box(int64_t(12))), 12);
    EXPECT_EQ(System::Convert::ToInt32(static_cast<System::Object*>(Str(" 42 "))), 42);
    EXPECT_THROW(System::Convert::ToInt32(Box(int64_t(1) << 40)), ScriptException);
    EXPECT_THROW(System::Convert::ToInt32(static_cast<System::Object*>(New<Animal>())), ScriptException);
    EXPECT_DOUBLE_EQ(System::Convert::ToDouble(Box(int64_t(3))), 3.0);
    EXPECT_TRUE(System::Convert::ToBoolean(Box(2)));
    EXPECT_EQ(System::Convert::ToInt32(Str("ff"), 16), 255);
    EXPECT_EQ(ToUtf8(System::Convert::ToString(int64_t(255), 2)), "11111111");
    EXPECT_EQ(ToUtf8(System::BitConverter::ToString(Bytes("\x01\xAB\xFF"))), "01-AB-FF");
    EXPECT_EQ(System::BitConverter::ToInt32(System::BitConverter::GetBytes(int32_t(-7)), 0), -7);
    // Three bytes are one short of an int32.
    EXPECT_THROW(System::BitConverter::ToInt32(Bytes("abc"), 0), ScriptException);
}

// GUIDs: the text forms, parsing in any of them, and the byte order.
TEST_F(MathAndDataTest, Guids)
{
    System::Guid guid = System::Guid::Parse(Str("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    EXPECT_EQ(ToUtf8(guid.ToString()), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(ToUtf8(guid.ToString(Str("N"))), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(ToUtf8(guid.ToString(Str("B"))), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(ToUtf8(guid.ToString(Str("P"))), "(00112233-4455-6677-8899-aabbccddeeff)");
    // The first group is stored as a little-endian 32-bit number, so 00112233 begins with byte 33.
    EXPECT_EQ(Text(guid.ToByteArray()).substr(0, 4), std::string("\x33\x22\x11\x00", 4));
    EXPECT_EQ(System::Guid::FromBytes(guid.ToByteArray()), guid);
    System::Guid fresh = System::Guid::NewGuid();
    const std::string text = ToUtf8(fresh.ToString());
    // Eight digits, a dash, four digits and a dash come first, so index 14 is the leading digit of
    // the third group, which holds the version.
    EXPECT_EQ(text[14], '4'); // version 4
    EXPECT_FALSE(fresh == System::Guid::NewGuid());
    System::Guid parsed{};
    // The last group is one digit short; TryParse reports that by its result instead of raising.
    EXPECT_FALSE(System::Guid::TryParse(Str("00112233-4455-6677-8899-AABBCCDDEEF"), parsed));
    EXPECT_THROW(guid.ToString(Str("X")), ScriptException);
}

// ASCII and ISO-8859-1 write "?" for what they cannot hold; UTF-8 and UTF-16 (either byte order) round-trip,
// surrogate pairs too; names are looked up ignoring case, and an unknown one is refused.
TEST_F(MathAndDataTest, Encodings)
{
    using System::Text::Encoding;
    // The text has nine UTF-16 units, as the last character is a surrogate pair. Replacement works
    // per unit, so that character becomes two question marks in ASCII and Latin-1.
    System::String* text = Str("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(Text(Encoding::get_ASCII()->GetBytes(text)), "caf? ? ??");
    EXPECT_EQ(ToUtf8(Encoding::get_ASCII()->GetString(Bytes("ab\xC3"))), "ab?");
    EXPECT_EQ(ToUtf8(Encoding::get_UTF8()->GetString(Encoding::get_UTF8()->GetBytes(text))), ToUtf8(text));
    Encoding* latin1 = Encoding::GetEncoding(Str("ISO-8859-1"));
    // Compares pointers: different names for an encoding must lead to the same shared object.
    EXPECT_EQ(Encoding::GetEncoding(Str("latin1")), latin1);
    EXPECT_EQ(Text(latin1->GetBytes(text)), "caf\xE9 ? ??");
    EXPECT_EQ(ToUtf8(latin1->GetString(Bytes("\xE9\xFF"))), "\xC3\xA9\xC3\xBF");
    EXPECT_EQ(Encoding::GetEncoding(Str("utf-16")), Encoding::get_Unicode());
    EXPECT_EQ(Encoding::GetEncoding(Str("UTF-16BE")), Encoding::get_BigEndianUnicode());
    EXPECT_EQ(Text(Encoding::get_Unicode()->GetBytes(Str("a\xE2\x82\xAC"))), std::string("a\0\xAC\x20", 4));
    EXPECT_EQ(Text(Encoding::get_BigEndianUnicode()->GetBytes(Str("a\xE2\x82\xAC"))), std::string("\0a\x20\xAC", 4));
    for (Encoding* utf16 : {Encoding::get_Unicode(), Encoding::get_BigEndianUnicode()})
    {
        EXPECT_EQ(ToUtf8(utf16->GetString(utf16->GetBytes(text))), ToUtf8(text));
        EXPECT_EQ(utf16->GetByteCount(text), 2 * text->get_Length());
    }
    // A lone surrogate and an odd last byte.
    EXPECT_EQ(ToUtf8(Encoding::get_Unicode()->GetString(Bytes(std::string("\x3D\xD8" "a\0" "b", 5)))),
              "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD");
    EXPECT_THROW(Encoding::GetEncoding(Str("klingon")), ScriptException);
}

// The digests against their published test vectors, over bytes and over a stream.
TEST_F(MathAndDataTest, Digests)
{
    using namespace System::Security::Cryptography;
    auto hex = [](ArrayOf<uint8_t>* digest) {
        return ToUtf8(System::BitConverter::ToString(digest));
    };
    EXPECT_EQ(hex(MD5::Create()->ComputeHash(Bytes("abc"))), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
    EXPECT_EQ(hex(SHA1::Create()->ComputeHash(Bytes("abc"))), "A9-99-3E-36-47-06-81-6A-BA-3E-25-71-78-50-C2-6C-9C-D0-D8-9D");
    EXPECT_EQ(hex(SHA256::Create()->ComputeHash(Bytes("abc"))),
              "BA-78-16-BF-8F-01-CF-EA-41-41-40-DE-5D-AE-22-23-B0-03-61-A3-96-17-7A-9C-B4-10-FF-61-F2-00-15-AD");
    EXPECT_EQ(hex(MD5::Create()->ComputeHash(Bytes(""))), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    auto* stream = New<System::IO::MemoryStream>(Bytes("abc"));
    HashAlgorithm* md5 = MD5::Create();
    EXPECT_EQ(hex(md5->ComputeHash(stream)), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
    // The size is in bits, 16 bytes times 8.
    EXPECT_EQ(md5->get_HashSize(), 128);
    // Clear ends the object's use, so the next hash must raise.
    md5->Clear();
    EXPECT_THROW(md5->ComputeHash(Bytes("abc")), ScriptException);
}

}
