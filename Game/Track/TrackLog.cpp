#include "Game/Track/TrackLog.h"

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

}
