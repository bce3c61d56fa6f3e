#pragma once

#include <string>
#include <string_view>

#include <cstdint>

namespace System
{
class Object;
class String;
}

namespace ScriptRuntime
{
class Class;
}

// The track code's lines to the engine log, written from UTF-8 text; the context is the engine object the line
// is about, or null.

namespace Game
{

void TrackLog(std::string_view message, System::Object* context = nullptr);
void TrackLogWarning(std::string_view message, System::Object* context = nullptr);
void TrackLogError(std::string_view message, System::Object* context = nullptr);
// A script string as UTF-8 ("" for null), for building messages.
std::string TrackText(System::String* text);
// An enum value as its script text: a flags enum's names joined by ", ".
std::string TrackEnumText(ScriptRuntime::Class* enumClass, int64_t value);

}
