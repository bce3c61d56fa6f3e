/*
 * Converts script strings and enum values to UTF-8 text for log messages.
 */
#include "Game/Track/TrackLog.h"

#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

std::string TrackText(System::String* text)
{
    return ScriptRuntime::ToUtf8(text);
}

std::string TrackEnumText(ScriptRuntime::Class* enumClass, int64_t value)
{
    std::u16string text;
    // AppendEnumText gets the address of this 32-bit copy, so value must fit in 32 bits.
    const int32_t narrow = int32_t(value);
    ScriptRuntime::AppendEnumText(text, enumClass, &narrow, u"G");
    return ScriptRuntime::ToUtf8(System::String::NewUtf16(text));
}

}
