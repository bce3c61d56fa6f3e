/*
 * Reads go straight to PlayerPrefs and supply a default for a missing key, while writes,
 * increments and clears go through User when an instance exists. Booleans have no storage of their
 * own and pass through the integer functions.
 */
#include "Game/MetaGame/ChallengeSettings.h"

#include "Game/MetaGame/User.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/PlayerPrefs.h"

namespace Game::ChallengeSettings
{

using OrrinEngine::PlayerPrefs;

int32_t GetInt(System::String* key)
{
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : 0;
}

System::String* GetString(System::String* key)
{
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : System::String::GetEmpty();
}

bool GetBool(System::String* key)
{
    // Any value other than 0 reads as true, so a stored 2 counts as true as well as 1.
    return GetInt(key) != 0;
}

bool Has(System::String* key)
{
    return PlayerPrefs::HasKey(key);
}

void SetInt(System::String* key, int32_t value)
{
    if (User* user = User::get_Instance())
        user->SetSetting(key, value);
    else
        PlayerPrefs::SetInt(key, value);
}

void SetString(System::String* key, System::String* value)
{
    if (User* user = User::get_Instance())
        user->SetSetting(key, value);
    else
        PlayerPrefs::SetString(key, value);
}

void SetBool(System::String* key, bool value)
{
    // Stored as 0 and 1, as the settings store keeps booleans.
    SetInt(key, value ? 1 : 0);
}

int32_t Increment(System::String* key, int32_t amount)
{
    if (User* user = User::get_Instance())
        return user->IncrementSetting(key, amount);
    // Added as unsigned because signed overflow is undefined: 2147483647 plus 1 wraps to
    // -2147483648.
    const int32_t sum = int32_t(uint32_t(GetInt(key)) + uint32_t(amount));
    PlayerPrefs::SetInt(key, sum);
    return sum;
}

void Clear(System::String* key)
{
    if (User* user = User::get_Instance())
        user->ClearSetting(key);
    else
        PlayerPrefs::DeleteKey(key);
}

}
