/*
 * Holds a date as a count of 100-nanosecond ticks from midnight on 1 January of year 1, and
 * implements its calendar arithmetic, time zone conversion, formatting and parsing, along with the
 * tables that expose it to scripts. Decompose turns ticks into calendar fields, and DateTicks and
 * TimeTicks turn fields back into ticks. Text output runs from AppendDate through AppendCustom.
 * Text input runs through MatchPattern, which fills a Parsed, and then Resolve, which supplies
 * missing fields and settles offset and kind. The current time comes from one replaceable source
 * shared by the properties and the parser's defaults, while local conversions depend on the system
 * time zone.
 */
#include "Platform/ScriptRuntime/Corlib/DateTime.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Globalization.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

using namespace ScriptRuntime;

namespace System
{

namespace
{

// Days of the year that precede a month: entry m - 1 counts the days before month m, and entry m
// the days through its end. The thirteenth entry lets December's length come from the same
// subtraction as the others, so March is 90 - 59 = 31.
constexpr int32_t kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Sunday comes first to match the numbering get_DayOfWeek produces. The first three letters of a
// name serve as its abbreviation, here and in kMonthNames.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Calendar fields as people write them: year, month, day and day of the year all count from 1.
struct Parts
{
    int32_t year, month, day, dayOfYear;
};

// Takes the whole days in the ticks and peels off Gregorian cycles from the largest down: 400
// years (146097 days), 100 years (36524), 4 years (1461) and single years (365). The time of day
// is dropped. Ticks must not be negative, since the divisions truncate toward zero.
Parts Decompose(int64_t ticks)
{
    int32_t n = int32_t(ticks / kTicksPerDay);
    const int32_t y400 = n / 146097;
    n -= y400 * 146097;
    int32_t y100 = n / 36524;
    // The fourth century of a 400-year cycle has one extra day, so the cycle's last day would
    // divide to a fifth century. For 31 December of year 400, n is 146096 and 146096 / 36524 is 4;
    // holding it at 3 keeps the day in year 400 instead of starting year 401.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    const int32_t y4 = n / 1461;
    n -= y4 * 1461;
    int32_t y1 = n / 365;
    // The same correction for the last day of a leap year: day 1460 of a four-year group divides
    // to 4, but belongs to the fourth year as its day 365, counted from 0.
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    Parts parts;
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a group is leap unless it closes a century (y4 is 24), and a closing
    // century year is leap when it also closes the 400-year cycle (y100 is 3). So 2000 is leap and
    // 1900 is not.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 gives a starting month that cannot be too late, because no month is longer
    // than 31 days; the loop then steps forward. With n = 59 in a common year the guess is 2,
    // days[2] is 59, so month becomes 3 and the day 59 - 59 + 1 = 1: 1 March.
    int32_t month = (n >> 5) + 1;
    while (n >= days[month])
        ++month;
    parts.month = month;
    parts.day = n - days[month - 1] + 1;
    return parts;
}

// Midnight of a date as ticks, or false for a date that does not exist. It reports rather than
// raises, so constructors can choose their exception and the parser can go on to another pattern;
// ticks is left untouched on false.
bool DateTicks(int32_t year, int32_t month, int32_t day, int64_t& ticks)
{
    // This has to come before the table lookup: IsLeapYear raises for a year outside 1 to 9999,
    // and month is used as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return false;
    const int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        return false;
    const int64_t y = year - 1;
    // Whole years before this one, plus their leap days, plus the days already past in this year.
    // For 1 January 1970, y is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162 days.
    ticks = (y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1) * kTicksPerDay;
    return true;
}

// Time of day as ticks, less than one full day. Hour 24 and second 60 are refused, so adding the
// result to a date from DateTicks cannot spill into the next day.
bool TimeTicks(int32_t hour, int32_t minute, int32_t second, int64_t& ticks)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    ticks = (int64_t(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
    return true;
}

// Both ends of the range are valid. The check runs before Data packs the value, because a negative
// count would set the bits that hold the kind.
int64_t CheckedTicks(int64_t ticks)
{
    if (ticks < 0 || ticks > DateTime::kMaxTicks)
        RaiseArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and "
                                                  "DateTime.MaxValue.Ticks.");
    return ticks;
}

// Packs both values into one word: the kind in the top two bits and the ticks in the lower 62. The
// last tick of year 9999 is about 3.16e18, below 2^62 (about 4.61e18), so the two do not overlap.
uint64_t Data(int64_t ticks, DateTimeKind kind)
{
    return uint64_t(ticks) | (uint64_t(kind) << 62);
}

// Builds a value without checking it, so the caller must already have validated or clamped the
// ticks.
DateTime Make(int64_t ticks, DateTimeKind kind)
{
    DateTime value;
    value._dateData = Data(ticks, kind);
    return value;
}

// The replacement clock and the pointer handed back to it on a call; a null function selects the
// system clock.
DateTime::UtcNowSource s_UtcNowSource = nullptr;
void* s_UtcNowContext = nullptr;

int64_t UtcNowTicks()
{
    if (s_UtcNowSource != nullptr)
    {
        const int64_t ticks = s_UtcNowSource(s_UtcNowContext);
        // A supplied clock may return any number, so it is clamped to the range that Make can
        // pack.
        return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // Counting in microseconds and multiplying by 10 gives ticks, so the system clock is read here
    // in steps of 10 ticks.
    return DateTime::kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

// The system time zone's offset from UTC at a UTC instant, in seconds.
int64_t LocalOffsetAt(int64_t utcTicks)
{
    const int64_t seconds = (utcTicks - DateTime::kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    const time_t instant = time_t(seconds);
    tm local{};
    // If the system cannot convert the instant, the offset is taken as zero and local time equals
    // UTC.
    if (!localtime_r(&instant, &local))
        return 0;
    // Seconds east of UTC, with daylight saving included when it applies at that instant.
    return local.tm_gmtoff;
}

// Shifting by a zone offset can push a time near year 1 or year 9999 out of range. Conversions
// stop at the nearest end instead of raising, unlike the Add methods.
int64_t ClampTicks(int64_t ticks)
{
    return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

// Local wall time to UTC: the offset of the instant that local time names (mktime settles gaps and overlaps).
int64_t LocalToUtcTicks(int64_t localTicks)
{
    const Parts parts = Decompose(localTicks);
    const int64_t timeOfDay = localTicks % kTicksPerDay;
    tm local{};
    // The C structure counts years from 1900 and months from 0, unlike Parts.
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = int(timeOfDay / TimeSpan::TicksPerHour);
    local.tm_min = int(timeOfDay / TimeSpan::TicksPerMinute % 60);
    local.tm_sec = int(timeOfDay / TimeSpan::TicksPerSecond % 60);
    // A negative flag asks mktime to work out from the zone's rules whether daylight saving
    // applies on that date.
    local.tm_isdst = -1;
    const time_t instant = mktime(&local);
    if (instant == time_t(-1) && local.tm_year != 69)
        return localTicks;
    // Uses the offset that mktime filled in and subtracts it from the original ticks. Building the
    // result from instant would lose the part below a second, which the structure cannot carry.
    return ClampTicks(localTicks - int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

// Widens plain ASCII text, stopping at its end or at length characters, whichever comes first. A
// length of 3 cuts "Monday" to "Mon", and a length of 1 cuts "AM" to "A".
void AppendAscii(std::u16string& out, const char* text, size_t length = std::string::npos)
{
    for (size_t i = 0; text[i] && i < length; ++i)
        out += char16_t(text[i]);
}

// Writes a signed offset: form 1 is the hour unpadded, form 2 the hour in two digits, form 3 adds
// the minutes. The sign is written apart from the magnitude so that it covers both parts: -12600
// seconds is 210 minutes, giving "-3", "-03" or "-03:30".
void AppendOffset(std::u16string& out, int64_t seconds, int32_t form)
{
    const int64_t minutes = (seconds < 0 ? -seconds : seconds) / 60;
    out += seconds < 0 ? u'-' : u'+';
    AppendPaddedNumber(out, minutes / 60, form == 1 ? 1 : 2);
    if (form >= 3)
    {
        out += u':';
        AppendPaddedNumber(out, minutes % 60, 2);
    }
}

[[noreturn]] void RaiseBadFormat()
{
    RaiseFormatException("Input string was not in a correct format.");
}

// Length of the stretch of equal characters starting at i, itself included. That length picks a
// field's width or style: "MM" is a two-digit month, "MMMM" the full name.
size_t Run(std::u16string_view format, size_t i)
{
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == format[i])
        ++run;
    return run;
}

// An Unspecified value is treated like a Local one. The wall time is first converted to UTC
// because LocalOffsetAt looks up an instant, not a clock reading.
int64_t OffsetSecondsOf(DateTime value)
{
    return value.get_Kind() == DateTimeKind::Utc ? 0 : LocalOffsetAt(LocalToUtcTicks(value.get_Ticks()));
}

// Expands a custom format from left to right. Quoted and other literal text is tried first, so its
// letters are not taken for fields; what remains is handled as a run of one repeated letter.
void AppendCustom(std::u16string& out, DateTime value, std::u16string_view format)
{
    const int64_t ticks = value.get_Ticks();
    const Parts parts = Decompose(ticks);
    const int64_t timeOfDay = ticks % kTicksPerDay;
    const int32_t hour = int32_t(timeOfDay / TimeSpan::TicksPerHour);
    size_t i = 0;
    while (i < format.size())
    {
        std::u16string_view literal;
        switch (ReadFormatLiteral(format, i, literal))
        {
        case FormatLiteral::Read:
            out += literal;
            // Nothing here moves i, so the loop relies on ReadFormatLiteral to have advanced it
            // past the literal.
            continue;
        case FormatLiteral::Bad:
            RaiseBadFormat();
        case FormatLiteral::None:
            break;
        }
        const char16_t c = format[i];
        const size_t run = Run(format, i);
        switch (c)
        {
        case u'h':
            // On a 12-hour clock both midnight and noon show as 12: hour 0 gives 12, hour 12 gives
            // 12 and hour 13 gives 1.
            AppendPaddedNumber(out, hour % 12 == 0 ? 12 : hour % 12, run >= 2 ? 2 : 1);
            break;
        case u'H':
            AppendPaddedNumber(out, hour, run >= 2 ? 2 : 1);
            break;
        case u'm':
            AppendPaddedNumber(out, timeOfDay / TimeSpan::TicksPerMinute % 60, run >= 2 ? 2 : 1);
            break;
        case u's':
            AppendPaddedNumber(out, timeOfDay / TimeSpan::TicksPerSecond % 60, run >= 2 ? 2 : 1);
            break;
        case u'f':
        case u'F':
        {
            // A second is ten million ticks, so seven decimal places are the finest a value can
            // hold.
            if (run > 7)
                RaiseBadFormat();
            const std::u16string digits = FractionDigits(ticks % TimeSpan::TicksPerSecond, run, c == u'F');
            // A fraction that vanishes takes its decimal point with it.
            if (digits.empty() && !out.empty() && out.back() == u'.')
                out.pop_back();
            out += digits;
            break;
        }
        case u't':
            AppendAscii(out, hour < 12 ? "AM" : "PM", run == 1 ? 1 : 2);
            break;
        case u'd':
            // One or two letters write the number, three the abbreviated weekday and four or more
            // the full name. The month below follows the same rule.
            if (run <= 2)
                AppendPaddedNumber(out, parts.day, int32_t(run));
            else
                AppendAscii(out, kDayNames[int32_t(value.get_DayOfWeek())], run == 3 ? 3 : std::string::npos);
            break;
        case u'M':
            if (run <= 2)
                AppendPaddedNumber(out, parts.month, int32_t(run));
            else
                AppendAscii(out, kMonthNames[parts.month - 1], run == 3 ? 3 : std::string::npos);
            break;
        case u'y':
            // Up to two letters keep the last two digits of the year: 2005 is written "5" by "y"
            // and "05" by "yy".
            if (run <= 2)
                AppendPaddedNumber(out, parts.year % 100, int32_t(run));
            else
                AppendPaddedNumber(out, parts.year, int32_t(run));
            break;
        case u'z':
            // Runs longer than three letters act like "zzz". A Utc value writes a zero offset
            // here, whereas K writes Z for it.
            AppendOffset(out, OffsetSecondsOf(value), run >= 3 ? 3 : int32_t(run));
            break;
        case u'K':
            // An Unspecified value writes nothing, so the text shows which of the three kinds it
            // came from. K is a field of one letter, which is why i moves by 1 and not by run.
            if (value.get_Kind() == DateTimeKind::Utc)
                out += u'Z';
            else if (value.get_Kind() == DateTimeKind::Local)
                AppendOffset(out, OffsetSecondsOf(value), 3);
            i += 1;
            continue;
        default:
            // Other characters, such as the slash, colon and space in the standard patterns, are
            // written as they stand.
            out += c;
            i += 1;
            continue;
        }
        i += run;
    }
}

// The pattern of a one-letter standard format; null for a custom format.
const char16_t* StandardPattern(char16_t letter)
{
    // Shared by formatting and ParseExactText. The quoted 'GMT' and 'Z' are plain text: printing
    // with R or u shows the value's own clock fields without moving them to UTC. The U format has
    // the same pattern as F, and its conversion is done by AppendDate.
    switch (letter)
    {
    case u'd': return u"MM/dd/yyyy";
    case u'D': return u"dddd, dd MMMM yyyy";
    case u'f': return u"dddd, dd MMMM yyyy HH:mm";
    case u'F':
    case u'U': return u"dddd, dd MMMM yyyy HH:mm:ss";
    case u'g': return u"MM/dd/yyyy HH:mm";
    case u'G': return u"MM/dd/yyyy HH:mm:ss";
    case u'm':
    case u'M': return u"MMMM dd";
    case u'o':
    case u'O': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case u'r':
    case u'R': return u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case u's': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case u't': return u"HH:mm";
    case u'T': return u"HH:mm:ss";
    case u'u': return u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case u'y':
    case u'Y': return u"yyyy MMMM";
    default: return nullptr;
    }
}

void AppendDate(std::u16string& out, DateTime value, std::u16string_view format)
{
    // An empty format, which ToString also passes for a null one, means the general format.
    if (format.empty())
        format = u"G";
    // A single character is looked up as a standard format, not as a custom field. So "d" writes
    // the short date rather than the day number, and "H" raises because it has no standard
    // pattern.
    if (format.size() == 1)
    {
        const char16_t* pattern = StandardPattern(format[0]);
        if (!pattern)
            RaiseBadFormat();
        AppendCustom(out, format[0] == u'U' ? value.ToUniversalTime() : value, pattern);
        return;
    }
    AppendCustom(out, value, format);
}

// Reading by a pattern. Fields not in the pattern keep -1.
struct Parsed
{
    // -1 marks a field as absent because 0 is a real hour, minute or second. Resolve relies on the
    // difference when it fills in defaults.
    int32_t year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    // In ticks, already scaled to seven decimal places.
    int64_t fraction = 0;
    int32_t meridiem = -1; // 0 AM, 1 PM
    bool twelveHour = false;
    bool hasOffset = false;
    bool utc = false;
    // Seconds east of UTC, meaningful when hasOffset is set. It stays 0 for Z, where utc records
    // that the text named UTC itself rather than a numeric +00:00.
    int64_t offsetSeconds = 0;
};

// Reads as many digits as it can up to maximum, then succeeds if there were at least minimum. With
// 1 and 2 it takes "7" from "7/4" and "12" from "12/4". A minimum of 0 accepts no digits at all
// and leaves value at 0.
bool ReadDigits(std::u16string_view text, size_t& i, int32_t minimum, int32_t maximum, int64_t& value)
{
    const size_t start = i;
    value = 0;
    while (i < text.size() && int32_t(i - start) < maximum && text[i] >= u'0' && text[i] <= u'9')
        value = value * 10 + (text[i++] - u'0');
    return int32_t(i - start) >= minimum;
}

// Finds the name that starts at i, ignoring ASCII case, and gives its index from 0; i moves when a
// name matches. In abbreviated mode just three letters are consumed, so "March" leaves "ch" behind
// for the next part of the pattern to refuse.
bool ReadName(std::u16string_view text, size_t& i, const char* const* names, int32_t count, bool abbreviated,
              int32_t& index)
{
    for (int32_t n = 0; n < count; ++n)
    {
        const std::string name = abbreviated ? std::string(names[n], 3) : std::string(names[n]);
        // The subtraction is unsigned and relies on i never being past the end of text, which
        // MatchPattern maintains.
        if (text.size() - i < name.size())
            continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
        {
            char16_t a = text[i + k];
            char16_t b = char16_t(name[k]);
            if (a >= u'A' && a <= u'Z')
                a = char16_t(a + 32);
            if (b >= u'A' && b <= u'Z')
                b = char16_t(b + 32);
            same = a == b;
        }
        if (same)
        {
            i += name.size();
            index = n;
            return true;
        }
    }
    return false;
}

// Reads an offset such as "+2", "+02" or "-03:30"; the last gives -(3 * 3600 + 30 * 60) = -12600
// seconds. Minutes need their colon, so from "+0530" this takes "+05" and leaves "30" unread. Z is
// accepted for the K field but not for z.
bool ReadOffset(std::u16string_view text, size_t& i, Parsed& parsed, bool allowZ)
{
    if (allowZ && i < text.size() && (text[i] == u'Z' || text[i] == u'z'))
    {
        ++i;
        parsed.hasOffset = parsed.utc = true;
        return true;
    }
    if (i >= text.size() || (text[i] != u'+' && text[i] != u'-'))
        return false;
    const bool negative = text[i++] == u'-';
    int64_t hours = 0, minutes = 0;
    if (!ReadDigits(text, i, 1, 2, hours))
        return false;
    if (i < text.size() && text[i] == u':')
    {
        ++i;
        if (!ReadDigits(text, i, 2, 2, minutes))
            return false;
    }
    // Hours stop at 14, the largest offset in use among the world's time zones.
    if (hours > 14 || minutes > 59)
        return false;
    parsed.hasOffset = true;
    parsed.offsetSeconds = (hours * 3600 + minutes * 60) * (negative ? -1 : 1);
    return true;
}

// Walks text and format side by side, storing what it reads in parsed. On false, parsed may
// already hold fields from the part that matched, so a new attempt needs a fresh Parsed.
bool MatchPattern(std::u16string_view text, std::u16string_view format, Parsed& parsed)
{
    size_t i = 0;
    size_t f = 0;
    while (f < format.size())
    {
        std::u16string_view literal;
        switch (ReadFormatLiteral(format, f, literal))
        {
        case FormatLiteral::Read:
            // At the end of the text substr gives an empty view, which differs from a non-empty
            // literal, so text that is too short fails here without being read past its end.
            if (text.substr(i, literal.size()) != literal)
                return false;
            i += literal.size();
            continue;
        case FormatLiteral::Bad:
            return false;
        case FormatLiteral::None:
            break;
        }
        const char16_t c = format[f];
        const size_t run = Run(format, f);
        int64_t value = 0;
        switch (c)
        {
        case u'd':
        case u'M':
            if (run <= 2)
            {
                // "M" accepts one or two digits and "MM" requires two. The value is not
                // range-checked here; month 13 passes and is refused later by DateTicks.
                if (!ReadDigits(text, i, int32_t(run), 2, value))
                    return false;
                (c == u'd' ? parsed.day : parsed.month) = int32_t(value);
            }
            else
            {
                int32_t index = 0;
                if (!ReadName(text, i, c == u'd' ? kDayNames : kMonthNames, c == u'd' ? 7 : 12, run == 3, index))
                    return false;
                // Month names are indexed from 0 and months counted from 1. A weekday name is
                // consumed but sets no field.
                if (c == u'M')
                    parsed.month = index + 1;
            }
            break;
        case u'y':
            // With three or more letters the text must hold exactly that many digits, so "yyyy"
            // refuses "99". "y" takes one or two digits and "yy" takes two.
            if (!ReadDigits(text, i, run <= 2 ? int32_t(run) : int32_t(run), run <= 2 ? 2 : int32_t(run), value))
                return false;
            // Two-digit years fall in 1930 to 2029.
            parsed.year = run <= 2 ? int32_t(value < 30 ? 2000 + value : 1900 + value) : int32_t(value);
            break;
        case u'h':
        case u'H':
        case u'm':
        case u's':
        {
            if (!ReadDigits(text, i, run >= 2 ? 2 : 1, 2, value))
                return false;
            // Both h and H fill the hour; twelveHour records that it was h, which makes Resolve
            // restrict it to 1 through 12.
            int32_t& field = c == u'm' ? parsed.minute : c == u's' ? parsed.second : parsed.hour;
            field = int32_t(value);
            if (c == u'h')
                parsed.twelveHour = true;
            break;
        }
        case u'f':
        case u'F':
        {
            if (run > 7)
                return false;
            const size_t start = i;
            // F may match no digits, while f needs exactly run of them. A decimal point before F
            // in the pattern is still required, since it is matched as an ordinary character.
            if (!ReadDigits(text, i, c == u'f' ? int32_t(run) : 0, int32_t(run), value))
                return false;
            // Scales the digits read to seven places, which makes them ticks. For ".5" the value 5
            // is multiplied by ten six times, giving 5000000 ticks, half a second.
            for (size_t digits = i - start; digits < 7; ++digits)
                value *= 10;
            parsed.fraction = value;
            break;
        }
        case u't':
        {
            if (i >= text.size())
                return false;
            // Clearing bit 0x20 turns an ASCII lowercase letter into its capital, so "pm" and "PM"
            // read alike.
            const char16_t letter = char16_t(text[i] & ~0x20);
            if (letter != u'A' && letter != u'P')
                return false;
            parsed.meridiem = letter == u'P' ? 1 : 0;
            ++i;
            // A single t consumes one letter; two or more also require the M after it.
            if (run >= 2)
            {
                if (i >= text.size() || (text[i] & ~0x20) != u'M')
                    return false;
                ++i;
            }
            break;
        }
        case u'z':
            // The number of z letters makes no difference when reading: one, two or three accept
            // the same spellings.
            if (!ReadOffset(text, i, parsed, false))
                return false;
            break;
        case u'K':
            ReadOffset(text, i, parsed, true); // optional
            f += 1;
            continue;
        default:
            // An unrecognized pattern character must appear in the text exactly, including its
            // case.
            if (i >= text.size() || text[i] != c)
                return false;
            ++i;
            f += 1;
            continue;
        }
        f += run;
    }
    // Text left over is a mismatch, which stops "M/d/yyyy" from accepting a date followed by a
    // time.
    return i == text.size();
}

// Turns the fields read into a value: fills in what is missing, converts a 12-hour time, checks
// that the date and time exist, and then picks the kind from the offset and styles. result is
// written just before returning true.
bool Resolve(const Parsed& parsed, int32_t styles, DateTime& result)
{
    using Styles = Globalization::DateTimeStyles;
    int32_t year = parsed.year, month = parsed.month, day = parsed.day;
    // Text with nothing but a time gets today's local date, or 1 January of year 1 under
    // NoCurrentDateDefault.
    if (year < 0 && month < 0 && day < 0)
    {
        const Parts today = Decompose(DateTime::get_Now().get_Ticks());
        const bool noToday = styles & int32_t(Styles::NoCurrentDateDefault);
        year = noToday ? 1 : today.year;
        month = noToday ? 1 : today.month;
        day = noToday ? 1 : today.day;
    }
    // With part of a date present, a missing year is the current one and a missing month or day is
    // 1. "MMMM dd" thus lands in this year, and a year alone on its 1 January.
    if (year < 0)
        year = Decompose(DateTime::get_Now().get_Ticks()).year;
    if (month < 0)
        month = 1;
    if (day < 0)
        day = 1;
    int32_t hour = parsed.hour < 0 ? 0 : parsed.hour;
    if (parsed.meridiem >= 0 || parsed.twelveHour)
    {
        if (hour < 1 || hour > 12)
        {
            // An hour read by h must be 1 to 12. One read by H beside an AM or PM mark may also be
            // 0, but 13 and above are refused.
            if (parsed.twelveHour || hour > 12)
                return false;
        }
        // Hour 12 is the special case: 12 AM becomes 0 and 12 PM stays 12, while 1 PM becomes 13.
        if (parsed.meridiem == 1 && hour < 12)
            hour += 12;
        else if (parsed.meridiem == 0 && hour == 12)
            hour = 0;
    }
    int64_t date = 0, time = 0;
    // The real calendar check, covering cases such as 31 April. Seconds and minutes that the
    // pattern did not name count as 0.
    if (!DateTicks(year, month, day, date) ||
        !TimeTicks(hour, parsed.minute < 0 ? 0 : parsed.minute, parsed.second < 0 ? 0 : parsed.second, time))
        return false;
    int64_t ticks = date + time + parsed.fraction;
    if (ticks > DateTime::kMaxTicks)
        return false;
    const bool toUniversal = styles & int32_t(Styles::AdjustToUniversal);
    if (parsed.hasOffset)
    {
        // An offset says how far local time is ahead of UTC, so it is subtracted: 12:00 at +02:00
        // is 10:00 UTC. An offset in the text settles the zone, and the two Assume styles below
        // are not consulted.
        const int64_t utc = ClampTicks(ticks - parsed.offsetSeconds * TimeSpan::TicksPerSecond);
        // The result stays in UTC when AdjustToUniversal asks for it, or when RoundtripKind meets
        // text that named UTC itself. Otherwise the instant is converted to the system's zone and
        // marked Local.
        if (toUniversal || ((styles & int32_t(Styles::RoundtripKind)) && parsed.utc))
            result = Make(utc, DateTimeKind::Utc);
        else if (styles & int32_t(Styles::RoundtripKind))
            result = Make(ClampTicks(utc + LocalOffsetAt(utc) * TimeSpan::TicksPerSecond), DateTimeKind::Local);
        else
            result = Make(ClampTicks(utc + LocalOffsetAt(utc) * TimeSpan::TicksPerSecond), DateTimeKind::Local);
        return true;
    }
    if (styles & int32_t(Styles::AssumeUniversal))
    {
        // The clock reading is taken as UTC, then converted to local time unless AdjustToUniversal
        // is also set.
        result = toUniversal ? Make(ticks, DateTimeKind::Utc) : Make(ticks, DateTimeKind::Utc).ToLocalTime();
        return true;
    }
    if (styles & int32_t(Styles::AssumeLocal))
    {
        result = toUniversal ? Make(ticks, DateTimeKind::Local).ToUniversalTime() : Make(ticks, DateTimeKind::Local);
        return true;
    }
    // With neither an offset nor an assumption there is no zone to convert from, so the fields are
    // kept as read, even if AdjustToUniversal is set.
    result = Make(ticks, DateTimeKind::Unspecified);
    return true;
}

std::u16string_view Trim(std::u16string_view text, int32_t styles)
{
    // Space and the control characters 9 to 13, tab through carriage return. Other Unicode spaces
    // are not trimmed.
    auto white = [](char16_t c) { return c == u' ' || (c >= 9 && c <= 13); };
    if (styles & int32_t(Globalization::DateTimeStyles::AllowLeadingWhite))
        while (!text.empty() && white(text.front()))
            text.remove_prefix(1);
    if (styles & int32_t(Globalization::DateTimeStyles::AllowTrailingWhite))
        while (!text.empty() && white(text.back()))
            text.remove_suffix(1);
    return text;
}

// Reads text by one given pattern. A one-letter format is expanded as a standard format, as in
// AppendDate. The white space styles affect the ends of the text, not the gaps inside it.
bool ParseExactText(std::u16string_view text, std::u16string_view format, int32_t styles, DateTime& result)
{
    if (format.size() == 1)
    {
        const char16_t* pattern = StandardPattern(format[0]);
        if (!pattern)
            return false;
        format = pattern;
    }
    Parsed parsed;
    return MatchPattern(Trim(text, styles), format, parsed) && Resolve(parsed, styles, result);
}

// What DateTime.Parse accepts: the invariant culture's own forms and ISO 8601.
const char16_t* const kParsePatterns[] = {
    u"yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK",
    u"yyyy'-'MM'-'dd'T'HH':'mm':'ssK",
    u"yyyy'-'MM'-'dd'T'HH':'mmK",
    u"yyyy'-'MM'-'dd HH':'mm':'ss.FFFFFFFK",
    u"yyyy'-'MM'-'dd HH':'mm':'ssK",
    u"yyyy'-'MM'-'dd HH':'mmK",
    u"yyyy'-'MM'-'dd",
    u"M/d/yyyy h:mm:ss tt",
    u"M/d/yyyy h:mm tt",
    u"M/d/yyyy H:mm:ss.FFFFFFF",
    u"M/d/yyyy H:mm:ss",
    u"M/d/yyyy H:mm",
    u"M/d/yyyy",
    u"yyyy/M/d H:mm:ss",
    u"yyyy/M/d H:mm",
    u"yyyy/M/d",
    u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'",
    u"dddd, dd MMMM yyyy HH:mm:ss",
    u"dddd, dd MMMM yyyy HH:mm",
    u"dddd, dd MMMM yyyy",
    u"dd MMMM yyyy",
    u"MMMM dd, yyyy",
    u"MMMM d yyyy",
    u"H:mm:ss.FFFFFFF",
    u"H:mm:ss",
    u"H:mm",
};

// Tries the patterns in order and takes the first that both matches and gives a real date. Slash
// dates are month first, so "3/4/2024" is 4 March; "13/4/2024" matches M/d/yyyy but fails in
// Resolve, and no later pattern takes it. The fresh Parsed inside the loop keeps a failed
// attempt's fields out of the next.
bool ParseText(std::u16string_view text, DateTime& result)
{
    text = Trim(text, int32_t(Globalization::DateTimeStyles::AllowWhiteSpaces));
    for (const char16_t* pattern : kParsePatterns)
    {
        Parsed parsed;
        const std::u16string_view form = pattern;
        if (!MatchPattern(text, form, parsed))
            continue;
        // "GMT" names UTC.
        if (form.find(u"GMT") != std::u16string_view::npos)
            parsed.hasOffset = parsed.utc = true;
        // With no styles set, text carrying Z, GMT or an offset comes back as Local time, and text
        // without one as Unspecified.
        if (Resolve(parsed, 0, result))
            return true;
    }
    return false;
}

[[noreturn]] void RaiseNotDate()
{
    RaiseFormatException("String was not recognized as a valid DateTime.");
}

[[noreturn]] void RaiseUnrepresentable()
{
    RaiseArgumentOutOfRangeException(nullptr, "The added or subtracted value results in an un-representable DateTime.");
}

}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _dateData(Data(CheckedTicks(ticks), kind))
{
    if (int32_t(kind) < 0 || int32_t(kind) > 2)
        RaiseArgumentException("Invalid DateTimeKind value.\nParameter name: kind");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day)
{
    int64_t ticks = 0;
    if (!DateTicks(year, month, day, ticks))
        RaiseArgumentOutOfRangeException(nullptr, "Year, Month, and Day parameters describe an un-representable "
                                                  "DateTime.");
    _dateData = Data(ticks, DateTimeKind::Unspecified);
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind)
{
}

// The checks run in the order date, time, millisecond, kind, which decides the exception raised
// when several arguments are bad. Milliseconds are added on top of TimeTicks, whose finest unit is
// the second.
DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
{
    int64_t date = 0, time = 0;
    if (!DateTicks(year, month, day, date))
        RaiseArgumentOutOfRangeException(nullptr, "Year, Month, and Day parameters describe an un-representable "
                                                  "DateTime.");
    if (!TimeTicks(hour, minute, second, time))
        RaiseArgumentOutOfRangeException(nullptr, "Hour, Minute, and Second parameters describe an un-representable "
                                                  "DateTime.");
    if (millisecond < 0 || millisecond > 999)
        RaiseArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    if (int32_t(kind) < 0 || int32_t(kind) > 2)
        RaiseArgumentException("Invalid DateTimeKind value.\nParameter name: kind");
    _dateData = Data(date + time + millisecond * TimeSpan::TicksPerMillisecond, kind);
}

// Replaces the clock behind UtcNow, Now, Today, the DateTimeOffset counterparts and the parser's
// default dates. Passing a null source goes back to the system clock; context must stay valid for
// as long as the source uses it.
void DateTime::SetUtcNowSource(UtcNowSource source, void* context)
{
    s_UtcNowSource = source;
    s_UtcNowContext = context;
}

DateTime DateTime::get_UtcNow()
{
    return Make(UtcNowTicks(), DateTimeKind::Utc);
}

// Derived from get_UtcNow, so a replaced clock governs local time too.
DateTime DateTime::get_Now()
{
    return get_UtcNow().ToLocalTime();
}

// Midnight of the local day, which can be a different date from the UTC day.
DateTime DateTime::get_Today()
{
    return Make(get_Now().get_Date().get_Ticks(), DateTimeKind::Local);
}

// Raises for a year outside 1 to 9999 instead of answering false, so callers holding unchecked
// input must test the range first, as DateTicks does.
bool DateTime::IsLeapYear(int32_t year)
{
    if (year < 1 || year > 9999)
        RaiseArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month)
{
    // The month is checked before it indexes the table. For February 2024 the answer is 60 - 31 =
    // 29.
    if (month < 1 || month > 12)
        RaiseArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// The calendar properties decompose the ticks afresh on each call and cache nothing. Code in this
// namespace that needs several fields at once calls Decompose once instead.
int32_t DateTime::get_Year() const
{
    return Decompose(get_Ticks()).year;
}

int32_t DateTime::get_Month() const
{
    return Decompose(get_Ticks()).month;
}

int32_t DateTime::get_Day() const
{
    return Decompose(get_Ticks()).day;
}

int32_t DateTime::get_DayOfYear() const
{
    return Decompose(get_Ticks()).dayOfYear;
}

DayOfWeek DateTime::get_DayOfWeek() const
{
    // Day 0, 1 January of year 1, is a Monday, and Sunday is numbered 0, hence the 1 added. For 1
    // January 1970, (719162 + 1) % 7 is 4, Thursday.
    return DayOfWeek((get_Ticks() / kTicksPerDay + 1) % 7);
}

DateTime DateTime::get_Date() const
{
    const int64_t ticks = get_Ticks();
    return Make(ticks - ticks % kTicksPerDay, get_Kind());
}

// Add, Subtract and the fractional-unit methods all end here, so this is their range check. The
// sum is tested for 64-bit overflow first, because a wrapped result could otherwise look valid.
// The kind is carried over.
DateTime DateTime::AddTicks(int64_t value) const
{
    int64_t ticks;
    if (__builtin_add_overflow(get_Ticks(), value, &ticks) || ticks < 0 || ticks > kMaxTicks)
        RaiseUnrepresentable();
    return Make(ticks, get_Kind());
}

DateTime DateTime::Add(TimeSpan value) const
{
    return AddTicks(value._ticks);
}

DateTime DateTime::Subtract(TimeSpan value) const
{
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (value._ticks == INT64_MIN)
        RaiseUnrepresentable();
    return AddTicks(-value._ticks);
}

namespace
{
// Whole milliseconds, rounded half away from zero, as the core library adds them.
DateTime AddScaled(const DateTime& date, double value, int64_t millisecondsPerUnit)
{
    // NaN compares false with both limits below and would reach the integer cast, whose result is
    // undefined for it.
    if (std::isnan(value))
        RaiseArgumentOutOfRangeException("value", "Value to add was out of range.");
    // Adding half a unit away from zero and letting the cast truncate does the rounding: 1.5
    // becomes 2.0 and gives 2, -1.5 becomes -2.0 and gives -2. Just the amount added is rounded;
    // the date keeps its own ticks below a millisecond.
    const double milliseconds = value * double(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // The limit is 3652059 days in milliseconds, the whole span of years 1 to 9999. It also keeps
    // the cast and the multiplication into ticks within 64 bits; AddTicks then checks the actual
    // result.
    if (milliseconds <= -315537897600000.0 || milliseconds >= 315537897600000.0)
        RaiseArgumentOutOfRangeException("value", "Value to add was out of range.");
    return date.AddTicks(int64_t(milliseconds) * TimeSpan::TicksPerMillisecond);
}
}

DateTime DateTime::AddMilliseconds(double value) const
{
    return AddScaled(*this, value, 1);
}

DateTime DateTime::AddSeconds(double value) const
{
    return AddScaled(*this, value, 1000);
}

DateTime DateTime::AddMinutes(double value) const
{
    return AddScaled(*this, value, 60000);
}

DateTime DateTime::AddHours(double value) const
{
    return AddScaled(*this, value, 3600000);
}

// A day here is a fixed 24 hours added to the stored ticks. Time zone rules are not consulted, so
// the clock reading stays the same across a daylight saving change.
DateTime DateTime::AddDays(double value) const
{
    return AddScaled(*this, value, 86400000);
}

// Works on the calendar rather than on ticks: counts months from January of the current year,
// splits that into year and month, and rebuilds the date.
DateTime DateTime::AddMonths(int32_t months) const
{
    if (months < -120000 || months > 120000)
        RaiseArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    const Parts parts = Decompose(get_Ticks());
    int64_t index = int64_t(parts.month) - 1 + months;
    // Division truncates toward zero, so negative counts are shifted by 11 to round down. From
    // January, going back one month gives index -1: (-1 - 11) / 12 is -1, the previous year, and
    // the next line gives month 12.
    int64_t year = parts.year + (index >= 0 ? index / 12 : (index - 11) / 12);
    const int32_t month = int32_t(((index % 12) + 12) % 12) + 1;
    if (year < 1 || year > 9999)
        RaiseArgumentOutOfRangeException("months", "The added or subtracted value results in an un-representable "
                                                   "DateTime.");
    const int32_t days = DaysInMonth(int32_t(year), month);
    int64_t date = 0;
    // A day that the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. Going back a month then gives 29 January, so the operation does not always
    // reverse. The return value needs no test, as year, month and day are valid by now.
    DateTicks(int32_t(year), month, parts.day > days ? days : parts.day, date);
    return Make(date + get_Ticks() % kTicksPerDay, get_Kind());
}

// Goes through AddMonths, so 29 February 2024 plus one year is 28 February 2025. The limit keeps
// the product within the 120000 months accepted there.
DateTime DateTime::AddYears(int32_t years) const
{
    if (years < -10000 || years > 10000)
        RaiseArgumentOutOfRangeException("years", "The added or subtracted value results in an un-representable "
                                                  "DateTime.");
    return AddMonths(years * 12);
}

// An Unspecified value is assumed to be local here, whereas ToLocalTime assumes it is UTC. The
// kind therefore matters before calling either.
DateTime DateTime::ToUniversalTime() const
{
    if (get_Kind() == DateTimeKind::Utc)
        return *this;
    return Make(LocalToUtcTicks(get_Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (get_Kind() == DateTimeKind::Local)
        return *this;
    const int64_t ticks = get_Ticks();
    return Make(ClampTicks(ticks + LocalOffsetAt(ticks) * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

// Compares ticks alone. Values of different kinds with the same clock reading are equal, and
// nothing is converted to a common zone first.
int32_t DateTime::Compare(DateTime a, DateTime b)
{
    const int64_t x = a.get_Ticks();
    const int64_t y = b.get_Ticks();
    return x < y ? -1 : x > y ? 1 : 0;
}

String* DateTime::ToString() const
{
    std::u16string out;
    AppendDate(out, *this, u"G");
    return String::NewUtf16(out);
}

String* DateTime::ToString(String* format) const
{
    std::u16string out;
    AppendDate(out, *this, format ? format->View() : std::u16string_view());
    return String::NewUtf16(out);
}

DateTime DateTime::Parse(String* text)
{
    if (!text)
        RaiseArgumentNullException("s");
    DateTime result;
    if (!ParseText(text->View(), result))
        RaiseNotDate();
    return result;
}

bool DateTime::TryParse(String* text, DateTime& result)
{
    // On failure, null text included, the caller gets midnight on 1 January of year 1 rather than
    // a leftover value.
    result = Make(0, DateTimeKind::Unspecified);
    if (text && ParseText(text->View(), result))
        return true;
    result = Make(0, DateTimeKind::Unspecified);
    return false;
}

DateTime DateTime::ParseExact(String* text, String* format, IFormatProvider* provider)
{
    // No styles means no trimming, so white space around the text makes it fail unless the pattern
    // has it too.
    return ParseExact(text, format, provider, Globalization::DateTimeStyles::None);
}

// The provider is ignored: names and separators come from the tables and patterns here, whatever
// culture the script passes.
DateTime DateTime::ParseExact(String* text, String* format, IFormatProvider*, Globalization::DateTimeStyles styles)
{
    if (!text)
        RaiseArgumentNullException("s");
    if (!format)
        RaiseArgumentNullException("format");
    // An empty format would match empty text, and Resolve would then fill in today's date, so it
    // is refused up front.
    if (format->get_Length() == 0)
        RaiseFormatException("String does not contain a valid string representation of a date and time.");
    DateTime result;
    if (!ParseExactText(text->View(), format->View(), int32_t(styles), result))
        RaiseNotDate();
    return result;
}

// Reports null arguments, an empty format and text that does not match as false where ParseExact
// raises. The provider is ignored here as well.
bool DateTime::TryParseExact(String* text, String* format, IFormatProvider*, Globalization::DateTimeStyles styles,
                             DateTime& result)
{
    result = Make(0, DateTimeKind::Unspecified);
    if (!text || !format || format->get_Length() == 0)
        return false;
    if (ParseExactText(text->View(), format->View(), int32_t(styles), result))
        return true;
    result = Make(0, DateTimeKind::Unspecified);
    return false;
}

DateTimeOffset DateTimeOffset::get_UtcNow()
{
    // The first member holds the instant in UTC and the second the offset in minutes, here zero.
    return {Make(UtcNowTicks(), DateTimeKind::Utc), 0};
}

DateTimeOffset DateTimeOffset::get_Now()
{
    return FromDateTime(DateTime::get_Now());
}

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(int64_t seconds)
{
    // The bounds are the first second of year 1, 719162 days before 1970, and the last second of
    // year 9999. They let the ticks go to Make without clamping.
    if (seconds < -62135596800 || seconds > 253402300799)
        RaiseArgumentOutOfRangeException("seconds", "Valid values are between -62135596800 and 253402300799, "
                                                    "inclusive.");
    return {Make(DateTime::kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc), 0};
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(int64_t milliseconds)
{
    // The same range in milliseconds, up to the last one of year 9999.
    if (milliseconds < -62135596800000 || milliseconds > 253402300799999)
        RaiseArgumentOutOfRangeException("milliseconds", "Valid values are between -62135596800000 and "
                                                         "253402300799999, inclusive.");
    return {Make(DateTime::kUnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc), 0};
}

// Stores the instant in UTC together with the offset in force at that moment, so the original
// clock reading can be rebuilt. An Unspecified value counts as local, as in ToUniversalTime. The
// offset is kept in whole minutes: 19800 seconds becomes 330.
DateTimeOffset DateTimeOffset::FromDateTime(DateTime dateTime)
{
    const DateTime utc = dateTime.ToUniversalTime();
    const int64_t offset = dateTime.get_Kind() == DateTimeKind::Utc ? 0 : LocalOffsetAt(utc.get_Ticks());
    return {utc, int16_t(offset / 60)};
}

int64_t DateTimeOffset::ToUnixTimeSeconds() const
{
    // Floor division, so times before 1970 round down.
    const int64_t ticks = _dateTime.get_Ticks() - DateTime::kUnixEpochTicks;
    // Integer division truncates toward zero, so the negative side is negated, rounded up and
    // negated back. One tick before 1970 gives -((1 + 9999999) / 10000000) = -1, and exactly one
    // second before also gives -1.
    return ticks >= 0 ? ticks / TimeSpan::TicksPerSecond : -((-ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTimeOffset::ToUnixTimeMilliseconds() const
{
    const int64_t ticks = _dateTime.get_Ticks() - DateTime::kUnixEpochTicks;
    // Rounds down like ToUnixTimeSeconds: one tick before 1970 is -1, not 0.
    return ticks >= 0 ? ticks / TimeSpan::TicksPerMillisecond
                      : -((-ticks + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}

// The clock reading at the stored offset. It is marked Unspecified because that offset need not be
// the system zone's, so Local would be misleading.
DateTime DateTimeOffset::get_DateTime() const
{
    return Make(ClampTicks(_dateTime.get_Ticks() + int64_t(_offsetMinutes) * TimeSpan::TicksPerMinute),
                DateTimeKind::Unspecified);
}

String* DateTimeOffset::ToString() const
{
    std::u16string out;
    AppendCustom(out, get_DateTime(), u"MM/dd/yyyy HH:mm:ss ");
    // The offset is written from the stored minutes. A z field in the pattern would go through
    // OffsetSecondsOf and show the system zone's offset instead.
    AppendOffset(out, int64_t(_offsetMinutes) * 60, 3);
    return String::NewUtf16(out);
}

}

namespace
{
System::String* DateToString(System::DateTime* value)
{
    return value->ToString();
}

bool DateEquals(System::DateTime* value, System::Object* other)
{
    void* address = UnboxAddress(other, ClassOf<System::DateTime>());
    // Requires the exact class and equal ticks. The kind is left out, in line with Compare.
    return address && other->GetClass() == ClassOf<System::DateTime>() &&
           static_cast<System::DateTime*>(address)->get_Ticks() == value->get_Ticks();
}

int32_t DateGetHashCode(System::DateTime* value)
{
    const int64_t ticks = value->get_Ticks();
    // Folds both halves of the ticks together. The kind is not mixed in, since values that
    // DateEquals calls equal must hash alike.
    return int32_t(ticks) ^ int32_t(ticks >> 32);
}

System::String* OffsetToString(System::DateTimeOffset* value)
{
    return value->ToString();
}
}

SCRIPT_DEFINE_ENUM_TABLE(System, DateTimeKind, "System", "DateTimeKind", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_DateTimeKind)

SCRIPT_DEFINE_ENUM_TABLE(System, DayOfWeek, "System", "DayOfWeek", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_DayOfWeek)

SCRIPT_DEFINE_FLAGS_ENUM_TABLE(System::Globalization, DateTimeStyles, "System.Globalization", "DateTimeStyles",
                               ScriptRuntime::GetCorlibImage, ORRIN_ENUM_DateTimeStyles)

SCRIPT_DEFINE_STRUCT(System, DateTime, "System", "DateTime", ScriptRuntime::GetCorlibImage)
{
    using System::DateTime;
    using System::IFormatProvider;
    using System::String;
    using System::TimeSpan;
    using System::Globalization::DateTimeStyles;
    // Ticks and kind share this one field; scripts read them apart through get_Ticks and get_Kind.
    builder.Field<&DateTime::_dateData>("dateData", kFieldPrivate);
    builder.Constant("MinValue", DateTime(0));
    builder.Constant("MaxValue", DateTime(DateTime::kMaxTicks));
    builder.OverrideFunction<&DateToString>("ToString");
    builder.OverrideFunction<&DateEquals>("Equals");
    builder.OverrideFunction<&DateGetHashCode>("GetHashCode");
    // The cast picks the overload that takes a format; the one without arguments is registered
    // above as an override.
    builder.Method<static_cast<String* (DateTime::*)(String*) const>(&DateTime::ToString)>("ToString");
    builder.Method<&DateTime::get_Now>("get_Now");
    builder.Method<&DateTime::get_UtcNow>("get_UtcNow");
    builder.Method<&DateTime::get_Today>("get_Today");
    builder.Method<&DateTime::IsLeapYear>("IsLeapYear");
    builder.Method<&DateTime::DaysInMonth>("DaysInMonth");
    builder.Method<&DateTime::SpecifyKind>("SpecifyKind");
    builder.Method<&DateTime::get_Ticks>("get_Ticks");
    builder.Method<&DateTime::get_Kind>("get_Kind");
    builder.Method<&DateTime::get_Year>("get_Year");
    builder.Method<&DateTime::get_Month>("get_Month");
    builder.Method<&DateTime::get_Day>("get_Day");
    builder.Method<&DateTime::get_DayOfYear>("get_DayOfYear");
    builder.Method<&DateTime::get_DayOfWeek>("get_DayOfWeek");
    builder.Method<&DateTime::get_Hour>("get_Hour");
    builder.Method<&DateTime::get_Minute>("get_Minute");
    builder.Method<&DateTime::get_Second>("get_Second");
    builder.Method<&DateTime::get_Millisecond>("get_Millisecond");
    builder.Method<&DateTime::get_Date>("get_Date");
    builder.Method<&DateTime::get_TimeOfDay>("get_TimeOfDay");
    builder.Method<&DateTime::Add>("Add");
    builder.Method<&DateTime::AddTicks>("AddTicks");
    builder.Method<&DateTime::AddMilliseconds>("AddMilliseconds");
    builder.Method<&DateTime::AddSeconds>("AddSeconds");
    builder.Method<&DateTime::AddMinutes>("AddMinutes");
    builder.Method<&DateTime::AddHours>("AddHours");
    builder.Method<&DateTime::AddDays>("AddDays");
    builder.Method<&DateTime::AddMonths>("AddMonths");
    builder.Method<&DateTime::AddYears>("AddYears");
    // Both Subtract overloads share a script name, so the casts select them by signature: a date
    // minus a date gives a TimeSpan, a date minus a span gives a date.
    builder.Method<static_cast<TimeSpan (DateTime::*)(DateTime) const>(&DateTime::Subtract)>("Subtract");
    builder.Method<static_cast<DateTime (DateTime::*)(TimeSpan) const>(&DateTime::Subtract)>("Subtract");
    builder.Method<&DateTime::ToUniversalTime>("ToUniversalTime");
    builder.Method<&DateTime::ToLocalTime>("ToLocalTime");
    builder.Method<&DateTime::op_Addition>("op_Addition");
    builder.Method<&DateTime::op_Subtraction>("op_Subtraction");
    // The second subtraction operator has its own name in C++, but scripts see it as another
    // op_Subtraction, told apart by its parameter types.
    builder.Method<&DateTime::SubtractSpan>("op_Subtraction");
    builder.Method<&DateTime::op_Equality>("op_Equality");
    builder.Method<&DateTime::op_Inequality>("op_Inequality");
    builder.Method<&DateTime::op_LessThan>("op_LessThan");
    builder.Method<&DateTime::op_LessThanOrEqual>("op_LessThanOrEqual");
    builder.Method<&DateTime::op_GreaterThan>("op_GreaterThan");
    builder.Method<&DateTime::op_GreaterThanOrEqual>("op_GreaterThanOrEqual");
    builder.Method<&DateTime::Compare>("Compare");
    builder.Method<&DateTime::CompareTo>("CompareTo");
    builder.Method<&DateTime::Parse>("Parse");
    builder.Method<&DateTime::TryParse>("TryParse");
    builder.Method<static_cast<DateTime (*)(String*, String*, IFormatProvider*)>(&DateTime::ParseExact)>("ParseExact");
    builder.Method<static_cast<DateTime (*)(String*, String*, IFormatProvider*, DateTimeStyles)>(&DateTime::ParseExact)>(
        "ParseExact");
    builder.Method<&DateTime::TryParseExact>("TryParseExact");
}

SCRIPT_DEFINE_STRUCT(System, DateTimeOffset, "System", "DateTimeOffset", ScriptRuntime::GetCorlibImage)
{
    using System::DateTimeOffset;
    builder.Field<&DateTimeOffset::_dateTime>("_dateTime", kFieldPrivate);
    builder.Field<&DateTimeOffset::_offsetMinutes>("_offsetMinutes", kFieldPrivate);
    builder.OverrideFunction<&OffsetToString>("ToString");
    builder.Method<&DateTimeOffset::get_UtcNow>("get_UtcNow");
    builder.Method<&DateTimeOffset::get_Now>("get_Now");
    builder.Method<&DateTimeOffset::FromUnixTimeSeconds>("FromUnixTimeSeconds");
    builder.Method<&DateTimeOffset::FromUnixTimeMilliseconds>("FromUnixTimeMilliseconds");
    // Registered under the name C# uses for implicit conversions, so script code can use a
    // DateTime where a DateTimeOffset is expected.
    builder.Method<&DateTimeOffset::FromDateTime>("op_Implicit");
    builder.Method<&DateTimeOffset::ToUnixTimeSeconds>("ToUnixTimeSeconds");
    builder.Method<&DateTimeOffset::ToUnixTimeMilliseconds>("ToUnixTimeMilliseconds");
    builder.Method<&DateTimeOffset::get_UtcDateTime>("get_UtcDateTime");
    builder.Method<&DateTimeOffset::get_DateTime>("get_DateTime");
    builder.Method<&DateTimeOffset::get_Offset>("get_Offset");
}
