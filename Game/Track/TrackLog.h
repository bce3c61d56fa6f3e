#pragma once

#include <iosfwd>

#include <cstdint>

namespace System
{
class String;
}

namespace ScriptRuntime
{
class Class;
}

// Texts for the track code's log lines (Game/Shared/GameLog.h writes them).

namespace Game
{

// A script string as UTF-8 ("" for null), for building messages.
std::string TrackText(System::String* text);
// An enum value as its script text: a flags enum's names joined by ", ".
std::string TrackEnumText(ScriptRuntime::Class* enumClass, int64_t value);

}
