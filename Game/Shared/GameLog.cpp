/*
 * Turns UTF-8 text into a new script string and hands it, with the optional context object, to the
 * engine's log, warning or error call; text that is already a script string goes straight through.
 */
#include "Game/Shared/GameLog.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

namespace
{
System::Object* GameLogLine(std::string_view text)
{
    // Debug takes its message as an object, hence the cast.
    return reinterpret_cast<System::Object*>(System::String::New(text));
}
}

void GameLog(std::string_view text, System::Object* context)
{
    OrrinEngine::Debug::Log(GameLogLine(text), context);
}

void GameLog(System::String* text, System::Object* context)
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(text), context);
}

void GameLogWarning(std::string_view text, System::Object* context)
{
    OrrinEngine::Debug::LogWarning(GameLogLine(text), context);
}

void GameLogError(std::string_view text, System::Object* context)
{
    OrrinEngine::Debug::LogError(GameLogLine(text), context);
}
}
