/*
 * Checks the script runtime's dates, date offsets and time spans: calendar arithmetic, Unix times,
 * zone conversion, formatting and parsing. The fixture fixes the process's time zone around each
 * test, and the tests of local time depend on that two-hour offset. Results are compared as
 * components, as whole values or as UTF-8 text, and failures are checked either by exception type
 * or by script class name through Raises.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Tests/Platform/ScriptRuntime/Corlib/CorlibTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Formatting.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstdlib>
#include <ctime>
#include <string>

using namespace ScriptRuntime;
using System::DateTime;
using System::DateTimeKind;
using System::DateTimeOffset;
using System::TimeSpan;
using Styles = System::Globalization::DateTimeStyles;

namespace ScriptTests
{

// Runs in UTC+2 without daylight saving time, so local conversions are exact.
class DateTimeTest : public ScriptRuntimeTest
{
protected:
    // Remembers the current TZ and replaces it. In the POSIX form the sign counts westward, so -2
    // means two hours ahead of UTC, and the angle brackets allow a zone name that is not made of
    // letters. The C library takes up the new value at tzset.
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        m_SavedZone = zone ? zone : "";
        m_HadZone = zone != nullptr;
        setenv("TZ", "<+02>-2", 1);
        tzset();
    }
    // Puts the environment back for whatever runs next in the process, and calls tzset again so
    // that the C library follows.
    void TearDown() override
    {
        if (m_HadZone)
            setenv("TZ", m_SavedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_SavedZone;
    // Tells an unset TZ from one set to an empty text, since both leave the saved string empty and
    // they are restored differently.
    bool m_HadZone = false;
};

std::string Text(const DateTime& date, const char* format)
{
    return ToUtf8(date.ToString(Str(format)));
}

// Components, calendar arithmetic (month ends clamp, leap years) and the checks of impossible dates.
TEST_F(DateTimeTest, CalendarArithmetic)
{
    DateTime date(2016, 1, 31, 13, 45, 30, 250);
    EXPECT_EQ(date.get_Year(), 2016);
    EXPECT_EQ(date.get_DayOfYear(), 31);
    EXPECT_EQ(date.get_DayOfWeek(), System::DayOfWeek::Sunday);
    EXPECT_EQ(date.get_Millisecond(), 250);
    // January 31 has no counterpart in February, so the day drops to the month's last: 29 in 2016,
    // and 28 when thirteen months lead to February 2017.
    EXPECT_EQ(date.AddMonths(1).get_Day(), 29); // 2016 is a leap year
    EXPECT_EQ(date.AddMonths(13).get_Day(), 28);
    EXPECT_EQ(date.AddMonths(-2).get_Month(), 11);
    EXPECT_EQ(date.AddYears(-1).get_Year(), 2015);
    // A day and a half is 36 hours, which takes January 31 13:45 to February 2 01:45.
    EXPECT_EQ(date.AddDays(1.5).get_Hour(), 1);
    EXPECT_EQ(date.AddDays(1.5).get_Day(), 2);
    EXPECT_EQ(date.get_Date().get_Hour(), 0);
    EXPECT_EQ(DateTime(2016, 3, 1).Subtract(DateTime(2016, 2, 1)).get_Days(), 29);
    // 1900 is divisible by 100 but not by 400 and so is no leap year; 2000 is divisible by 400 and
    // is one.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_THROW(DateTime(2015, 2, 29), ScriptException);
    EXPECT_THROW(DateTime(2015, 13, 1), ScriptException);
    EXPECT_THROW(DateTime(2015, 1, 1, 24, 0, 0), ScriptException);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), ScriptException);
    EXPECT_EQ(DateTime(1, 1, 1).get_Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).get_Ticks(), DateTime::kUnixEpochTicks);
}

// Epoch seconds and milliseconds, as the backend's times are kept: the date of 1970-01-02 15:30 is 86400
// seconds from the epoch, and epoch milliseconds round-trip through a UTC date.
TEST_F(DateTimeTest, UnixTimes)
{
    const DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // get_Date drops the 15:30, which leaves exactly one day after the epoch.
    EXPECT_EQ(int32_t(DateTime(1970, 1, 2, 15, 30, 0).get_Date().Subtract(epoch).get_TotalSeconds()), 86400);
    const DateTime later = epoch.AddMilliseconds(1900);
    EXPECT_EQ(int64_t(later.Subtract(epoch).get_TotalMilliseconds()), 1900);
    EXPECT_EQ(DateTimeOffset::FromUnixTimeMilliseconds(1900).get_UtcDateTime(), later);
    EXPECT_EQ(DateTimeOffset::FromUnixTimeSeconds(86400).ToUnixTimeSeconds(), 86400);
    // Half a second before the epoch counts as second -1: the division rounds down, where
    // truncation would give 0.
    EXPECT_EQ(DateTimeOffset::FromDateTime(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)).ToUnixTimeSeconds(), -1);
    EXPECT_THROW(DateTimeOffset::FromUnixTimeSeconds(253402300800), ScriptException);
    const int64_t now = DateTimeOffset::get_UtcNow().ToUnixTimeSeconds();
    // The two clocks are read one after the other, so a small difference is allowed.
    EXPECT_NEAR(double(now), double(std::time(nullptr)), 2.0);
}

// UTC and local time in the system's zone.
TEST_F(DateTimeTest, UtcAndLocal)
{
    // Two hours on, 22:30 becomes 00:30 of the next day, so the conversion has to carry into the
    // date as well as the hour.
    const DateTime utc(2020, 6, 1, 22, 30, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.get_Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.get_Day(), 2);
    EXPECT_EQ(local.get_Hour(), 0);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().get_Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Text(local, "o"), "2020-06-02T00:30:00.0000000+02:00");
    EXPECT_EQ(Text(utc, "o"), "2020-06-01T22:30:00.0000000Z");
    const int64_t difference = DateTime::get_Now().get_Ticks() - DateTime::get_UtcNow().get_Ticks();
    // Now and UtcNow are separate readings; the tolerance of 0.01 hours, 36 seconds, covers the
    // time between them.
    EXPECT_NEAR(double(difference) / TimeSpan::TicksPerHour, 2.0, 0.01);
}

// The standard and custom formats of the invariant culture.
TEST_F(DateTimeTest, Formats)
{
    // The 7 seconds and 89 milliseconds need leading zeros, so padded and unpadded specifiers give
    // different texts. The f digits are always written, while F drops trailing zeros.
    const DateTime date(2015, 12, 31, 23, 59, 7, 89);
    const struct
    {
        const char* format;
        const char* expected;
    } cases[] = {
        {"", "12/31/2015 23:59:07"},
        {"d", "12/31/2015"},
        {"D", "Thursday, 31 December 2015"},
        {"g", "12/31/2015 23:59"},
        {"s", "2015-12-31T23:59:07"},
        {"u", "2015-12-31 23:59:07Z"},
        {"R", "Thu, 31 Dec 2015 23:59:07 GMT"},
        {"M", "December 31"},
        {"Y", "2015 December"},
        {"t", "23:59"},
        {"yyyy/MM/dd HH:mm", "2015/12/31 23:59"},
        {"yy-M-d h:m:s tt", "15-12-31 11:59:7 PM"},
        {"dddd ddd MMMM MMM", "Thursday Thu December Dec"},
        {"HH:mm:ss.fff", "23:59:07.089"},
        {"ss.FFF", "07.089"},
        {"HH:mm:ss.FFFF", "23:59:07.089"},
        {"'at' HH\\h", "at 23h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(date, c.format), c.expected) << c.format;
    // With no fraction left to show, F drops the decimal point before it too.
    EXPECT_EQ(Text(DateTime(2015, 1, 1, 12, 0, 0), "s.FFF"), "0");
    // The twelve-hour clock has no hour 0, so five past midnight is written as 12 AM.
    EXPECT_EQ(Text(DateTime(2015, 1, 1, 0, 5, 0), "h tt"), "12 AM");
    EXPECT_THROW(Text(date, "Q"), ScriptException);
    EXPECT_EQ(ToUtf8(Format(Str("{0:yyyy-MM-dd}"), date)), "2015-12-31");
}

// Exact parsing reads exactly its pattern; other texts raise System.FormatException and a null text
// System.ArgumentNullException.
TEST_F(DateTimeTest, ParseExact)
{
    const char* pattern = "yyyy/MM/dd HH:mm";
    DateTime parsed = DateTime::ParseExact(Str("2015/12/31 23:59"), Str(pattern), nullptr);
    EXPECT_EQ(parsed, DateTime(2015, 12, 31, 23, 59, 0));
    EXPECT_EQ(parsed.get_Kind(), DateTimeKind::Unspecified);
    // Wrong separators, extra seconds, hour 24, a one-digit month, a two-digit year, a doubled
    // space, a well-formed date that does not exist, and an empty text. The exception is the same
    // for a wrong shape and an impossible date.
    for (const char* bad : {"2015-12-31 23:59", "2015/12/31 23:59:00", "2015/12/31 24:00", "2015/2/31 23:59",
                            "15/12/31 23:59", "2015/12/31  23:59", "2015/02/30 10:00", ""})
    {
        EXPECT_EQ(Raises([&] { DateTime::ParseExact(Str(bad), Str(pattern), nullptr); }), "System.FormatException")
            << '"' << bad << '"';
    }
    EXPECT_EQ(Raises([&] { DateTime::ParseExact(nullptr, Str(pattern), nullptr); }), "System.ArgumentNullException");
    DateTime result;
    EXPECT_TRUE(DateTime::TryParseExact(Str("07 Mar 2021 5 PM"), Str("dd MMM yyyy h tt"), nullptr, Styles::None, result));
    EXPECT_EQ(result, DateTime(2021, 3, 7, 17, 0, 0));
    // K reads the Z, and AdjustToUniversal keeps the result in UTC at hour 10; the general Parse
    // below turns such a text into local time.
    EXPECT_TRUE(DateTime::TryParseExact(Str("2021-03-07T10:00:00Z"), Str("yyyy-MM-ddTHH:mm:ssK"), nullptr,
                                        Styles(int32_t(Styles::AdjustToUniversal)), result));
    EXPECT_EQ(result.get_Kind(), DateTimeKind::Utc);
    EXPECT_EQ(result.get_Hour(), 10);
}

// The general parse: the invariant culture's forms and ISO 8601, an offset making it local.
TEST_F(DateTimeTest, Parse)
{
    EXPECT_EQ(DateTime::Parse(Str("12/31/2015 23:59:07")), DateTime(2015, 12, 31, 23, 59, 7));
    EXPECT_EQ(DateTime::Parse(Str("2015-12-31")), DateTime(2015, 12, 31));
    EXPECT_EQ(DateTime::Parse(Str(" 2015-12-31T23:59:07.5 ")), DateTime(2015, 12, 31, 23, 59, 7, 500));
    const DateTime zoned = DateTime::Parse(Str("2015-12-31T22:00:00Z"));
    EXPECT_EQ(zoned.get_Kind(), DateTimeKind::Local);
    // 22:00 UTC is midnight in the fixture's zone, so the hour is 0 and the date moves on; the GMT
    // text below lands on January 1 for the same reason.
    EXPECT_EQ(zoned.get_Hour(), 0);
    EXPECT_EQ(DateTime::Parse(Str("Thu, 31 Dec 2015 22:00:00 GMT")).get_Day(), 1);
    DateTime result;
    EXPECT_FALSE(DateTime::TryParse(Str("not a date"), result));
    EXPECT_FALSE(DateTime::TryParse(Str("2015-02-30"), result));
    EXPECT_THROW(DateTime::Parse(Str("31.12.2015")), ScriptException);
}

// Time spans: the components of a negative span are negative, the standard text forms, the shown-in-the-UI
// countdown text made of two-digit components, and rounding of the From methods to the millisecond.
TEST_F(DateTimeTest, TimeSpans)
{
    // Days are folded into the hours, so a long span shows more than 23 of them: 1 day and 2 hours
    // give 26, and 100 hours stay 100.
    auto readable = [](TimeSpan span) {
        const int32_t hours = span.get_Days() * 24 + span.get_Hours();
        return ToUtf8(Format(Str("{0:00}:{1:00}:{2:00}"), hours, span.get_Minutes(), span.get_Seconds()));
    };
    EXPECT_EQ(readable(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(readable(TimeSpan(100, 0, 0)), "100:00:00");
    EXPECT_EQ(readable(TimeSpan(0)), "00:00:00");
    // Each component carries its own sign, so this text shows two minus signs, while ToString
    // below writes a single one in front of the whole span.
    EXPECT_EQ(readable(TimeSpan(0, -1, -5)), "00:-01:-05");
    EXPECT_EQ(ToUtf8(TimeSpan(1, 2, 3, 4, 5).ToString()), "1.02:03:04.0050000");
    EXPECT_EQ(ToUtf8(TimeSpan(0, -1, -5).ToString()), "-00:01:05");
    // The short form writes only what is needed, the long one pads the hours and gives all seven
    // fraction digits.
    EXPECT_EQ(ToUtf8(TimeSpan(1, 2, 3, 4, 5).ToString(Str("g"))), "1:2:03:04.005");
    EXPECT_EQ(ToUtf8(TimeSpan(1, 2, 3, 4, 5).ToString(Str("G"))), "1:02:03:04.0050000");
    EXPECT_EQ(ToUtf8(TimeSpan(0, 1, 5).ToString(Str("mm\\:ss"))), "01:05");
    EXPECT_EQ(ToUtf8(Format(Str("{0}"), TimeSpan(0, 0, 5))), "00:00:05");
    // A colon in a custom span format has to be escaped, as two lines above; a bare one is
    // refused.
    EXPECT_THROW(TimeSpan(0, 1, 5).ToString(Str("mm:ss")), ScriptException);
    // 1.0005 seconds are 1000.5 milliseconds, rounded to 1001, of which one is left after the
    // whole second.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).get_Milliseconds(), 1);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(365).get_TotalDays() / 365.25, 365 / 365.25);
    EXPECT_THROW(TimeSpan::FromDays(1e20), ScriptException);
    EXPECT_THROW(TimeSpan(INT64_MAX).Add(TimeSpan(1)), ScriptException);
    EXPECT_EQ(TimeSpan::Parse(Str("1.02:03:04.5")), TimeSpan(1, 2, 3, 4, 500));
    // The leading sign covers the whole text, and two parts are read as hours and minutes; a lone
    // number, as in the next line, is read as days.
    EXPECT_EQ(TimeSpan::Parse(Str("-00:01")), TimeSpan(0, -1, 0));
    EXPECT_EQ(TimeSpan::Parse(Str("3")), TimeSpan(3, 0, 0, 0));
    EXPECT_THROW(TimeSpan::Parse(Str("1:60")), ScriptException);
    EXPECT_THROW(TimeSpan::Parse(Str("x")), ScriptException);
    // Days beyond the largest span overflow instead of wrapping into another span.
    EXPECT_EQ(TimeSpan::Parse(Str("10675199")), TimeSpan(10675199, 0, 0, 0));
    EXPECT_THROW(TimeSpan::Parse(Str("10675200")), ScriptException);
    // The day count alone still fits, but the largest span ends less than three hours into that
    // day, so the time part pushes it over.
    EXPECT_THROW(TimeSpan::Parse(Str("10675199.23:59:59")), ScriptException);
    TimeSpan parsed;
    EXPECT_FALSE(TimeSpan::TryParse(Str("20152222"), parsed));
}

}
