/*
 * Maps draws from a generator object onto a caller's range and turns time spans into text. Each
 * ranged draw takes one value from the generator, except that equal integer bounds return before
 * the generator is touched, which leaves its sequence where it was.
 */
#include "Game/Shared/Extensions/CollectionExtensions.h"

#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"

#include <string>

namespace Game
{

int32_t Random_NextExt::NextInt(System::Random* random, int32_t min, int32_t max)
{
    // Equal bounds once gave 0, a value outside the asked range; they give the one value the range holds.
    if (max == min)
        return min;
    // 32-bit arithmetic that wraps; the remainder takes the sign of the (non-negative) draw.
    const int32_t range = int32_t(uint32_t(max) - uint32_t(min));
    // With min 5 and max 8, a draw of 10 gives 10 % 3 = 1 and so the result 6.
    const int64_t offset = int64_t(ScriptRuntime::Ref<System::Random>(random)->Next()) % int64_t(range);
    return int32_t(uint32_t(min) + uint32_t(int32_t(offset)));
}

float Random_NextExt::NextFloat(System::Random* random, float min, float max)
{
    const float r = float(ScriptRuntime::Ref<System::Random>(random)->NextDouble());
    return min + (max - min) * r;
}

double Random_NextExt::NextDouble(System::Random* random, double min, double max)
{
    return (max - min) * ScriptRuntime::Ref<System::Random>(random)->NextDouble() + min;
}

namespace
{
void AppendTwoDigits(std::u16string& out, int64_t value)
{
    ScriptRuntime::FormatInteger(out, value, 8, u"00");
}
}

System::String* TimespanExtension::ToReadableString(System::TimeSpan span)
{
    std::u16string text;
    // get_Hours holds just what is left after whole days, so a span of 1 day and 2 hours needs 1 *
    // 24 + 2 = 26.
    AppendTwoDigits(text, int64_t(span.get_Days()) * 24 + span.get_Hours());
    text.push_back(u':');
    AppendTwoDigits(text, span.get_Minutes());
    text.push_back(u':');
    AppendTwoDigits(text, span.get_Seconds());
    return System::String::NewUtf16(text);
}

System::String* TimespanExtension::ToReadableAgeString(System::TimeSpan span)
{
    std::u16string text;
    // The format rounds to the nearest year: 182 days give 0.498 and "0", 183 days give 0.501 and
    // "1".
    ScriptRuntime::FormatDouble(text, double(span.get_Days()) / 365.25, u"0");
    return System::String::NewUtf16(text);
}

}
