/*
 * Turns integers and floating-point values into UTF-16 text, mostly by way of a short decimal
 * digit string with a scale. The format is first split into a standard letter with a precision or,
 * failing that, a custom pattern. Standard forms round the digits and then lay them out; custom
 * patterns are walked twice, once to count placeholders and once to write. Rounding has to precede
 * any test of the sign, because a number that rounds to zero loses it. Text is appended to the
 * caller's string, whose earlier content stays.
 */
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"

#include "Platform/ScriptRuntime/ScriptException.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ScriptRuntime
{

namespace
{

constexpr char16_t kPerMille = u'\u2030';
constexpr char16_t kCurrency = u'\u00A4';
// Large enough for both sources: a 64-bit integer has at most 20 decimal digits, and doubles are
// converted with at most 17.
constexpr int32_t kMaxDigits = 40;

// A decimal number: value = 0.d1d2d3... x 10^scale, without trailing zeros; zero has no digits.
struct Number
{
    // Entries from count onward are not initialized, so reads past the end go through DigitAt.
    // 123.45 is held as 12345 with scale 3, and 0.05 as 5 with scale -1.
    char digits[kMaxDigits];
    int32_t count = 0;
    int32_t scale = 0;
    bool negative = false;
};

// Restores the invariant after digits were cut or filled in. The scale counts from the front, so
// dropping trailing zeros leaves it alone: 1200 becomes 12 with scale 4. An empty number also
// loses its sign, which is why no minus appears before a rounded zero.
void StripZeros(Number& number)
{
    while (number.count > 0 && number.digits[number.count - 1] == '0')
        --number.count;
    if (number.count == 0)
    {
        number.scale = 0;
        number.negative = false;
    }
}

// Division yields the last digit first, hence the reversal. A magnitude of 0 never enters the loop
// and ends as the empty number, with its sign cleared by StripZeros.
Number FromMagnitude(uint64_t magnitude, bool negative)
{
    Number number;
    number.negative = negative;
    char reversed[24];
    int32_t length = 0;
    for (; magnitude; magnitude /= 10)
        reversed[length++] = char('0' + magnitude % 10);
    for (int32_t i = 0; i < length; ++i)
        number.digits[i] = reversed[length - 1 - i];
    number.count = length;
    number.scale = length;
    StripZeros(number);
    return number;
}

// The value correctly rounded to `precision` significant digits.
Number FromDouble(double value, int32_t precision)
{
    // The value must be finite; callers write NaN and the infinities themselves before coming
    // here. The comparison with 0 also catches -0.0, which therefore becomes an unsigned zero.
    Number number;
    if (value == 0)
        return number;
    number.negative = value < 0;
    char text[64];
    // Scientific form puts one digit before the point, so precision - 1 decimals give precision
    // significant digits. The last byte of the buffer is held back for the terminator that atoi
    // needs.
    const auto written = std::to_chars(text, text + sizeof text - 1, std::fabs(value), std::chars_format::scientific,
                                       precision - 1);
    *written.ptr = '\0';
    const char* p = text;
    number.digits[number.count++] = *p++;
    if (*p == '.')
        ++p;
    while (*p >= '0' && *p <= '9' && number.count < kMaxDigits)
        number.digits[number.count++] = *p++;
    // p now stands on the 'e'. The added 1 converts from d.ddd to 0.dddd: 123.45 is written as
    // 1.2345...e+02, and its scale becomes 3.
    number.scale = std::atoi(p + 1) + 1;
    StripZeros(number);
    return number;
}

// Keeps `position` digits, rounding the rest half away from zero.
void Round(Number& number, int32_t position)
{
    // There is nothing to round when the cut lies at or beyond the last digit; the number is
    // already stripped.
    if (position >= number.count)
        return;
    // A negative position means that the first dropped digit is a zero ahead of the stored ones,
    // so the result is zero. 0.0009 at two decimals has scale -3 and position -1. Position 0 still
    // looks at the first digit: 0.005 at two decimals becomes 0.01.
    if (position < 0)
    {
        number.count = 0;
        StripZeros(number);
        return;
    }
    const bool up = number.digits[position] >= '5';
    number.count = position;
    if (up)
    {
        // The carry runs left over nines, which turn into zeros and are simply cut off. When every
        // kept digit is a nine, or none is kept, the result is a single 1 one place higher: 9.99
        // at one decimal goes from 999, scale 1, to 1, scale 2, which is 10.0.
        int32_t i = position - 1;
        while (i >= 0 && number.digits[i] == '9')
            --i;
        if (i < 0)
        {
            number.digits[0] = '1';
            number.count = 1;
            ++number.scale;
        }
        else
        {
            ++number.digits[i];
            number.count = i + 1;
        }
    }
    StripZeros(number);
}

// Both ends read as zero: a negative index is a zero between the decimal point and the first
// stored digit, and an index past count is a trailing zero that was stripped.
char DigitAt(const Number& number, int32_t index)
{
    return index >= 0 && index < number.count ? number.digits[index] : '0';
}

void AppendAscii(std::u16string& out, const char* text)
{
    for (; *text; ++text)
        out += char16_t(*text);
}

// Expects a number already rounded to the wanted decimals, since further digits are dropped
// without rounding, and leaves the sign to the caller. The scale is the number of integer digits;
// at 0 or below a single 0 stands for them.
void AppendFixed(std::u16string& out, const Number& number, int32_t decimals, bool group)
{
    if (number.scale <= 0)
        out += u'0';
    for (int32_t i = 0; i < number.scale; ++i)
    {
        // A comma goes in where the integer digits still to come are a multiple of three: 1234567
        // has scale 7, so commas precede indexes 1 and 4, giving 1,234,567.
        if (group && i > 0 && (number.scale - i) % 3 == 0)
            out += u',';
        out += char16_t(DigitAt(number, i));
    }
    if (decimals > 0)
    {
        out += u'.';
        // With a negative scale the first indexes are negative too and yield zeros: 0.05 has scale
        // -1, so index -1 writes 0 and index 0 writes 5.
        for (int32_t i = 0; i < decimals; ++i)
            out += char16_t(DigitAt(number, number.scale + i));
    }
}

void AppendExponent(std::u16string& out, int32_t exponent, char16_t letter, int32_t minimumDigits, bool plusSign)
{
    out += letter;
    if (exponent < 0)
        out += u'-';
    else if (plusSign)
        out += u'+';
    char text[16];
    // The exponent is made positive first because its sign has already been written; otherwise the
    // minus would appear twice and use up one place of the zero padding.
    std::snprintf(text, sizeof text, "%0*d", minimumDigits, exponent < 0 ? -exponent : exponent);
    AppendAscii(out, text);
}

// d.ddd followed by the exponent; `digits` significant digits shown, or all of them when -1.
void AppendScientific(std::u16string& out, const Number& number, int32_t digits, char16_t letter,
                      int32_t exponentDigits)
{
    // Zero has no stored digits, yet one must be shown; DigitAt supplies it and the exponent is
    // then written as 0.
    const int32_t shown = digits < 0 ? (number.count > 0 ? number.count : 1) : digits;
    out += char16_t(DigitAt(number, 0));
    if (shown > 1)
    {
        out += u'.';
        for (int32_t i = 1; i < shown; ++i)
            out += char16_t(DigitAt(number, i));
    }
    AppendExponent(out, number.count > 0 ? number.scale - 1 : 0, letter, exponentDigits, true);
}

// The general form: fixed-point for exponents from -5 (exclusive) to the precision (exclusive), else scientific.
void AppendGeneral(std::u16string& out, const Number& number, int32_t precision, char16_t letter)
{
    if (number.negative)
        out += u'-';
    // The scale refers to 0.ddd and the exponent to d.ddd, hence the difference of 1. 0.0001 has
    // exponent -4 and stays fixed-point, while 0.00001 has -5 and becomes 1E-05.
    const int32_t exponent = number.count > 0 ? number.scale - 1 : 0;
    if (exponent > -5 && exponent < precision)
    {
        AppendFixed(out, number, number.count > number.scale ? number.count - number.scale : 0, false);
        return;
    }
    AppendScientific(out, number, -1, letter, 2);
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "F2", "N", "x8": a letter and at most two digits. Anything else is a custom format.
bool ParseStandard(std::u16string_view format, char16_t& letter, int32_t& precision)
{
    if (format.empty())
    {
        letter = u'G';
        precision = -1;
        return true;
    }
    if (!IsAsciiLetter(format[0]) || format.size() > 3)
        return false;
    precision = -1;
    if (format.size() > 1)
    {
        precision = 0;
        for (size_t i = 1; i < format.size(); ++i)
        {
            if (format[i] < u'0' || format[i] > u'9')
                return false;
            precision = precision * 10 + int32_t(format[i] - u'0');
        }
    }
    letter = format[0];
    return true;
}

[[noreturn]] void RaiseBadSpecifier()
{
    RaiseFormatException("Format specifier was invalid.");
}

// F, N, E, P and C, shared by integers and floating point numbers.
bool AppendCommon(std::u16string& out, Number number, char16_t letter, int32_t precision)
{
    // Clearing bit 0x20 makes an ASCII letter upper case, so both cases share a branch; E still
    // passes on the original letter to keep its case. The number is a copy, so rounding does not
    // reach the caller, and a false result means nothing was written.
    const char16_t upper = char16_t(letter & ~0x20);
    switch (upper)
    {
    case u'F':
    case u'N':
    {
        const int32_t decimals = precision < 0 ? 2 : precision;
        // Integer digits plus decimals is the count of digits to keep: 123.456 with F2 keeps 3 + 2
        // and gives 123.46. The sign is read afterwards, since rounding to zero clears it.
        Round(number, number.scale + decimals);
        if (number.negative)
            out += u'-';
        AppendFixed(out, number, decimals, upper == u'N');
        return true;
    }
    case u'E':
    {
        const int32_t decimals = precision < 0 ? 6 : precision;
        // One digit stands before the point, so one more than the decimals is kept: 12345.678 with
        // E2 keeps 123 and writes 1.23E+004.
        Round(number, decimals + 1);
        if (number.negative)
            out += u'-';
        AppendScientific(out, number, decimals + 1, letter, 3);
        return true;
    }
    case u'P':
    {
        const int32_t decimals = precision < 0 ? 2 : precision;
        // Multiplying by 100 is a shift of the scale by 2, with no loss of digits: 0.1234 becomes
        // 12.34 %. Zero must keep scale 0, or AppendFixed would write two integer zeros.
        if (number.count > 0)
            number.scale += 2;
        Round(number, number.scale + decimals);
        if (number.negative)
            out += u'-';
        AppendFixed(out, number, decimals, true);
        out += u" %";
        return true;
    }
    case u'C':
    {
        const int32_t decimals = precision < 0 ? 2 : precision;
        Round(number, number.scale + decimals);
        // Negative amounts are put in parentheses instead of taking a minus: -5 gives (¤5.00).
        // Both tests follow the rounding, so the parentheses open and close together.
        if (number.negative)
            out += u'(';
        out += kCurrency;
        AppendFixed(out, number, decimals, true);
        if (number.negative)
            out += u')';
        return true;
    }
    default:
        return false;
    }
}

// The start of section `index` (0 positive, 1 negative, 2 zero) of a custom format; the first section when that
// one is missing or empty.
size_t FindSection(std::u16string_view format, int32_t index)
{
    if (index == 0)
        return 0;
    // Semicolons in quotes or after a backslash are literal text and do not count. In "00;(00)"
    // index 1 gives offset 3. An offset of 0 doubles as the fallback, and callers rely on that to
    // tell a section of its own from the first one.
    int32_t section = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        const char16_t c = format[i];
        if (c == u'\'' || c == u'"')
        {
            while (++i < format.size() && format[i] != c)
            {
            }
        }
        else if (c == u'\\')
            ++i;
        else if (c == u';')
        {
            if (++section == index)
                return i + 1 < format.size() && format[i + 1] != u';' ? i + 1 : 0;
        }
    }
    return 0;
}

bool IsSectionEnd(std::u16string_view format, size_t i)
{
    return i >= format.size() || format[i] == u';';
}

// What the placeholders of one section of a custom format ask for.
struct CustomSection
{
    size_t start = 0;
    int32_t digitCount = 0;       // the digit placeholders, # and 0
    int32_t decimalPosition = -1; // the digit placeholders before the decimal point
    // Both refer to the 0 placeholders: the index of the first, and one past the index of the
    // last. "#,##0.00#" gives digitCount 7, decimalPosition 4, firstDigit 3 and lastDigit 6.
    // INT32_MAX means that there is no 0 at all.
    int32_t firstDigit = INT32_MAX;
    int32_t lastDigit = 0;
    int32_t scaleAdjust = 0; // powers of ten from percent and per mille signs and scaling commas
    bool scientific = false;
    bool groups = false;
};

// An exponent placeholder at i: E or e, an optional sign, then at least one 0.
bool IsExponentPlaceholder(std::u16string_view format, size_t i)
{
    return i + 1 < format.size() && (format[i + 1] == u'0' || ((format[i + 1] == u'+' || format[i + 1] == u'-') &&
                                                               i + 2 < format.size() && format[i + 2] == u'0'));
}

// A comma after a digit placeholder and before the decimal point: a run of commas right before the point scales
// the number down by a thousand each; any other comma asks for digit groups.
void NoteCustomComma(CustomSection& section, int32_t& thousandPosition, int32_t& thousandCount)
{
    // Positions are counted in digit placeholders seen so far, so two commas with the same count
    // belong to one run. A comma at a later count proves that the earlier run did not touch the
    // decimal point, which makes it a grouping comma.
    if (section.digitCount == 0 || section.decimalPosition >= 0)
        return;
    if (thousandPosition >= 0)
    {
        if (thousandPosition == section.digitCount)
        {
            ++thousandCount;
            return;
        }
        section.groups = true;
    }
    thousandPosition = section.digitCount;
    thousandCount = 1;
}

// Quoted text, escapes and exponent placeholders must be skipped here just as AppendCustom skips
// them. If the two walks disagreed on which characters are digit placeholders, digits would land
// in the wrong places.
CustomSection MeasureCustomSection(std::u16string_view format, size_t start)
{
    CustomSection section;
    section.start = start;
    int32_t thousandPosition = -1;
    int32_t thousandCount = 0;
    for (size_t i = start; !IsSectionEnd(format, i); ++i)
    {
        const char16_t c = format[i];
        switch (c)
        {
        case u'#':
            ++section.digitCount;
            break;
        case u'0':
            if (section.firstDigit == INT32_MAX)
                section.firstDigit = section.digitCount;
            section.lastDigit = ++section.digitCount;
            break;
        case u'.':
            if (section.decimalPosition < 0)
                section.decimalPosition = section.digitCount;
            break;
        case u',':
            NoteCustomComma(section, thousandPosition, thousandCount);
            break;
        case u'%':
            section.scaleAdjust += 2;
            break;
        case kPerMille:
            section.scaleAdjust += 3;
            break;
        case u'\'':
        case u'"':
            while (++i < format.size() && format[i] != c)
            {
            }
            break;
        case u'\\':
            if (i + 1 < format.size())
                ++i;
            break;
        case u'E':
        case u'e':
            if (IsExponentPlaceholder(format, i))
            {
                ++i;
                while (i + 1 < format.size() && format[i + 1] == u'0')
                    ++i;
                section.scientific = true;
            }
            break;
        default:
            break;
        }
        if (i >= format.size())
            break;
    }
    // A pattern without a point has it after the last placeholder. This must be settled before the
    // last comma run is judged: "0,," divides by a million, so 1234567 gives 1, while "#,##0,"
    // both groups and divides by a thousand.
    if (section.decimalPosition < 0)
        section.decimalPosition = section.digitCount;
    if (thousandPosition >= 0)
    {
        if (thousandPosition == section.decimalPosition)
            section.scaleAdjust -= thousandCount * 3;
        else
            section.groups = true;
    }
    return section;
}

// The section for the number's sign, with the number scaled and rounded to it; a number that rounds to zero
// takes the zero section when there is one.
CustomSection ChooseCustomSection(Number& number, std::u16string_view format)
{
    // Zero is tested before the sign. The loop body runs at most once: either digits remain and it
    // breaks, or the number has become empty and the zero section is looked up.
    const int32_t index = number.count == 0 ? 2 : number.negative ? 1 : 0;
    CustomSection section = MeasureCustomSection(format, FindSection(format, index));
    while (number.count != 0)
    {
        number.scale += section.scaleAdjust;
        // Outside scientific form this keeps the integer digits plus the placeholders after the
        // point: for "0.00" that is 3 - 1 = 2 decimals. In scientific form each digit placeholder
        // takes one significant digit.
        Round(number,
              section.scientific ? section.digitCount : number.scale + section.digitCount - section.decimalPosition);
        if (number.count != 0)
            break;
        // -0.001 with "0.00;(0.00)" starts in the negative section, rounds to zero and, having no
        // third section, moves to the first one: the text is 0.00, without parentheses.
        const size_t zeroSection = FindSection(format, 2);
        if (zeroSection == section.start)
            break;
        section = MeasureCustomSection(format, zeroSection);
    }
    return section;
}

// An exponent placeholder of a scientific section writes the exponent, once; otherwise its characters are
// written as they stand. i is left on the placeholder's last character.
void AppendCustomExponent(std::u16string& out, const Number& number, std::u16string_view format, size_t& i,
                          int32_t decimalPosition, bool& scientific)
{
    const char16_t c = format[i];
    // In the literal branch the sign and zeros are consumed together with the letter; otherwise
    // the main loop would take those zeros for digit placeholders.
    if (!scientific || !IsExponentPlaceholder(format, i))
    {
        out += c;
        if (i + 1 < format.size() && (format[i + 1] == u'+' || format[i + 1] == u'-'))
            out += format[++i];
        while (i + 1 < format.size() && format[i + 1] == u'0')
            out += format[++i];
        return;
    }
    const bool plusSign = format[i + 1] == u'+';
    if (format[i + 1] != u'0')
        ++i;
    int32_t zeros = 0;
    while (i + 1 < format.size() && format[i + 1] == u'0')
    {
        ++i;
        ++zeros;
    }
    // The digits ahead of the point lower the exponent: 12345 has scale 5, so "0.00E+0" gives
    // 1.23E+4 and "00.0E+0" gives 12.3E+3. The limit of 10 keeps the padded exponent within
    // AppendExponent's buffer.
    AppendExponent(out, number.count == 0 ? 0 : number.scale - decimalPosition, c, std::min(zeros, 10), plusSign);
    scientific = false;
}

// Writes the number through the section's characters, digit by digit.
class CustomDigitWriter
{
public:
    // Number and section are held by reference, so both must outlive the writer and be final,
    // rounding included. m_Position counts places down to the decimal point and goes on at 0 and
    // below for decimals.
    CustomDigitWriter(std::u16string& out, const Number& number, const CustomSection& section)
        : m_Out(out), m_Number(number), m_Section(section),
          m_FirstDigit(section.firstDigit < section.decimalPosition ? section.decimalPosition - section.firstDigit : 0),
          m_LastDigit(section.lastDigit > section.decimalPosition ? section.decimalPosition - section.lastDigit : 0)
    {
        if (section.scientific)
            m_Position = section.decimalPosition;
        else
        {
            // m_Adjust compares integer digits with integer placeholders. Above zero it counts
            // digits that have no placeholder; below zero, placeholders that come before the first
            // stored digit. 7 with "000" starts at position 3 with m_Adjust -2 and gives 007.
            m_Position = number.scale > section.decimalPosition ? number.scale : section.decimalPosition;
            m_Adjust = number.scale - section.decimalPosition;
        }
    }

    // The number has more integer digits than the format has placeholders: they all go before the first one.
    void WriteExtraIntegerDigits()
    {
        while (m_Adjust > 0)
        {
            m_Out += char16_t(m_Next < m_Number.count ? m_Number.digits[m_Next++] : '0');
            GroupAfter();
            --m_Position;
            --m_Adjust;
        }
    }
    bool HasExtraIntegerDigits() const { return m_Adjust > 0; }

    void WriteDigitPlaceholder()
    {
        char digit;
        // Ahead of the stored digits a zero is written from the first 0 placeholder onward; a #
        // further left writes nothing. Once the digits run out, zeros continue down to the last 0
        // placeholder, so 1.5 with "0.0#" stays 1.5, while 1200, stored as 12, gets its integer
        // zeros back.
        if (m_Adjust < 0)
        {
            ++m_Adjust;
            digit = m_Position <= m_FirstDigit ? '0' : '\0';
        }
        else
            digit = m_Next < m_Number.count ? m_Number.digits[m_Next++] : m_Position > m_LastDigit ? '0' : '\0';
        if (digit)
        {
            m_Out += char16_t(digit);
            GroupAfter();
        }
        --m_Position;
    }

    void WriteDecimalPoint()
    {
        if (m_Position != 0 || m_DecimalWritten)
            return;
        // The point appears when a 0 placeholder follows it or digits are left to show: with
        // "0.##", 5 gives 5 and 5.1 gives 5.1.
        if (m_LastDigit < 0 || (m_Section.decimalPosition < m_Section.digitCount && m_Next < m_Number.count))
        {
            m_Out += u'.';
            m_DecimalWritten = true;
        }
    }

private:
    void GroupAfter()
    {
        // Must run before m_Position is lowered, as m_Position - 1 is then the number of integer
        // digits still to come. The first test rules out the ones digit and the decimals.
        if (m_Section.groups && m_Position > 1 && (m_Position - 1) % 3 == 0)
            m_Out += u',';
    }

    std::u16string& m_Out;
    const Number& m_Number;
    const CustomSection& m_Section;
    const int32_t m_FirstDigit; // the zero placeholders' reach into the integer digits
    const int32_t m_LastDigit;  // and into the decimals (negative)
    int32_t m_Position = 0;     // the place of the next placeholder, counted down to the decimal point
    int32_t m_Adjust = 0;
    int32_t m_Next = 0; // the next digit of the number to write
    bool m_DecimalWritten = false;
};

void AppendCustom(std::u16string& out, Number number, std::u16string_view format)
{
    // The choice also scales and rounds this copy of the number, so the sign and the writer must
    // come after it. A negative section of its own expresses the sign itself: -5 with "00;(00)"
    // gives (05), with no minus added.
    const CustomSection section = ChooseCustomSection(number, format);
    if (number.negative && section.start == 0)
        out += u'-';
    CustomDigitWriter writer(out, number, section);
    bool scientific = section.scientific;
    for (size_t i = section.start; !IsSectionEnd(format, i); ++i)
    {
        const char16_t c = format[i];
        // Surplus integer digits wait for the first placeholder or point, so literal text ahead of
        // them stays in front: 123 with "$0" gives $123.
        if (writer.HasExtraIntegerDigits() && (c == u'#' || c == u'0' || c == u'.'))
            writer.WriteExtraIntegerDigits();
        switch (c)
        {
        case u'#':
        case u'0':
            writer.WriteDigitPlaceholder();
            break;
        case u'.':
            writer.WriteDecimalPoint();
            break;
        case u',':
            break;
        case u'\'':
        case u'"':
            while (++i < format.size() && format[i] != c)
                out += format[i];
            break;
        case u'\\':
            if (i + 1 < format.size())
                out += format[++i];
            break;
        case u'E':
        case u'e':
            AppendCustomExponent(out, number, format, i, section.decimalPosition, scientific);
            break;
        default:
            out += c;
            break;
        }
    }
}

bool AppendSpecial(std::u16string& out, double value)
{
    if (std::isnan(value))
        out += u"NaN";
    else if (std::isinf(value))
        out += value > 0 ? u"Infinity" : u"-Infinity";
    else
        return false;
    return true;
}

void FormatReal(std::u16string& out, double value, std::u16string_view format, bool single)
{
    // Must come first, since the digit conversion below expects a finite value.
    if (AppendSpecial(out, value))
        return;
    const int32_t defaultDigits = single ? 7 : 15;
    const int32_t fullDigits = single ? 9 : 17;
    char16_t letter;
    int32_t precision;
    if (!ParseStandard(format, letter, precision))
    {
        AppendCustom(out, FromDouble(value, defaultDigits), format);
        return;
    }
    switch (letter & ~0x20)
    {
    case u'G':
    {
        const int32_t digits = precision <= 0 ? defaultDigits : precision;
        // Asking for more than the default digits switches to the full count before rounding: G16
        // of a double rounds 17 digits to 16. G0 counts as no precision.
        Number number = FromDouble(value, digits <= defaultDigits ? defaultDigits : fullDigits);
        Round(number, digits);
        AppendGeneral(out, number, digits, letter == u'g' ? u'e' : u'E');
        return;
    }
    case u'R':
    {
        // A single was widened from float without loss, so the cast back restores the exact value
        // and the shorter float digits are tried.
        const std::string text = single ? RoundTripText(float(value)) : RoundTripText(value);
        for (char c : text)
            out += char16_t(c);
        return;
    }
    default:
        if (!AppendCommon(out, FromDouble(value, defaultDigits), letter, precision))
            RaiseBadSpecifier();
    }
}

void FormatWhole(std::u16string& out, uint64_t magnitude, bool negative, uint64_t bits, int32_t bytes,
                 std::u16string_view format)
{
    char16_t letter;
    int32_t precision;
    if (!ParseStandard(format, letter, precision))
    {
        AppendCustom(out, FromMagnitude(magnitude, negative), format);
        return;
    }
    switch (letter & ~0x20)
    {
    case u'D':
    case u'R':
    case u'G':
    {
        Number number = FromMagnitude(magnitude, negative);
        // Scientific form is needed only when there are more integer digits than the precision:
        // 12345 with G2 becomes 1.2E+04. Other integers take the plain path, where precision pads
        // D alone: 42 with D5 gives 00042.
        if ((letter & ~0x20) == u'G' && precision > 0 && number.count > 0 && number.scale > precision)
        {
            Round(number, precision);
            AppendGeneral(out, number, precision, letter == u'g' ? u'e' : u'E');
            return;
        }
        if (negative && magnitude)
            out += u'-';
        char16_t digits[24];
        int32_t count = 0;
        do
        {
            digits[count++] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        const int32_t minimum = (letter & ~0x20) == u'D' ? precision : -1;
        for (int32_t i = count; i < minimum; ++i)
            out += u'0';
        while (count > 0)
            out += digits[--count];
        return;
    }
    case u'X':
    {
        // Negative values arrive sign-extended to 64 bits, so the bits above the type's width are
        // cut: -1 in one byte gives FF. Eight bytes need no mask, and shifting by 64 would be
        // undefined.
        if (bytes < 8)
            bits &= (uint64_t(1) << (bytes * 8)) - 1;
        const char* alphabet = letter == u'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        char16_t digits[16];
        int32_t count = 0;
        // The test stands at the end so that zero still writes one digit.
        do
        {
            digits[count++] = char16_t(alphabet[bits & 15]);
            bits >>= 4;
        } while (bits);
        for (int32_t i = count; i < precision; ++i)
            out += u'0';
        while (count > 0)
            out += digits[--count];
        return;
    }
    default:
        if (!AppendCommon(out, FromMagnitude(magnitude, negative), letter, precision))
            RaiseBadSpecifier();
    }
}

template <class F>
std::string ShortestText(F value, int32_t shorter, int32_t longer)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", shorter - 1, double(value));
    // The text is read back in the value's own type, because a float needs to match only as a
    // float. 0.1 survives 15 digits; 0.1 + 0.2 does not and takes 17, giving 0.30000000000000004.
    const bool exact = std::is_same_v<F, float> ? std::strtof(text, nullptr) == value : std::strtod(text, nullptr) == value;
    const int32_t digits = exact ? shorter : longer;
    Number number = FromDouble(double(value), digits);
    std::u16string out;
    AppendGeneral(out, number, digits, u'E');
    std::string ascii;
    for (char16_t c : out)
        ascii += char(c);
    return ascii;
}

}

std::string RoundTripText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return ShortestText(value, 15, 17);
}

std::string RoundTripText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return ShortestText(value, 7, 9);
}

void FormatInteger(std::u16string& out, int64_t value, int32_t bytes, std::u16string_view format)
{
    const bool negative = value < 0;
    // The subtraction is done unsigned because the smallest int64_t has no positive counterpart;
    // it yields 2^63 without signed overflow.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    FormatWhole(out, magnitude, negative, uint64_t(value), bytes, format);
}

void FormatUnsigned(std::u16string& out, uint64_t value, int32_t bytes, std::u16string_view format)
{
    FormatWhole(out, value, false, value, bytes, format);
}

void FormatDouble(std::u16string& out, double value, std::u16string_view format)
{
    FormatReal(out, value, format, false);
}

void FormatSingle(std::u16string& out, float value, std::u16string_view format)
{
    FormatReal(out, double(value), format, true);
}

}
