/*
 * Checks how numbers, booleans and enums become script text and how text is parsed back. Text
 * formats one value and Composite fills a format with several; both wrap the C format as a script
 * string and return UTF-8, so the tables can hold plain literals. The parsing tests go the other
 * way through ParseNumber, which raises on bad input, and TryParseNumber, which returns false and
 * sets the result to zero. The round-trip test joins both directions. EXPECT_THROW accepts any
 * ScriptException, while Raises is used where the exact exception class matters.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Tests/Platform/ScriptRuntime/Corlib/CorlibTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Formatting.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cmath>
#include <limits>
#include <string>

using namespace ScriptRuntime;

namespace ScriptTests
{

class FormattingTest : public ScriptRuntimeTest
{
};

template <class T>
std::string Text(T value, const char* format)
{
    return ToUtf8(NumberToString<T>(value, Str(format)));
}

// Arguments go to Format unboxed and may differ in type within one call. Text arguments have to be
// wrapped with Str by the caller.
template <class... A>
std::string Composite(const char* format, const A&... arguments)
{
    return ToUtf8(Format(Str(format), arguments...));
}

struct DoubleCase
{
    double value;
    // A custom format may have sections for positive, negative and zero values, split by
    // semicolons. With "0.0;(0.0)", -12.345 takes the second and gives "(12.3)", but -0.04 rounds
    // to zero and falls back to the first, giving "0.0". Commas after the last digit placeholder
    // divide by a thousand each: "#,##0,," turns 1234567 into "1".
    const char* format;
    const char* expected;
};

// Doubles through the standard and custom formats: rounding of the 15-digit form half away from zero, no sign
// on a value that rounds to zero, the general form's switch to scientific notation, and the special values.
TEST_F(FormattingTest, DoublesInStandardAndCustomFormats)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding starts from the 15-digit decimal form, not from the exact binary value. 1.005 is
    // stored slightly below 1.005 and would round to 1.00, but its 15 digits are 1.00500000000000,
    // so "F2" gives 1.01. "R" uses 17 digits only when 15 do not read back: 0.1 stays short, one
    // third does not. The currency literals are split because the digit after them would otherwise
    // join the hex escape.
    const DoubleCase cases[] = {
        {3.14159, "F2", "3.14"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.01"},
        {-0.0, "F2", "0.00"},
        {-0.001, "F2", "0.00"},
        {-0.0, "", "0"},
        {1234.5678, "N2", "1,234.57"},
        {1234567.891, "N0", "1,234,568"},
        {-1234.5, "N1", "-1,234.5"},
        {0.5, "P0", "50 %"},
        {0.1234, "P1", "12.3 %"},
        {1234.5, "C", "\xC2\xA4" "1,234.50"},
        {-1234.5, "C0", "(\xC2\xA4" "1,235)"},
        {12345.6789, "E2", "1.23E+004"},
        {0.00012345, "e3", "1.235e-004"},
        {0.1, "", "0.1"},
        {1.0 / 3, "", "0.333333333333333"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {1e20, "G", "1E+20"},
        {1e-5, "G", "1E-05"},
        {0.0001, "G", "0.0001"},
        {12345.678, "G3", "1.23E+04"},
        {0.1, "R", "0.1"},
        {1.0 / 3, "R", "0.33333333333333331"},
        {1e20, "R", "1E+20"},
        {1234.5, "0.00", "1234.50"},
        {0.5, "#.##", ".5"},
        {0.0, "#.##", ""},
        {1234.5, "#,##0.0", "1,234.5"},
        {1234567.0, "#,##0,,", "1"},
        {-12.345, "0.0;(0.0)", "(12.3)"},
        {-0.04, "0.0;(0.0)", "0.0"},
        {0.0, "0;-0;zero", "zero"},
        {0.25, "0%", "25%"},
        {12345.0, "0.0E+00", "1.2E+04"},
        {0.00012, "0.00e0", "1.20e-4"},
        {5.0, "'#'0", "#5"},
        {5.0, "\\#0", "#5"},
        {-1.0, "00", "-01"},
        {1.0, "0", "1"},
        {0.99, "0", "1"},
        {inf, "F2", "Infinity"},
        {-inf, "", "-Infinity"},
        {std::nan(""), "0.00", "NaN"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(Text(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
}

// Floats take 7 digits, and 9 for the round-trip form; the general form writes large values in scientific
// notation with a two-digit exponent.
TEST_F(FormattingTest, FloatsUseSevenDigits)
{
    EXPECT_EQ(Text(0.1f, ""), "0.1");
    EXPECT_EQ(Text(1.0f / 3, ""), "0.3333333");
    // The value has eight digits and seven are kept, so 1.2345678 rounds to 1.234568.
    EXPECT_EQ(Text(12345678.0f, ""), "1.234568E+07");
    EXPECT_EQ(Text(10000000.0f, ""), "1E+07");
    // The nearest float lies just below 2.675. Its seven-digit form is 2.675000, which rounds up
    // to 2.68.
    EXPECT_EQ(Text(2.675f, "F2"), "2.68");
    EXPECT_EQ(Text(0.1f, "R"), "0.1");
    // Seven digits would read back as 16777220, so the nine-digit form is needed.
    EXPECT_EQ(Text(16777216.0f, "R"), "16777216");
    EXPECT_EQ(Text(1.1f, "F2"), "1.10");
}

struct IntegerCase
{
    int64_t value;
    // Selects the type the value is narrowed to before formatting: 2 for int16_t, 4 for int32_t,
    // otherwise the value stays int64_t. The value must fit that type.
    int32_t bytes;
    const char* format;
    const char* expected;
};

// Integers: padding, hex of negative values at the type's width, grouping and the custom placeholders.
TEST_F(FormattingTest, Integers)
{
    // The precision of "D" counts digits without the sign, so -5 with "D3" is "-005". INT64_MIN is
    // listed because its magnitude, 2^63, does not fit int64_t and a plain negation would
    // overflow.
    const IntegerCase cases[] = {
        {1234567, 4, "N0", "1,234,567"},  {1234567, 4, "N", "1,234,567.00"}, {1234567, 4, "D8", "01234567"},
        {-5, 4, "D3", "-005"},            {1234567, 4, "X", "12D687"},        {1234567, 4, "x8", "0012d687"},
        {-1, 4, "X", "FFFFFFFF"},         {-1, 2, "X", "FFFF"},               {-1, 8, "X", "FFFFFFFFFFFFFFFF"},
        {1234567, 4, "F2", "1234567.00"}, {1234567, 4, "E2", "1.23E+006"},    {12345, 4, "G3", "1.23E+04"},
        {12345, 4, "G", "12345"},         {1, 4, "P1", "100.0 %"},            {42, 4, "0000", "0042"},
        {1234567, 4, "#,##0", "1,234,567"}, {0, 4, "#", ""},                  {INT64_MIN, 8, "", "-9223372036854775808"},
    };
    for (const IntegerCase& c : cases)
    {
        std::u16string out;
        if (c.bytes == 2)
            EXPECT_EQ(Text(int16_t(c.value), c.format), c.expected) << c.format;
        else if (c.bytes == 4)
            EXPECT_EQ(Text(int32_t(c.value), c.format), c.expected) << c.format;
        else
            EXPECT_EQ(Text(c.value, c.format), c.expected) << c.format;
    }
    EXPECT_EQ(Text(uint8_t(255), "X2"), "FF");
    // Called outside the table because this value does not fit the int64_t field.
    EXPECT_EQ(Text(uint64_t(18446744073709551615ull), "N0"), "18,446,744,073,709,551,615");
    EXPECT_THROW(Text(int32_t(1), "Z"), ScriptException);
    // "D" and "X" exist for integers only, so a double with either of them raises.
    EXPECT_THROW(Text(1.5, "D2"), ScriptException);
    EXPECT_THROW(Text(1.5, "X"), ScriptException);
}

// Composite formatting: indexes, alignment, escaped braces, the format of each item, and the errors a bad
// format raises.
TEST_F(FormattingTest, CompositeFormatting)
{
    EXPECT_EQ(Composite("{0} scored {1:N0} in {2:F2}s", Str("Grum"), 12345, 61.456), "Grum scored 12,345 in 61.46s");
    // A positive width pads on the left and a negative one on the right: 42 in width 5 gets three
    // spaces.
    EXPECT_EQ(Composite("[{0,5}|{0,-5}]", 42), "[   42|42   ]");
    // The first two braces give a literal "{", then "{0}" is the item, and the last two give "}".
    EXPECT_EQ(Composite("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Composite("{1}{0}", Str("a"), Str("b")), "ba");
    // The cast gives the null a type that Format can take; a null item writes nothing.
    EXPECT_EQ(Composite("<{0}>", static_cast<System::Object*>(nullptr)), "<>");
    EXPECT_EQ(Composite("{0:D3} {0:x}", 26), "026 1a");
    EXPECT_EQ(Composite("{0:00}:{1:00}:{2:00}", 0, -1, -5), "00:-01:-05");
    EXPECT_EQ(Composite("{0} {1} {2}", true, u'c', Mood::Angry), "True c Angry");
    // An enum is written by name without a format, as its number with "D", and as eight hex digits
    // with "X".
    EXPECT_EQ(Composite("{0:D} {0:X}", Mood::Angry), "2 00000002");
    EXPECT_EQ(Composite("{0:F1}", Str("text")), "text"); // a string ignores the format
    EXPECT_EQ(Composite("Event:{0}   Character:\\0", 1), "Event:1   Character:\\0");
    for (const char* bad : {"{0", "{", "}", "{x}", "{0:F2", "{0,}", "a}b", "{-1}"})
        EXPECT_THROW(Composite(bad, 1), ScriptException) << bad;
    EXPECT_EQ(Raises([] { Composite("{1}", 1); }), "System.FormatException") << "an index past the arguments";
}

// The builder appends formatted text as String.Format does.
TEST_F(FormattingTest, StringBuilderAppendFormat)
{
    auto* builder = New<System::Text::StringBuilder>();
    // AppendFormat returns the builder, so calls chain, and its arguments are boxed objects. The
    // pieces are "1.3+" (1.25 rounds away from zero), "12", "3.5", "-7" and "True", and AppendLine
    // ends with "\n" alone.
    builder->AppendFormat(Str("{0:F1}+"), Box(1.25))->AppendFormat(Str("{0}{1}"), Box(1), Box(2));
    builder->Append(3.5)->Append(int64_t(-7))->Append(true)->AppendLine();
    EXPECT_EQ(ToUtf8(builder->ToString()), "1.3+123.5-7True\n");
    // Only the "+" is replaced; the minus sign of -7 was there before.
    builder->Insert(0, Str(">"))->Replace(Str("+"), Str("-"));
    EXPECT_EQ(ToUtf8(builder->ToString()), ">1.3-123.5-7True\n");
    builder->Remove(0, 1);
    EXPECT_EQ(builder->get_Chars(0), u'1');
}

struct ParseCase
{
    const char* text;
    bool ok;
    int64_t value;
};

// Integer parsing: white space and a sign are allowed, everything else is a format error, and a value past the
// type's range is an overflow, not a wrapped number.
TEST_F(FormattingTest, IntegerParsing)
{
    const ParseCase cases[] = {
        {"42", true, 42},          {" -17 ", true, -17},        {"+5", true, 5},
        {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN}, {"007", true, 7},
        {"", false, 0},            {"   ", false, 0},          {"4 2", false, 0},
        {"1.0", false, 0},         {"0x10", false, 0},          {"1,000", false, 0},
        {"--1", false, 0},         {"1e3", false, 0},
    };
    for (const ParseCase& c : cases)
    {
        // Starts at a value no case expects, so a failed parse passes only if TryParseNumber
        // really writes 0.
        int32_t value = -99;
        EXPECT_EQ(TryParseNumber<int32_t>(Str(c.text), value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 0) << '"' << c.text << '"';
    }
    EXPECT_EQ(Raises([] { ParseNumber<int32_t>(Str("2147483648")); }), "System.OverflowException");
    EXPECT_EQ(Raises([] { ParseNumber<int32_t>(Str("-2147483649")); }), "System.OverflowException");
    EXPECT_EQ(Raises([] { ParseNumber<uint8_t>(Str("256")); }), "System.OverflowException");
    // "-1" is well-formed, so for an unsigned type it is out of range rather than a format error.
    // "-0" below is accepted.
    EXPECT_EQ(Raises([] { ParseNumber<uint8_t>(Str("-1")); }), "System.OverflowException");
    EXPECT_EQ(Raises([] { ParseNumber<int64_t>(Str("9223372036854775808")); }), "System.OverflowException");
    EXPECT_EQ(Raises([] { ParseNumber<int32_t>(Str("x")); }), "System.FormatException");
    EXPECT_EQ(Raises([] { ParseNumber<int32_t>(nullptr); }), "System.ArgumentNullException");
    EXPECT_EQ(ParseNumber<uint8_t>(Str("-0")), 0);
    EXPECT_EQ(ParseNumber<int8_t>(Str("-128")), -128);
    EXPECT_EQ(ParseNumber<uint64_t>(Str("18446744073709551615")), UINT64_MAX);
    EXPECT_EQ(ParseNumber<int32_t>(Str("FF"), kAllowHexSpecifier), 255);
    // Hex digits fill the bits of the type, so eight F's are -1. Nine digits no longer fit 32 bits
    // and overflow.
    EXPECT_EQ(ParseNumber<int32_t>(Str("FFFFFFFF"), kAllowHexSpecifier), -1);
    EXPECT_EQ(Raises([] { ParseNumber<int32_t>(Str("1FFFFFFFF"), kAllowHexSpecifier); }), "System.OverflowException");
    EXPECT_EQ(ParseNumber<int32_t>(Str("1,234"), kStyleNumber), 1234);
    EXPECT_EQ(ParseNumber<int32_t>(Str("(12)"), kStyleInteger | kAllowParentheses), -12);
    // The style allows a decimal point, so the text is well-formed; an integer cannot hold the
    // fraction, which counts as overflow.
    EXPECT_EQ(Raises([] { ParseNumber<int32_t>(Str("1.5"), kStyleNumber); }), "System.OverflowException");
}

// Floating point parsing: the forms a script author writes, the special values, and overflow against
// underflow.
TEST_F(FormattingTest, RealParsing)
{
    // 1e-400 is too small for a double and quietly becomes 0, while 1e400 further down is too
    // large and raises.
    const struct
    {
        const char* text;
        double value;
    } values[] = {
        {"3.14", 3.14}, {"1,234.5", 1234.5}, {"1e3", 1000}, {".5", 0.5}, {"5.", 5}, {" 2.5 ", 2.5},
        {"-1.5E-3", -0.0015}, {"1e-400", 0}, {"0.1", 0.1}, {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : values)
        EXPECT_EQ(ParseNumber<double>(Str(c.text)), c.value) << c.text;
    // Negative zero compares equal to zero, so only the sign bit can show that the minus survived.
    // NaN equals nothing, itself included, and needs isnan.
    EXPECT_TRUE(std::signbit(ParseNumber<double>(Str("-0"))));
    EXPECT_TRUE(std::isnan(ParseNumber<double>(Str("NaN"))));
    EXPECT_EQ(ParseNumber<double>(Str("-Infinity")), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseNumber<float>(Str("infinity")), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseNumber<float>(Str("0.1")), 0.1f);
    EXPECT_EQ(ParseNumber<float>(Str("3.4028235e38")), std::numeric_limits<float>::max());
    for (const char* bad : {"", " ", "abc", "2.5e", "1.2.3", "1e", "--1", "Infinityx"})
    {
        double value = 7;
        EXPECT_FALSE(TryParseNumber<double>(Str(bad), value)) << bad;
        EXPECT_EQ(value, 0) << bad;
    }
    EXPECT_THROW(ParseNumber<double>(Str("1e400")), ScriptException);
    // 3.5e38 would fit a double, so the range is checked against the float.
    EXPECT_THROW(ParseNumber<float>(Str("3.5e38")), ScriptException);
}

// Round trips: "R" text reads back as the same value for doubles and floats.
TEST_F(FormattingTest, RoundTripTextReadsBack)
{
    // Includes the smallest subnormal and the largest finite double, where a lost digit or an
    // early overflow would show.
    for (double value : {0.1, 1.0 / 3, 2.0 / 3, 1e-300, 5e-324, 1.7976931348623157e308, 123456.789, -0.000123, 3.0})
        EXPECT_EQ(ParseNumber<double>(NumberToString<double>(value, Str("R"))), value) << value;
    // 16777217 needs 25 bits and is already stored as 16777216; the comparison is with the stored
    // value, not the literal.
    for (float value : {0.1f, 1.0f / 3, 16777217.0f, 1e-45f, 3.4028235e38f, 0.3f})
        EXPECT_EQ(ParseNumber<float>(NumberToString<float>(value, Str("R"))), value) << value;
}

// Booleans read "True" and "False" in any case with white space around.
TEST_F(FormattingTest, BooleanParsing)
{
    EXPECT_TRUE(ParseNumber<bool>(Str("true")));
    EXPECT_FALSE(ParseNumber<bool>(Str(" False ")));
    // Starts as true so that the check for false proves the failed parse wrote the result.
    bool value = true;
    EXPECT_FALSE(TryParseNumber<bool>(Str("yes"), value));
    EXPECT_FALSE(value);
    EXPECT_THROW(ParseNumber<bool>(Str("1")), ScriptException);
    EXPECT_THROW(ParseNumber<bool>(nullptr), ScriptException);
}

}
