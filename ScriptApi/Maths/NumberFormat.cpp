/*
 * Formats numbers as text, independent of the locale. FormatSingle settles NaN and infinities,
 * parses the format and hands over to Fixed, Scientific, General or Custom. Each of these gets a
 * digit string and a power of ten from ToDecimal, which rounds to a limited number of significant
 * digits; Fixed and Custom then round again at the wanted decimal place through RoundFixed. The
 * second rounding works on decimal digits, so binary fractions no longer influence it.
 */
#include "ScriptApi/Maths/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace OrrinEngine
{

namespace
{
// Digits past the seventh are lost before any format applies: 16777216 with "F0" gives 16777220.
constexpr int kSingleDigits = 7;

// The value's decimal digits (without leading zeros) and the power of ten of the first one.
struct Decimal
{
    // The point belongs after the first digit, and trailing zeros are kept: 123.45 at seven digits
    // is "1234500" with exponent 2.
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal ToDecimal(float value, int significant)
{
    Decimal d;
    // signbit is also true for negative zero, so the writers check for a zero value before they
    // print a minus.
    d.negative = std::signbit(value);
    if (value == 0.0f)
    {
        d.digits = "0";
        return d;
    }
    char buffer[64];
    // The e conversion prints one digit before the point, so the precision is one less than the
    // digits wanted.
    std::snprintf(buffer, sizeof(buffer), "%.*e", significant - 1, std::fabs(double(value)));
    const char* e = buffer;
    while (*e && *e != 'e')
    {
        // Collecting only digits steps over the decimal separator, whichever character the C
        // locale prints.
        if (*e >= '0' && *e <= '9')
            d.digits.push_back(*e);
        ++e;
    }
    d.exponent = *e ? std::atoi(e + 1) : 0;
    return d;
}

// Rounds half away from zero so that `decimals` digits remain after the point; returns the integer and
// fraction digits.
void RoundFixed(const Decimal& d, int decimals, std::string& integerPart, std::string& fraction)
{
    std::string digits = d.digits;
    int exponent = d.exponent;
    // The number of leading digits that survive. For 123.45 to one decimal it is 2 + 1 + 1 = 4, so
    // "1234" stays and the next digit, 5, rounds it up to 123.5.
    int keep = exponent + 1 + decimals;
    // The first digit lies beyond the rounding digit, so the value is zero at this precision:
    // 0.004 to one decimal gives -1.
    if (keep < 0)
    {
        digits = "0";
        exponent = 0;
    }
    else if (keep < int(digits.size()))
    {
        bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up)
        {
            // Carries through nines. For 9.96 to one decimal "99" becomes "00", then a 1 goes in
            // front and the exponent rises, giving 10.0. With keep at 0 the loop does not run and
            // the inserted 1 is the whole result, as for 0.06, which becomes 0.1.
            int i = keep - 1;
            for (; i >= 0; --i)
            {
                if (digits[size_t(i)] == '9')
                    digits[size_t(i)] = '0';
                else
                {
                    ++digits[size_t(i)];
                    break;
                }
            }
            if (i < 0)
            {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        // Nothing was kept and nothing rounded up, as for 0.04 to one decimal.
        if (digits.empty())
        {
            digits = "0";
            exponent = 0;
        }
    }
    integerPart.clear();
    fraction.clear();
    for (int position = exponent; position >= 0; --position)
    {
        int index = exponent - position;
        integerPart.push_back(index < int(digits.size()) ? digits[size_t(index)] : '0');
    }
    if (integerPart.empty())
        integerPart = "0";
    for (int k = 1; k <= decimals; ++k)
    {
        // The index is negative for places ahead of the first digit: 0.05 has exponent -2, so the
        // first decimal is a filled zero and the second is the 5.
        int index = exponent + k;
        fraction.push_back(index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0');
    }
}

bool IsAllZero(const std::string& a, const std::string& b)
{
    for (char c : a)
        if (c != '0')
            return false;
    for (char c : b)
        if (c != '0')
            return false;
    return true;
}

std::string Group(const std::string& integerPart)
{
    std::string out;
    int count = int(integerPart.size());
    for (int i = 0; i < count; ++i)
    {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // six left and one with three left.
        if (i > 0 && (count - i) % 3 == 0)
            out.push_back(',');
        out.push_back(integerPart[size_t(i)]);
    }
    return out;
}

std::string Fixed(float value, int decimals, bool grouped)
{
    Decimal d = ToDecimal(value, kSingleDigits);
    std::string integerPart, fraction;
    RoundFixed(d, decimals, integerPart, fraction);
    std::string out;
    // The sign is decided after rounding, so -0.04 with "F1" prints 0.0 without a minus.
    if (d.negative && !IsAllZero(integerPart, fraction))
        out.push_back('-');
    out += grouped ? Group(integerPart) : integerPart;
    if (decimals > 0)
        out += "." + fraction;
    return out;
}

std::string ExponentText(int exponent, int minDigits, bool plusSign)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%s%0*d", exponent < 0 ? "-" : (plusSign ? "+" : ""), minDigits,
                  std::abs(exponent));
    return buffer;
}

std::string Scientific(float value, int decimals, char letter)
{
    // At most nine significant digits are requested; further decimals are filled with zeros below.
    Decimal d = ToDecimal(value, decimals + 1 > 9 ? 9 : decimals + 1);
    std::string out = d.negative && value != 0.0f ? "-" : "";
    out.push_back(d.digits[0]);
    if (decimals > 0)
    {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(i < int(d.digits.size()) ? d.digits[size_t(i)] : '0');
    }
    out.push_back(letter);
    return out + ExponentText(d.exponent, 3, true);
}

std::string General(float value, int precision, char letter)
{
    // Zero or less selects the default of seven digits, which is how a bare "G" and an empty
    // format arrive.
    if (precision <= 0 || precision > 9)
        precision = precision > 9 ? 9 : kSingleDigits;
    Decimal d = ToDecimal(value, precision);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string out = d.negative && value != 0.0f ? "-" : "";
    // Plain notation covers exponents from -5 up to precision - 1. At seven digits 0.00001234
    // stays plain, while 12345678 becomes 1.234568E+07.
    if (d.exponent >= -5 && d.exponent < precision)
    {
        if (d.exponent < 0)
            out += "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
        else
        {
            std::string integerPart = d.digits.substr(0, std::min(d.digits.size(), size_t(d.exponent + 1)));
            // Restores integer zeros stripped above: 1200 has the digits "12" and exponent 3.
            integerPart.resize(size_t(d.exponent + 1), '0');
            out += integerPart;
            if (d.digits.size() > size_t(d.exponent + 1))
                out += "." + d.digits.substr(size_t(d.exponent + 1));
        }
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1)
        out += "." + d.digits.substr(1);
    out.push_back(letter);
    return out + ExponentText(d.exponent, 2, true);
}

// "0.00", "#.##", "0.0##": required and optional decimals, and whether a zero integer part is written.
std::string Custom(float value, std::string_view format)
{
    size_t point = format.find('.');
    std::string_view integerFormat = format.substr(0, point);
    int required = 0, optional = 0;
    if (point != std::string_view::npos)
        for (char c : format.substr(point + 1))
        {
            // A 0 makes every # before it required too, so ".#0" always shows two decimals.
            if (c == '0')
                required += 1 + optional, optional = 0;
            else if (c == '#')
                ++optional;
        }
    int decimals = required + optional;
    Decimal d = ToDecimal(value, kSingleDigits);
    std::string integerPart, fraction;
    RoundFixed(d, decimals, integerPart, fraction);
    while (int(fraction.size()) > required && fraction.back() == '0')
        fraction.pop_back();
    int minInteger = 0;
    for (char c : integerFormat)
        if (c == '0')
            ++minInteger;
    // Without a 0 before the point, 0.5 under "#.##" prints as .5 and zero prints as an empty
    // string.
    if (integerPart == "0" && minInteger == 0)
        integerPart.clear();
    while (int(integerPart.size()) < minInteger)
        integerPart.insert(integerPart.begin(), '0');
    std::string out;
    if (d.negative && !IsAllZero(integerPart, fraction))
        out.push_back('-');
    out += integerPart;
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}
}

std::string FormatSingle(float value, std::string_view format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (format.empty())
        return General(value, 0, 'E');
    char kind = format[0];
    std::string_view rest = format.substr(1);
    bool standard = (kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z');
    // -1 marks a missing precision, so "F" can default to two decimals while "F0" shows none.
    int precision = -1;
    if (standard && !rest.empty())
    {
        precision = 0;
        for (char c : rest)
        {
            // Testing the size before the next digit is added keeps precision at 999 or less, so
            // it cannot overflow. A rejected suffix sends the format to the custom check.
            if (c < '0' || c > '9' || precision > 99)
            {
                standard = false;
                break;
            }
            precision = precision * 10 + (c - '0');
        }
    }
    if (standard)
    {
        switch (kind)
        {
        case 'F': case 'f': return Fixed(value, precision < 0 ? 2 : precision, false);
        case 'N': case 'n': return Fixed(value, precision < 0 ? 2 : precision, true);
        case 'P': case 'p': return Fixed(value * 100.0f, precision < 0 ? 2 : precision, true) + " %";
        case 'E': case 'e': return Scientific(value, precision < 0 ? 6 : precision, kind);
        case 'G': case 'g': return General(value, precision < 0 ? 0 : precision, kind == 'G' ? 'E' : 'e');
        // Nine significant digits are enough to tell any two floats apart, at the price of longer
        // text: 0.1f gives 0.100000001.
        case 'R': case 'r': return General(value, 9, 'E');
        default: break;
        }
        return std::string(format);
    }
    if (format.find_first_of("0#") != std::string_view::npos)
        return Custom(value, format);
    return std::string(format);
}

std::string FormatInt(int32_t value)
{
    return std::to_string(value);
}

}
