#pragma once

#include <cstdint>
#include <string_view>

// Numbers from text in the invariant culture, with the core library's number styles. Integers default to
// NumberStyles.Integer (white space around, a leading sign), floating point numbers to Float | AllowThousands
// ("1,234.5e-3"; "NaN", "Infinity" and "-Infinity" in any case). A value outside the type's range is an
// overflow, also for doubles ("1e400"); one too small for the type reads as zero.

namespace ScriptRuntime
{

enum NumberStyleBits : int32_t
{
    kAllowLeadingWhite = 0x1,
    kAllowTrailingWhite = 0x2,
    kAllowLeadingSign = 0x4,
    kAllowTrailingSign = 0x8,
    kAllowParentheses = 0x10,
    kAllowDecimalPoint = 0x20,
    kAllowThousands = 0x40,
    kAllowExponent = 0x80,
    kAllowCurrencySymbol = 0x100,
    kAllowHexSpecifier = 0x200,
    kStyleInteger = 0x7,
    kStyleFloat = 0xA7,
    kStyleNumber = 0x6F,
    kStyleAny = 0x1FF,
};

enum class ParseStatus
{
    Ok,
    Format,
    Overflow,
};

// An integer of `bytes` bytes, signed or not, into a 64-bit value (sign-extended for signed types).
ParseStatus ParseInteger(std::u16string_view text, int32_t styles, bool isSigned, int32_t bytes, int64_t& result);
ParseStatus ParseDouble(std::u16string_view text, int32_t styles, double& result);
ParseStatus ParseSingle(std::u16string_view text, int32_t styles, float& result);
// "True" or "False" in any case, with white space around.
bool ParseBoolean(std::u16string_view text, bool& result);

// The value of a hexadecimal digit in either case; -1 for another character.
inline int32_t HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Whether the styles are a valid combination for the parse (hex only with white space); System.ArgumentException
// otherwise.
void CheckNumberStyles(int32_t styles, bool allowHex);

}
