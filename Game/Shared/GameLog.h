#pragma once

#include <string_view>

namespace System
{
class Object;
class String;
}

// The engine's log calls for a UTF-8 text, about an object or none: how the game's files write their lines.

namespace Game
{

void GameLog(std::string_view text, System::Object* context = nullptr);
// A line the game already holds as a script string.
void GameLog(System::String* text, System::Object* context = nullptr);
void GameLogWarning(std::string_view text, System::Object* context = nullptr);
void GameLogError(std::string_view text, System::Object* context = nullptr);

}
