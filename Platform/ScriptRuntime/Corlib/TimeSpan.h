#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <iosfwd>
#include <string_view>

// System.TimeSpan: a signed count of 100-nanosecond ticks. Its text is "[-][d.]hh:mm:ss[.fffffff]" ("c"), with
// the short "g" and long "G" forms and the custom specifiers (d, hh, mm, ss, f..., F..., quoted and escaped
// literals); every component of a negative span is the span's own (Minutes of -1:05 is -1).

namespace System
{

struct TimeSpan
{
    int64_t _ticks;

    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // A total beyond the range raises System.ArgumentOutOfRangeException.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);

    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the millisecond, as the core library does; beyond the range System.OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    int64_t get_Ticks() const { return _ticks; }
    int32_t get_Days() const { return int32_t(_ticks / TicksPerDay); }
    int32_t get_Hours() const { return int32_t((_ticks / TicksPerHour) % 24); }
    int32_t get_Minutes() const { return int32_t((_ticks / TicksPerMinute) % 60); }
    int32_t get_Seconds() const { return int32_t((_ticks / TicksPerSecond) % 60); }
    int32_t get_Milliseconds() const { return int32_t((_ticks / TicksPerMillisecond) % 1000); }
    double get_TotalDays() const { return double(_ticks) / TicksPerDay; }
    double get_TotalHours() const { return double(_ticks) / TicksPerHour; }
    double get_TotalMinutes() const { return double(_ticks) / TicksPerMinute; }
    double get_TotalSeconds() const { return double(_ticks) / TicksPerSecond; }
    double get_TotalMilliseconds() const;

    // Overflow raises System.OverflowException.
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;
    static TimeSpan op_Addition(TimeSpan a, TimeSpan b) { return a.Add(b); }
    static TimeSpan op_Subtraction(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    static TimeSpan op_UnaryNegation(TimeSpan a) { return a.Negate(); }
    static bool op_Equality(TimeSpan a, TimeSpan b) { return a._ticks == b._ticks; }
    static bool op_Inequality(TimeSpan a, TimeSpan b) { return a._ticks != b._ticks; }
    static bool op_LessThan(TimeSpan a, TimeSpan b) { return a._ticks < b._ticks; }
    static bool op_LessThanOrEqual(TimeSpan a, TimeSpan b) { return a._ticks <= b._ticks; }
    static bool op_GreaterThan(TimeSpan a, TimeSpan b) { return a._ticks > b._ticks; }
    static bool op_GreaterThanOrEqual(TimeSpan a, TimeSpan b) { return a._ticks >= b._ticks; }
    static int32_t Compare(TimeSpan a, TimeSpan b) { return a._ticks < b._ticks ? -1 : a._ticks > b._ticks ? 1 : 0; }
    int32_t CompareTo(TimeSpan other) const { return Compare(*this, other); }
    bool operator==(const TimeSpan& other) const { return _ticks == other._ticks; }

    String* ToString() const;
    // "c", "t", "T", "g", "G" or a custom format; System.FormatException for an invalid one.
    String* ToString(String* format) const;
    // "[-][d.]hh:mm[:ss[.fffffff]]" or a whole number of days; System.FormatException otherwise, System.
    // OverflowException for components out of range.
    static TimeSpan Parse(String* text);
    static bool TryParse(String* text, TimeSpan& result);
};
SCRIPT_STRUCT(TimeSpan);

}

namespace ScriptRuntime
{
// What date and time span formats share.

// value in decimal with at least minimumDigits digits, zero-padded.
void AppendPaddedNumber(std::u16string& out, int64_t value, int32_t minimumDigits);
// The first count (at most seven) digits of a fraction of a second in ticks; "F" drops the trailing zeros.
std::u16string FractionDigits(int64_t fractionTicks, size_t count, bool trimZeros);

enum class FormatLiteral
{
    None,
    Read,
    // An unclosed quote or a backslash at the end.
    Bad,
};
// A quoted text, an escaped character or the '%' that makes a lone specifier a custom format, at format[i]: its
// text in literal and i past it.
FormatLiteral ReadFormatLiteral(std::u16string_view format, size_t& i, std::u16string_view& literal);
}
