#pragma once

#include <cstdint>

namespace System
{
class String;
}

// The challenges' player settings, through the settings store when the scene has one (so its flush at the end
// of the frame covers them) and straight to the preferences before it exists.

namespace Game::ChallengeSettings
{

// 0, empty or false when missing.
int32_t GetInt(System::String* key);
System::String* GetString(System::String* key);
bool GetBool(System::String* key);
bool Has(System::String* key);
void SetInt(System::String* key, int32_t value);
void SetString(System::String* key, System::String* value);
void SetBool(System::String* key, bool value);
// A missing setting counts as 0.
int32_t Increment(System::String* key, int32_t amount);
void Clear(System::String* key);

}
