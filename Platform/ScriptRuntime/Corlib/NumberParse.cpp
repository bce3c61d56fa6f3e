/*
 * Reads integers, floating-point numbers and Booleans from UTF-16 text and reports failure through
 * the return value, leaving the result untouched. Decimal text is scanned under the style flags
 * into digits and a power of ten; integers are then built in 128 bits and checked against their
 * width, while reals are handed to std::from_chars. Hexadecimal integers take a separate path that
 * works on bits. Invalid style flags are the exception: CheckNumberStyles raises for them, and the
 * parsers do not repeat that check.
 */
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"

#include "Platform/ScriptRuntime/ScriptException.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ScriptRuntime
{

namespace
{

bool IsWhite(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}

// The number as decimal digits and a power of ten (value = digits x 10^exponent), read by the styles.
struct Scanned
{
    // Empty after a successful scan means the value is zero, whatever the exponent says. "0012.50"
    // read as a real gives 1250 with exponent -2.
    std::string digits; // significant digits, leading zeros dropped
    int64_t exponent = 0;
    bool negative = false;
    bool fractionNonZero = false; // digits after the point that are not zero (integers refuse them)
};

bool MatchWord(std::u16string_view text, size_t& i, std::u16string_view word)
{
    // i must not exceed the text's size, or the unsigned difference would wrap. Only the text is
    // lowered, so word has to be given in lower case. i moves only on a full match.
    if (text.size() - i < word.size())
        return false;
    for (size_t k = 0; k < word.size(); ++k)
    {
        char16_t c = text[i + k];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != word[k])
            return false;
    }
    i += word.size();
    return true;
}

bool Scan(std::u16string_view text, int32_t styles, Scanned& out, bool integer)
{
    size_t i = 0;
    // Trailing zero characters are ignored, as the core library does.
    size_t end = text.size();
    while (end > 0 && text[end - 1] == 0)
        --end;
    text = text.substr(0, end);
    if (styles & kAllowLeadingWhite)
        while (i < text.size() && IsWhite(text[i]))
            ++i;
    // Parentheses already mean negative, so they rule out a sign on either side; a leading sign
    // likewise rules out a trailing one.
    bool parenthesis = false;
    bool signSeen = false;
    if ((styles & kAllowParentheses) && i < text.size() && text[i] == u'(')
    {
        parenthesis = true;
        out.negative = true;
        ++i;
    }
    if (!parenthesis && (styles & kAllowLeadingSign) && i < text.size() && (text[i] == u'+' || text[i] == u'-'))
    {
        out.negative = text[i] == u'-';
        signSeen = true;
        ++i;
    }
    if ((styles & kAllowCurrencySymbol) && i < text.size() && text[i] == u'\u00A4')
        ++i;
    bool anyDigit = false;
    bool point = false;
    int64_t exponent = 0;
    for (; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9')
        {
            anyDigit = true;
            if (point)
            {
                if (c != u'0')
                    out.fractionNonZero = true;
                // For integers, decimals are not stored, only whether one of them was not zero:
                // "12.00" reads as 12, while "12.5" is flagged for the caller to refuse.
                if (integer)
                    continue;
                --exponent;
            }
            // The exponent was lowered before this test, so zeros right after the point still
            // count: "0.05" gives 5 with exponent -2. Past the digit limit a decimal's decrease
            // and the increase below cancel out.
            if (out.digits.empty() && c == u'0')
                continue;
            if (out.digits.size() < 800)
                out.digits += char(c);
            else
                ++exponent; // a digit beyond what any value needs still counts for the magnitude
        }
        else if (c == u'.' && (styles & kAllowDecimalPoint) && !point)
            point = true;
        else if (c == u',' && (styles & kAllowThousands) && !point && anyDigit)
            continue;
        else
            break;
    }
    if (!anyDigit)
        return false;
    if ((styles & kAllowExponent) && i < text.size() && (text[i] == u'e' || text[i] == u'E'))
    {
        // j looks ahead and i follows only once a digit is found. In "5e" the letter therefore
        // stays unread and the final length check refuses the text.
        size_t j = i + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponentNegative = text[j++] == u'-';
        if (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
        {
            int64_t value = 0;
            // Growth stops once the value reaches 100000, which avoids overflow on long exponents,
            // but the remaining digits are still consumed.
            for (; j < text.size() && text[j] >= u'0' && text[j] <= u'9'; ++j)
                if (value < 100000)
                    value = value * 10 + (text[j] - u'0');
            exponent += exponentNegative ? -value : value;
            i = j;
        }
    }
    if ((styles & kAllowTrailingSign) && !signSeen && !parenthesis && i < text.size() &&
        (text[i] == u'+' || text[i] == u'-'))
    {
        out.negative = text[i] == u'-';
        ++i;
    }
    if (parenthesis)
    {
        if (i >= text.size() || text[i] != u')')
            return false;
        ++i;
    }
    if (styles & kAllowTrailingWhite)
        while (i < text.size() && IsWhite(text[i]))
            ++i;
    // Leftover characters make the whole text invalid; a valid prefix is not enough.
    if (i != text.size())
        return false;
    out.exponent = exponent;
    return true;
}

ParseStatus ParseHex(std::u16string_view text, int32_t styles, int32_t bytes, uint64_t& bits)
{
    size_t i = 0;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == 0)
        --end;
    if (styles & kAllowLeadingWhite)
        while (i < end && IsWhite(text[i]))
            ++i;
    bits = 0;
    bool any = false;
    bool overflow = false;
    for (; i < end; ++i)
    {
        const int32_t digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        any = true;
        // A nonzero top nibble would be pushed out of the type by the shift. With one byte "FF"
        // fits and "FFF" overflows, while leading zeros do no harm. The scan goes on after an
        // overflow because a bad character later on must still be reported as Format.
        if (bits >> (bytes * 8 - 4))
            overflow = true;
        bits = (bits << 4) | uint64_t(digit);
    }
    if (styles & kAllowTrailingWhite)
        while (i < end && IsWhite(text[i]))
            ++i;
    if (!any || i != end)
        return ParseStatus::Format;
    return overflow ? ParseStatus::Overflow : ParseStatus::Ok;
}

template <class F>
ParseStatus ParseReal(std::u16string_view text, int32_t styles, F& result)
{
    {
        // The special words are tried before the scan and without regard to the styles, including
        // the white space around them. A sign is accepted before infinity but not before nan.
        size_t i = 0;
        size_t end = text.size();
        while (end > 0 && (text[end - 1] == 0 || IsWhite(text[end - 1])))
            --end;
        while (i < end && IsWhite(text[i]))
            ++i;
        const std::u16string_view word = text.substr(i, end - i);
        size_t k = 0;
        if (MatchWord(word, k, u"nan") && k == word.size())
        {
            result = std::numeric_limits<F>::quiet_NaN();
            return ParseStatus::Ok;
        }
        // A text such as "nanx" matches the word and moves k before the length test fails, so k
        // has to start again.
        k = 0;
        bool negative = false;
        if (!word.empty() && (word[0] == u'-' || word[0] == u'+'))
        {
            negative = word[0] == u'-';
            k = 1;
        }
        if (MatchWord(word, k, u"infinity") && k == word.size())
        {
            result = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
            return ParseStatus::Ok;
        }
    }
    Scanned scanned;
    if (!Scan(text, styles, scanned, false))
        return ParseStatus::Format;
    // Zero is settled before the magnitude checks, so a huge exponent on it is no overflow. The
    // sign is kept as -0.0.
    if (scanned.digits.empty())
    {
        result = scanned.negative ? -F(0) : F(0);
        return ParseStatus::Ok;
    }
    // digits x 10^exponent; the magnitude's decimal exponent decides overflow against underflow.
    const int64_t magnitude = int64_t(scanned.digits.size()) + scanned.exponent;
    // The limits lie well outside the range of a double, about 1e308 down to 5e-324, so clear
    // cases end here and borderline ones are left to from_chars.
    if (magnitude > 400)
        return ParseStatus::Overflow;
    if (magnitude < -400)
    {
        result = scanned.negative ? -F(0) : F(0);
        return ParseStatus::Ok;
    }
    std::string ascii = scanned.digits + "e" + std::to_string(scanned.exponent);
    F value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
    {
        // from_chars reports too large and too small with the same error and leaves value alone;
        // the magnitude tells them apart. "1e-350" has magnitude -349 and becomes zero.
        if (magnitude > 0)
            return ParseStatus::Overflow;
        value = 0;
    }
    else if (error != std::errc())
        return ParseStatus::Format;
    if (std::isinf(value))
        return ParseStatus::Overflow;
    result = scanned.negative ? -value : value;
    return ParseStatus::Ok;
}

}

void CheckNumberStyles(int32_t styles, bool allowHex)
{
    if (styles & ~0x3FF)
        RaiseArgumentException("An undefined NumberStyles value is being used.");
    // Hexadecimal allows no sign, point or exponent, so white space flags are its only companions.
    if ((styles & kAllowHexSpecifier) &&
        (!allowHex || (styles & ~(kAllowHexSpecifier | kAllowLeadingWhite | kAllowTrailingWhite))))
        RaiseArgumentException("With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits "
                               "that can be combined into the enum value must be a subset of those in HexNumber.");
}

ParseStatus ParseInteger(std::u16string_view text, int32_t styles, bool isSigned, int32_t bytes, int64_t& result)
{
    const int32_t bits = bytes * 8;
    if (styles & kAllowHexSpecifier)
    {
        uint64_t value = 0;
        ParseStatus status = ParseHex(text, styles, bytes, value);
        if (status != ParseStatus::Ok)
            return status;
        // Hex digits give the type's bits: sign-extend signed types.
        if (isSigned && bits < 64 && (value >> (bits - 1)) & 1)
            value |= ~uint64_t(0) << bits;
        // One byte of "FF" gives -1 for a signed type and 255 for an unsigned one.
        result = int64_t(value);
        return ParseStatus::Ok;
    }
    Scanned scanned;
    if (!Scan(text, styles, scanned, true))
        return ParseStatus::Format;
    // A fraction that is not zero, or an exponent that cuts digits, cannot be an integer.
    if (scanned.fractionNonZero)
        return ParseStatus::Overflow;
    int64_t zeros = scanned.exponent;
    std::string digits = scanned.digits;
    // A negative exponent may remove only zeros: "1200e-2" is 12, but "12e-1" would lose a digit
    // and reports Overflow. Zero has no digits left to remove.
    while (zeros < 0)
    {
        if (digits.empty())
            break;
        if (digits.back() != '0')
            return ParseStatus::Overflow;
        digits.pop_back();
        ++zeros;
    }
    // The largest 64-bit value has 20 digits and leading zeros are already gone, so anything
    // longer cannot fit. The bound also keeps the 128-bit arithmetic from overflowing and the loop
    // over zeros short.
    if (int64_t(digits.size()) + (digits.empty() ? 0 : zeros) > 20)
        return ParseStatus::Overflow;
    unsigned __int128 magnitude = 0;
    for (char c : digits)
        magnitude = magnitude * 10 + unsigned(c - '0');
    if (!digits.empty())
        for (int64_t k = 0; k < zeros; ++k)
            magnitude *= 10;
    // For signed types this is the size of the minimum, one more than the maximum: with one byte
    // -128 passes and 128 does not. Unsigned types get 255.
    const unsigned __int128 limit = isSigned ? (unsigned __int128)(1) << (bits - 1)
                                             : ((unsigned __int128)(1) << bits) - 1;
    if (scanned.negative)
    {
        if (!isSigned)
        {
            // Unsigned types accept "-0" but no other negative number.
            if (magnitude != 0)
                return ParseStatus::Overflow;
            result = 0;
            return ParseStatus::Ok;
        }
        if (magnitude > limit)
            return ParseStatus::Overflow;
        // Negating in 128 bits lets a magnitude of 2^63 become the smallest int64_t.
        result = int64_t(-(__int128)magnitude);
        return ParseStatus::Ok;
    }
    if (magnitude > (isSigned ? limit - 1 : limit))
        return ParseStatus::Overflow;
    // Unsigned values above the int64_t maximum travel as their bit pattern, so the caller must
    // convert back: 18446744073709551615 arrives as -1.
    result = int64_t(uint64_t(magnitude));
    return ParseStatus::Ok;
}

ParseStatus ParseDouble(std::u16string_view text, int32_t styles, double& result)
{
    return ParseReal(text, styles, result);
}

ParseStatus ParseSingle(std::u16string_view text, int32_t styles, float& result)
{
    // F is float here, so the decimal text is rounded once, straight to float, and not by way of a
    // double.
    return ParseReal(text, styles, result);
}

bool ParseBoolean(std::u16string_view text, bool& result)
{
    size_t start = 0;
    size_t end = text.size();
    // A wider set than IsWhite: null characters, the no-break space and the next-line character
    // are trimmed too, at both ends.
    auto trimmed = [](char16_t c) { return c == 0 || c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x85; };
    while (start < end && trimmed(text[start]))
        ++start;
    while (end > start && trimmed(text[end - 1]))
        --end;
    const std::u16string_view word = text.substr(start, end - start);
    // The word must be matched in full, so "trueish" fails. Such a partial match has already moved
    // i, which is why it is reset before "false" is tried.
    size_t i = 0;
    if (MatchWord(word, i, u"true") && i == word.size())
        result = true;
    else if ((i = 0, MatchWord(word, i, u"false")) && i == word.size())
        result = false;
    else
        return false;
    return true;
}

}
