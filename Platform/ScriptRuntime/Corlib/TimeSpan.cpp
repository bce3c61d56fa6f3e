/*
 * Builds, combines, formats and parses durations stored as one signed 64-bit count of ticks.
 * Construction from parts or from a floating-point amount goes through whole milliseconds, is
 * range-checked there, and is then scaled to ticks. Formatting splits the unsigned magnitude into
 * days, hours, minutes, seconds and a seven-digit fraction, and parsing puts those parts back
 * together. The digit and literal helpers at the end sit in the ScriptRuntime namespace, outside
 * the anonymous one, so other code can share them.
 */
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace ScriptRuntime;

namespace System
{

namespace
{
// The largest whole number of milliseconds whose tick count still fits in 64 bits. Checking
// against it before multiplying keeps the later scaling from overflowing.
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;

[[noreturn]] void RaiseTooLong()
{
    RaiseOverflowException("TimeSpan overflowed because the duration is too long.");
}

// Parts are signed and simply summed, so 1 hour and -30 minutes make 30 minutes. The callers pass
// 32-bit values widened to 64 bits, which keeps the millisecond total from overflowing before the
// range check. For example, 1 day and 2 hours are 93,600 seconds, or 93,600,000 milliseconds.
int64_t TicksOfParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds)
{
    const int64_t total = (days * 3600 * 24 + hours * 3600 + minutes * 60 + seconds) * 1000 + milliseconds;
    if (total > kMaxMilliseconds || total < -kMaxMilliseconds)
        RaiseArgumentOutOfRangeException(nullptr, "TimeSpan overflowed because the duration is too long.");
    return total * TimeSpan::TicksPerMillisecond;
}

// Turns an amount of some unit into a span, where scale is the number of milliseconds in that
// unit. The result is rounded to a whole millisecond, so finer parts of the value are lost.
TimeSpan Interval(double value, int64_t scale)
{
    // Must come first: NaN compares false with both limits below and would reach the integer
    // conversion, which is undefined for it.
    if (std::isnan(value))
        RaiseArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Adding half with the sign of the value and then truncating rounds halves away from zero.
    // FromSeconds(0.0015) is about 1.5 + 0.5 and gives 2 ms, while 0.0004 gives 0.9 and so 0.
    const double milliseconds = value * double(scale) + (value >= 0 ? 0.5 : -0.5);
    // Infinities fail this test too, so they raise the overflow exception.
    if (milliseconds > double(kMaxMilliseconds) || milliseconds < double(-kMaxMilliseconds))
        RaiseTooLong();
    return TimeSpan(int64_t(milliseconds) * TimeSpan::TicksPerMillisecond);
}

// "[-][d.]hh:mm:ss[.fffffff]"; the general forms leave out zero days and write the fraction without trailing
// zeros ("g") or always with days and seven digits ("G").
void AppendStandard(std::u16string& out, TimeSpan span, char16_t form)
{
    int64_t ticks = span._ticks;
    if (ticks < 0)
    {
        out += u'-';
        // The most negative span has no positive counterpart: its parts are taken from the unsigned value.
    }
    // Negating as unsigned is well defined even for INT64_MIN, where it gives 2^63; negating the
    // signed value would overflow.
    const uint64_t magnitude = ticks < 0 ? uint64_t(0) - uint64_t(ticks) : uint64_t(ticks);
    const uint64_t days = magnitude / uint64_t(TimeSpan::TicksPerDay);
    const uint64_t rest = magnitude % uint64_t(TimeSpan::TicksPerDay);
    const int64_t hours = int64_t(rest / uint64_t(TimeSpan::TicksPerHour));
    // The division gives all minutes of the partial day and the remainder drops those already
    // shown as hours: 01:30:05 holds 90 minutes, which leaves 30.
    const int64_t minutes = int64_t(rest / uint64_t(TimeSpan::TicksPerMinute) % 60);
    const int64_t seconds = int64_t(rest / uint64_t(TimeSpan::TicksPerSecond) % 60);
    const int64_t fraction = int64_t(rest % uint64_t(TimeSpan::TicksPerSecond));
    // For 1 day and 2 hours, "c" gives 1.02:00:00, "g" gives 1:2:00:00 and "G" gives
    // 1:02:00:00.0000000.
    if (form == u'G' || days != 0)
    {
        AppendPaddedNumber(out, int64_t(days), 1);
        out += form == u'c' ? u'.' : u':';
    }
    AppendPaddedNumber(out, hours, form == u'g' ? 1 : 2);
    out += u':';
    AppendPaddedNumber(out, minutes, 2);
    out += u':';
    AppendPaddedNumber(out, seconds, 2);
    if (form == u'G' || fraction != 0)
    {
        out += u'.';
        // The constant form keeps all seven digits once there is a fraction: 1.5 seconds is
        // 00:00:01.5000000 in "c" but 0:00:01.5 in "g".
        out += FractionDigits(fraction, 7, form == u'g');
    }
}

// Walks the format left to right, copying literals and replacing runs of one repeated letter by a
// part of the span. An hour and five minutes under hh\:mm gives 01:05.
void AppendCustomTimeSpan(std::u16string& out, TimeSpan span, std::u16string_view format)
{
    // The parts come from the magnitude and no sign is written, so a span and its negation format
    // alike here.
    const uint64_t magnitude = span._ticks < 0 ? uint64_t(0) - uint64_t(span._ticks) : uint64_t(span._ticks);
    const int64_t days = int64_t(magnitude / uint64_t(TimeSpan::TicksPerDay));
    const uint64_t rest = magnitude % uint64_t(TimeSpan::TicksPerDay);
    const int64_t fraction = int64_t(rest % uint64_t(TimeSpan::TicksPerSecond));
    size_t i = 0;
    while (i < format.size())
    {
        std::u16string_view literal;
        switch (ReadFormatLiteral(format, i, literal))
        {
        case FormatLiteral::Read:
            out += literal;
            // Continues the outer loop, since the helper has already moved i past the literal; the
            // run handling below must not see it.
            continue;
        case FormatLiteral::Bad:
            RaiseFormatException("Input string was not in a correct format.");
        case FormatLiteral::None:
            break;
        }
        const char16_t c = format[i];
        size_t run = 1;
        // The length of the run sets the digit count, so "h" and "hh" differ in padding.
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c)
        {
        case u'd':
            // Eight digits are enough for the day count of the longest span. The run is a minimum
            // width: 12 days print as 12 under "d" and as 012 under "ddd".
            if (run > 8)
                RaiseFormatException("Input string was not in a correct format.");
            AppendPaddedNumber(out, days, int32_t(run));
            break;
        case u'h':
        case u'm':
        case u's':
        {
            if (run > 2)
                RaiseFormatException("Input string was not in a correct format.");
            const uint64_t unit = c == u'h' ? TimeSpan::TicksPerHour : c == u'm' ? TimeSpan::TicksPerMinute
                                                                                : TimeSpan::TicksPerSecond;
            const int64_t value = int64_t(rest / unit % (c == u'h' ? 24 : 60));
            AppendPaddedNumber(out, value, int32_t(run));
            break;
        }
        case u'f':
        case u'F':
        {
            if (run > 7)
                RaiseFormatException("Input string was not in a correct format.");
            // With half a second, "fff" writes 500 and "FFF" writes 5; with no fraction, "FFF"
            // writes nothing.
            out += FractionDigits(fraction, run, c == u'F');
            break;
        }
        default:
            // Other characters must be quoted or escaped in a time span format.
            RaiseFormatException("Input string was not in a correct format.");
        }
        i += run;
    }
}

// Reads decimal digits from i, at most maximumDigits of them, and fails if there are none. Extra
// digits are left in place for the caller's next check to reject: with a limit of 2, "123" gives
// 12 and stops at the 3. The limits used here, 8 at most, keep the value far from overflow.
bool ReadNumber(std::u16string_view text, size_t& i, int64_t& value, int32_t maximumDigits)
{
    const size_t start = i;
    value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && int32_t(i - start) < maximumDigits)
        value = value * 10 + (text[i++] - u'0');
    return i > start;
}

// Keeps malformed text apart from well-formed text with values out of range, because Parse raises
// a different exception for each.
enum class SpanParse
{
    Ok,
    Format,
    Overflow,
};

// The ticks of a parsed span, or Overflow when its days (up to eight digits) do not fit a span.
SpanParse SpanOfParts(bool negative, int64_t days, int64_t rest, TimeSpan& result)
{
    int64_t ticks = 0;
    // The sum is built as a positive magnitude with checked arithmetic; 10,675,200 days is already
    // too many.
    if (__builtin_mul_overflow(days, TimeSpan::TicksPerDay, &ticks) || __builtin_add_overflow(ticks, rest, &ticks))
        return SpanParse::Overflow;
    // Negating cannot overflow, because the magnitude is never negative.
    result = TimeSpan(negative ? -ticks : ticks);
    return SpanParse::Ok;
}

// Accepts a lone day count, or hours and minutes with optional days in front and optional seconds
// and fraction behind, with white space allowed around the whole. The result is written just on
// success.
SpanParse ParseSpan(std::u16string_view text, TimeSpan& result)
{
    size_t i = 0;
    auto white = [&] {
        // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
        while (i < text.size() && (text[i] == u' ' || (text[i] >= 9 && text[i] <= 13)))
            ++i;
    };
    white();
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    int64_t first = 0;
    // Up to eight digits are allowed because this number may turn out to be days; what follows it
    // decides.
    if (!ReadNumber(text, i, first, 8))
        return SpanParse::Format;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (i < text.size() && text[i] == u'.')
    {
        days = first;
        ++i;
        if (!ReadNumber(text, i, hours, 2))
            return SpanParse::Format;
    }
    else if (i < text.size() && text[i] == u':')
        hours = first;
    else
    {
        // With no separator the number is a count of days, so "5" means five days, not five hours.
        white();
        if (i != text.size())
            return SpanParse::Format;
        return SpanOfParts(negative, first, 0, result);
    }
    // Minutes are required once hours are given, so "1.02" is malformed.
    if (i >= text.size() || text[i] != u':')
        return SpanParse::Format;
    ++i;
    if (!ReadNumber(text, i, minutes, 2))
        return SpanParse::Format;
    if (i < text.size() && text[i] == u':')
    {
        ++i;
        if (!ReadNumber(text, i, seconds, 2))
            return SpanParse::Format;
        if (i < text.size() && text[i] == u'.')
        {
            ++i;
            const size_t start = i;
            if (!ReadNumber(text, i, fraction, 7))
                return SpanParse::Format;
            // Scales the digits to ticks by their place: "5" is multiplied by ten six times to
            // 5,000,000, or half a second, while "05" becomes 500,000.
            for (size_t digits = i - start; digits < 7; ++digits)
                fraction *= 10;
        }
    }
    white();
    if (i != text.size())
        return SpanParse::Format;
    // Checked after the whole text has matched, so bad syntax is reported ahead of bad values.
    // "24:00" is well formed but overflows, since 24 is read as hours.
    if (hours > 23 || minutes > 59 || seconds > 59)
        return SpanParse::Overflow;
    return SpanOfParts(negative, days,
                       hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                           seconds * TimeSpan::TicksPerSecond + fraction,
                       result);
}
}

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) : _ticks(TicksOfParts(0, hours, minutes, seconds, 0))
{
}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
    : _ticks(TicksOfParts(days, hours, minutes, seconds, 0))
{
}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : _ticks(TicksOfParts(days, hours, minutes, seconds, milliseconds))
{
}

TimeSpan TimeSpan::FromDays(double value)
{
    // The scales passed here and in the methods below are milliseconds per unit; a day has
    // 86,400,000.
    return Interval(value, 86400000);
}

TimeSpan TimeSpan::FromHours(double value)
{
    return Interval(value, 3600000);
}

TimeSpan TimeSpan::FromMinutes(double value)
{
    return Interval(value, 60000);
}

TimeSpan TimeSpan::FromSeconds(double value)
{
    return Interval(value, 1000);
}

TimeSpan TimeSpan::FromMilliseconds(double value)
{
    return Interval(value, 1);
}

double TimeSpan::get_TotalMilliseconds() const
{
    const double milliseconds = double(_ticks) / TicksPerMillisecond;
    // The longest spans hold a part of a millisecond beyond the limit, so both ends are clamped to
    // the whole-millisecond range.
    if (milliseconds > double(kMaxMilliseconds))
        return double(kMaxMilliseconds);
    if (milliseconds < double(-kMaxMilliseconds))
        return double(-kMaxMilliseconds);
    return milliseconds;
}

TimeSpan TimeSpan::Add(TimeSpan other) const
{
    int64_t sum;
    // Signed overflow is undefined in C++, so the builtin reports it instead of the sum being
    // tested afterwards.
    if (__builtin_add_overflow(_ticks, other._ticks, &sum))
        RaiseTooLong();
    return TimeSpan(sum);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const
{
    int64_t difference;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference))
        RaiseTooLong();
    return TimeSpan(difference);
}

TimeSpan TimeSpan::Negate() const
{
    // The minimum has no positive counterpart in 64 bits, so it is refused before the negation.
    if (_ticks == INT64_MIN)
        RaiseOverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::Duration() const
{
    if (_ticks == INT64_MIN)
        RaiseOverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
                               "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

String* TimeSpan::ToString() const
{
    std::u16string out;
    AppendStandard(out, *this, u'c');
    return String::NewUtf16(out);
}

String* TimeSpan::ToString(String* format) const
{
    std::u16string out;
    // A null format becomes an empty view, and both then mean the constant form, as do "t" and
    // "T".
    const std::u16string_view text = format ? format->View() : std::u16string_view();
    // One-letter formats are settled before custom ones. The letters d, h, m, s, f and F still
    // pass to the custom formatter, and another single character is an error. A longer text is
    // custom throughout, so "gg" is not taken as a general form.
    if (text.empty() || text == u"c" || text == u"t" || text == u"T")
        AppendStandard(out, *this, u'c');
    else if (text == u"g" || text == u"G")
        AppendStandard(out, *this, text[0]);
    else if (text.size() == 1 && text != u"d" && text != u"h" && text != u"m" && text != u"s" && text != u"f" &&
             text != u"F")
        RaiseFormatException("Input string was not in a correct format.");
    else
        AppendCustomTimeSpan(out, *this, text);
    return String::NewUtf16(out);
}

TimeSpan TimeSpan::Parse(String* text)
{
    if (!text)
        RaiseArgumentNullException("input");
    TimeSpan result(0);
    switch (ParseSpan(text->View(), result))
    {
    case SpanParse::Ok: return result;
    case SpanParse::Overflow: RaiseOverflowException("The TimeSpan could not be parsed because at least one of the numeric components is out of range or contains too many digits.");
    default: RaiseFormatException("String was not recognized as a valid TimeSpan.");
    }
}

bool TimeSpan::TryParse(String* text, TimeSpan& result)
{
    // Set before the null test, so the caller gets a zero span on failure as well.
    result = TimeSpan(0);
    if (!text)
        return false;
    if (ParseSpan(text->View(), result) == SpanParse::Ok)
        return true;
    result = TimeSpan(0);
    return false;
}

}

namespace
{
// Free function over a span pointer, so the override can be bound without choosing between the two
// ToString overloads.
System::String* SpanToString(System::TimeSpan* span)
{
    return span->ToString();
}

bool SpanEquals(System::TimeSpan* span, System::Object* other)
{
    void* value = UnboxAddress(other, ClassOf<System::TimeSpan>());
    // The address is tested first, so the class of other is read just when there is a value. The
    // exact class must match: a boxed integer with the same number of ticks is not equal.
    return value && other->GetClass() == ClassOf<System::TimeSpan>() &&
           static_cast<System::TimeSpan*>(value)->_ticks == span->_ticks;
}

int32_t SpanGetHashCode(System::TimeSpan* span)
{
    // Folds the high half into the low half, so spans that differ just in the upper 32 bits can
    // still hash differently. Equal tick counts give equal hashes, as SpanEquals needs.
    return int32_t(span->_ticks) ^ int32_t(span->_ticks >> 32);
}
}

SCRIPT_DEFINE_STRUCT(System, TimeSpan, "System", "TimeSpan", ScriptRuntime::GetCorlibImage)
{
    using System::String;
    using System::TimeSpan;
    builder.Field<&TimeSpan::_ticks>("_ticks", kFieldPrivate);
    builder.Constant("TicksPerMillisecond", TimeSpan::TicksPerMillisecond);
    builder.Constant("TicksPerSecond", TimeSpan::TicksPerSecond);
    builder.Constant("TicksPerMinute", TimeSpan::TicksPerMinute);
    builder.Constant("TicksPerHour", TimeSpan::TicksPerHour);
    builder.Constant("TicksPerDay", TimeSpan::TicksPerDay);
    builder.Constant("Zero", TimeSpan(0));
    builder.Constant("MaxValue", TimeSpan(INT64_MAX));
    builder.Constant("MinValue", TimeSpan(INT64_MIN));
    builder.OverrideFunction<&SpanToString>("ToString");
    builder.OverrideFunction<&SpanEquals>("Equals");
    builder.OverrideFunction<&SpanGetHashCode>("GetHashCode");
    // The cast selects the overload with a format; the one without arguments is bound above as an
    // override.
    builder.Method<static_cast<String* (TimeSpan::*)(String*) const>(&TimeSpan::ToString)>("ToString");
    builder.Method<&TimeSpan::FromTicks>("FromTicks");
    builder.Method<&TimeSpan::FromDays>("FromDays");
    builder.Method<&TimeSpan::FromHours>("FromHours");
    builder.Method<&TimeSpan::FromMinutes>("FromMinutes");
    builder.Method<&TimeSpan::FromSeconds>("FromSeconds");
    builder.Method<&TimeSpan::FromMilliseconds>("FromMilliseconds");
    builder.Method<&TimeSpan::get_Ticks>("get_Ticks");
    builder.Method<&TimeSpan::get_Days>("get_Days");
    builder.Method<&TimeSpan::get_Hours>("get_Hours");
    builder.Method<&TimeSpan::get_Minutes>("get_Minutes");
    builder.Method<&TimeSpan::get_Seconds>("get_Seconds");
    builder.Method<&TimeSpan::get_Milliseconds>("get_Milliseconds");
    builder.Method<&TimeSpan::get_TotalDays>("get_TotalDays");
    builder.Method<&TimeSpan::get_TotalHours>("get_TotalHours");
    builder.Method<&TimeSpan::get_TotalMinutes>("get_TotalMinutes");
    builder.Method<&TimeSpan::get_TotalSeconds>("get_TotalSeconds");
    builder.Method<&TimeSpan::get_TotalMilliseconds>("get_TotalMilliseconds");
    builder.Method<&TimeSpan::Add>("Add");
    builder.Method<&TimeSpan::Subtract>("Subtract");
    builder.Method<&TimeSpan::Negate>("Negate");
    builder.Method<&TimeSpan::Duration>("Duration");
    builder.Method<&TimeSpan::op_Addition>("op_Addition");
    builder.Method<&TimeSpan::op_Subtraction>("op_Subtraction");
    builder.Method<&TimeSpan::op_UnaryNegation>("op_UnaryNegation");
    builder.Method<&TimeSpan::op_Equality>("op_Equality");
    builder.Method<&TimeSpan::op_Inequality>("op_Inequality");
    builder.Method<&TimeSpan::op_LessThan>("op_LessThan");
    builder.Method<&TimeSpan::op_LessThanOrEqual>("op_LessThanOrEqual");
    builder.Method<&TimeSpan::op_GreaterThan>("op_GreaterThan");
    builder.Method<&TimeSpan::op_GreaterThanOrEqual>("op_GreaterThanOrEqual");
    builder.Method<&TimeSpan::Compare>("Compare");
    builder.Method<&TimeSpan::CompareTo>("CompareTo");
    builder.Method<&TimeSpan::Parse>("Parse");
    builder.Method<&TimeSpan::TryParse>("TryParse");
}

namespace ScriptRuntime
{

// Appends a decimal number padded with zeros on the left: 5 with width 2 gives 05, and 123 stays
// whole. A 64-bit value takes at most 20 characters and the widths used in this file stop at 8, so
// the buffer is large enough.
void AppendPaddedNumber(std::u16string& out, int64_t value, int32_t minimumDigits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", minimumDigits, static_cast<long long>(value));
    // The digits and sign are ASCII, so widening each char gives the right UTF-16 unit.
    for (const char* c = text; *c; ++c)
        out += char16_t(*c);
}

// Takes the ticks within one second, 0 to 9,999,999, and gives the leading count digits of the
// fraction. Digits are cut off, not rounded: 1,239,999 with count 3 gives 123.
std::u16string FractionDigits(int64_t fractionTicks, size_t count, bool trimZeros)
{
    std::u16string digits;
    // Padding to seven places keeps the leading zeros that carry the place value: 500 ticks become
    // 0000500.
    AppendPaddedNumber(digits, fractionTicks, 7);
    // The cap at 7 keeps resize from lengthening the string with null characters.
    digits.resize(std::min<size_t>(count, 7));
    if (trimZeros)
        while (!digits.empty() && digits.back() == u'0')
            digits.pop_back();
    return digits;
}

// Recognises a quoted, escaped or percent-marked piece at i, which must be inside the format. On
// Read, i moves past the piece; on Bad or None it stays put. The literal is a view into the
// format, so it lasts no longer than that text.
FormatLiteral ReadFormatLiteral(std::u16string_view format, size_t& i, std::u16string_view& literal)
{
    const char16_t c = format[i];
    if (c == u'\'' || c == u'"')
    {
        // The closing quote must be the same character as the opening one, and a backslash has no
        // meaning in between. In 'at'h the close is at 3, so the literal is "at" and i becomes 4.
        const size_t close = format.find(c, i + 1);
        if (close == std::u16string_view::npos)
            return FormatLiteral::Bad;
        literal = format.substr(i + 1, close - i - 1);
        i = close + 1;
        return FormatLiteral::Read;
    }
    if (c == u'\\')
    {
        if (i + 1 >= format.size())
            return FormatLiteral::Bad;
        literal = format.substr(i + 1, 1);
        i += 2;
        return FormatLiteral::Read;
    }
    if (c == u'%')
    {
        // The percent sign writes nothing but makes the format longer than one character. That is
        // how "%h" reaches the custom formatter as a lone h.
        literal = {};
        i += 1;
        return FormatLiteral::Read;
    }
    return FormatLiteral::None;
}

}
