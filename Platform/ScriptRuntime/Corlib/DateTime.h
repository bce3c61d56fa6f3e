#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"

// System.DateTime: 100-nanosecond ticks from 0001-01-01 00:00 with a kind (unspecified, UTC or local) in the
// two top bits, as the core library keeps it. Local time is the system's time zone. Text is in the invariant
// culture: the standard formats ("d", "D", "f", "F", "g", "G", "M", "O", "R", "s", "t", "T", "u", "U", "Y") and
// the custom specifiers (yyyy, MM, MMM, dd, ddd, HH, hh, mm, ss, f..., F..., tt, z..., K, ':' and '/' as
// themselves, quoted and escaped literals). ParseExact reads exactly its pattern: "yyyy/MM/dd HH:mm" takes a
// four-digit year, two-digit month, day, hour and minute and nothing else.
// System.DateTimeOffset gives the Unix times.

namespace System
{

#define ORRIN_ENUM_DateTimeKind(ENTRY) \
    ENTRY(Unspecified, 0) \
    ENTRY(Utc, 1) \
    ENTRY(Local, 2)
enum class DateTimeKind : int32_t
{
    ORRIN_ENUM_DateTimeKind(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DateTimeKind);

#define ORRIN_ENUM_DayOfWeek(ENTRY) \
    ENTRY(Sunday, 0) \
    ENTRY(Monday, 1) \
    ENTRY(Tuesday, 2) \
    ENTRY(Wednesday, 3) \
    ENTRY(Thursday, 4) \
    ENTRY(Friday, 5) \
    ENTRY(Saturday, 6)
enum class DayOfWeek : int32_t
{
    ORRIN_ENUM_DayOfWeek(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DayOfWeek);

struct IFormatProvider;

namespace Globalization
{
#define ORRIN_ENUM_DateTimeStyles(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(AllowLeadingWhite, 1) \
    ENTRY(AllowTrailingWhite, 2) \
    ENTRY(AllowInnerWhite, 4) \
    ENTRY(AllowWhiteSpaces, 7) \
    ENTRY(NoCurrentDateDefault, 8) \
    ENTRY(AdjustToUniversal, 16) \
    ENTRY(AssumeLocal, 32) \
    ENTRY(AssumeUniversal, 64) \
    ENTRY(RoundtripKind, 128)
enum class DateTimeStyles : int32_t
{
    ORRIN_ENUM_DateTimeStyles(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DateTimeStyles);
}

struct DateTime
{
    uint64_t _dateData;

    static constexpr int64_t kMaxTicks = 3155378975999999999;
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    DateTime() = default;
    // Ticks outside 0 to MaxValue raise System.ArgumentOutOfRangeException, as do dates and times that do not
    // exist (month 13, 30 February, hour 24).
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime get_Now();
    static DateTime get_UtcNow();
    // Where UtcNow reads its ticks; nullptr is the host's clock. Headless runs set a virtual one, so that what
    // the game seeds from the date replays.
    using UtcNowSource = int64_t (*)(void* context);
    static void SetUtcNowSource(UtcNowSource source, void* context);
    static DateTime get_Today();
    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.get_Ticks(), kind); }

    int64_t get_Ticks() const { return int64_t(_dateData & 0x3FFFFFFFFFFFFFFFull); }
    DateTimeKind get_Kind() const { return DateTimeKind(_dateData >> 62); }
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    int32_t get_DayOfYear() const;
    DayOfWeek get_DayOfWeek() const;
    int32_t get_Hour() const { return int32_t(get_Ticks() / TimeSpan::TicksPerHour % 24); }
    int32_t get_Minute() const { return int32_t(get_Ticks() / TimeSpan::TicksPerMinute % 60); }
    int32_t get_Second() const { return int32_t(get_Ticks() / TimeSpan::TicksPerSecond % 60); }
    int32_t get_Millisecond() const { return int32_t(get_Ticks() / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime get_Date() const;
    TimeSpan get_TimeOfDay() const { return TimeSpan(get_Ticks() % TimeSpan::TicksPerDay); }

    // A result outside the range raises System.ArgumentOutOfRangeException.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    TimeSpan Subtract(DateTime value) const { return TimeSpan(get_Ticks() - value.get_Ticks()); }
    DateTime Subtract(TimeSpan value) const;
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    static DateTime op_Addition(DateTime a, TimeSpan b) { return a.Add(b); }
    static TimeSpan op_Subtraction(DateTime a, DateTime b) { return a.Subtract(b); }
    static DateTime SubtractSpan(DateTime a, TimeSpan b) { return a.Subtract(b); }
    static bool op_Equality(DateTime a, DateTime b) { return a.get_Ticks() == b.get_Ticks(); }
    static bool op_Inequality(DateTime a, DateTime b) { return a.get_Ticks() != b.get_Ticks(); }
    static bool op_LessThan(DateTime a, DateTime b) { return a.get_Ticks() < b.get_Ticks(); }
    static bool op_LessThanOrEqual(DateTime a, DateTime b) { return a.get_Ticks() <= b.get_Ticks(); }
    static bool op_GreaterThan(DateTime a, DateTime b) { return a.get_Ticks() > b.get_Ticks(); }
    static bool op_GreaterThanOrEqual(DateTime a, DateTime b) { return a.get_Ticks() >= b.get_Ticks(); }
    static int32_t Compare(DateTime a, DateTime b);
    int32_t CompareTo(DateTime other) const { return Compare(*this, other); }
    bool operator==(const DateTime& other) const { return get_Ticks() == other.get_Ticks(); }

    String* ToString() const;
    // System.FormatException for an invalid format.
    String* ToString(String* format) const;
    // The standard forms the invariant culture writes ("G", "O", "s", "u", "yyyy-MM-dd", ...), with an optional
    // offset or "Z" (the result is then local, or UTC with RoundtripKind); System.FormatException otherwise.
    static DateTime Parse(String* text);
    static bool TryParse(String* text, DateTime& result);
    static DateTime ParseExact(String* text, String* format, IFormatProvider* provider);
    static DateTime ParseExact(String* text, String* format, IFormatProvider* provider,
                               Globalization::DateTimeStyles styles);
    static bool TryParseExact(String* text, String* format, IFormatProvider* provider,
                              Globalization::DateTimeStyles styles, DateTime& result);
};
SCRIPT_STRUCT(DateTime);

// A date and time with its offset from UTC; the Unix times.
struct DateTimeOffset
{
    DateTime _dateTime; // UTC
    int16_t _offsetMinutes;

    static DateTimeOffset get_UtcNow();
    static DateTimeOffset get_Now();
    // System.ArgumentOutOfRangeException beyond years 1 to 9999.
    static DateTimeOffset FromUnixTimeSeconds(int64_t seconds);
    static DateTimeOffset FromUnixTimeMilliseconds(int64_t milliseconds);
    static DateTimeOffset FromDateTime(DateTime dateTime);
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    DateTime get_UtcDateTime() const { return DateTime(_dateTime.get_Ticks(), DateTimeKind::Utc); }
    DateTime get_DateTime() const;
    TimeSpan get_Offset() const { return TimeSpan(int64_t(_offsetMinutes) * TimeSpan::TicksPerMinute); }
    String* ToString() const;
};
SCRIPT_STRUCT(DateTimeOffset);

}
