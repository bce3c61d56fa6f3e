#include "Game/Track/TrackLog.h"

#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

namespace
{
System::Object* TrackLogLine(std::string_view message)
{
    return reinterpret_cast<System::Object*>(System::String::New(message));
}
}

void TrackLog(std::string_view message, System::Object* context)
{
    OrrinEngine::Debug::Log(TrackLogLine(message), context);
}

void TrackLogWarning(std::string_view message, System::Object* context)
{
    OrrinEngine::Debug::LogWarning(TrackLogLine(message), context);
}

void TrackLogError(std::string_view message, System::Object* context)
{
    OrrinEngine::Debug::LogError(TrackLogLine(message), context);
}

std::string TrackText(System::String* text)
{
    return ScriptRuntime::ToUtf8(text);
}

std::string TrackEnumText(ScriptRuntime::Class* enumClass, int64_t value)
{
    std::u16string text;
    const int32_t narrow = int32_t(value);
    ScriptRuntime::AppendEnumText(text, enumClass, &narrow, u"G");
    return ScriptRuntime::ToUtf8(System::String::NewUtf16(text));
}

}
