// libFuzzer target for the class library's format-string parsers and number parsers: the first byte picks the
// reader, the rest is the text (UTF-8, invalid bytes as U+FFFD). Script exceptions are the expected answer to bad
// text; a crash, another exception or a broken invariant is a finding. Invariants: a parsed double or float
// reads back from its round-trip text, and a value formatted with "R" parses to itself.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Formatting.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace
{
using namespace ScriptRuntime;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

template <class F>
void CheckRoundTrip(F value)
{
    if (!std::isfinite(value))
        return;
    System::String* text = NumberToString<F>(value, Str("R"));
    F back = 0;
    Check(TryParseNumber<F>(text, back));
    Check(back == value);
}

void FormatValues(System::String* format)
{
    const double doubles[] = {0.0, -0.0, 1.005, -1234.5678, 1e20, 1e-7, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), 123456789.125};
    const int64_t integers[] = {0, -1, 42, INT64_MIN, INT64_MAX};
    for (double value : doubles)
    {
        NumberToString<double>(value, format);
        NumberToString<float>(float(value), format);
    }
    for (int64_t value : integers)
    {
        NumberToString<int64_t>(value, format);
        NumberToString<int32_t>(int32_t(value), format);
        NumberToString<uint8_t>(uint8_t(value), format);
    }
    System::DateTime(2015, 12, 31, 23, 59, 7, 89).ToString(format);
    System::TimeSpan(-1, 2, 3, 4, 5).ToString(format);
}

void Run(uint8_t mode, const uint8_t* data, size_t size)
{
    System::String* text = System::String::NewLenient(reinterpret_cast<const char*>(data), size);
    const int32_t styles = size > 0 ? int32_t(data[0]) | (size > 1 ? int32_t(data[1] & 3) << 8 : 0) : 0;
    switch (mode % 8)
    {
    case 0:
        Format(text, 12345, -1234.5678, Str("s"), 0.1f, true, u'c');
        break;
    case 1:
        FormatValues(text);
        break;
    case 2:
    {
        int64_t value = 0;
        ParseInteger(text->View(), styles, true, 4, value);
        ParseInteger(text->View(), styles, false, 8, value);
        int32_t parsed = 0;
        TryParseNumber<int32_t>(text, parsed);
        ParseNumber<int16_t>(text, styles);
        break;
    }
    case 3:
    {
        double value = 0;
        if (TryParseNumber<double>(text, value))
            CheckRoundTrip(value);
        float single = 0;
        if (TryParseNumber<float>(text, single))
            CheckRoundTrip(single);
        ParseNumber<double>(text, styles & 0x1FF);
        break;
    }
    case 4:
    {
        bool flag = false;
        TryParseNumber<bool>(text, flag);
        System::TimeSpan span(0);
        System::TimeSpan::TryParse(text, span);
        System::DateTime date;
        System::DateTime::TryParse(text, date);
        break;
    }
    case 5:
    {
        // The text is a pattern for reading a fixed date, and a date text for reading by a fixed pattern.
        System::DateTime date;
        System::DateTime::TryParseExact(Str("2015/12/31 23:59"), text, nullptr, System::Globalization::DateTimeStyles::None, date);
        System::DateTime::TryParseExact(text, Str("yyyy/MM/dd HH:mm"), nullptr, System::Globalization::DateTimeStyles::None, date);
        break;
    }
    default:
    {
        // Eight bytes of a double and four of a float, then the format.
        if (size < 12)
            return;
        double value;
        float single;
        std::memcpy(&value, data, 8);
        std::memcpy(&single, data + 8, 4);
        CheckRoundTrip(value);
        CheckRoundTrip(single);
        System::String* format = System::String::NewLenient(reinterpret_cast<const char*>(data + 12), size - 12);
        NumberToString<double>(value, format);
        NumberToString<float>(single, format);
        break;
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (ScriptRuntime::Initialize(), true);
    (void)initialized;
    if (size == 0)
        return 0;
    try
    {
        Run(data[0], data + 1, size - 1);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
    return 0;
}
