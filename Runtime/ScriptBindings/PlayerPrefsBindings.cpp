/*
 * Gives scripts access to the preferences by turning script strings into UTF-8 and passing each
 * call on to PlayerPrefs. No value is cached here, so a read goes to the preferences each time.
 * The registration at the end ties the functions to the full names the script side declares, and
 * the parameter types have to agree with those declarations.
 */
#include <string>

#include "Platform/Host/PreferencesStore.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/PlayerPrefs.h"

// Native side of PlayerPrefs over the engine's preferences (one file, written atomically).

namespace
{

std::string PrefsKey(ScriptingStringPtr key)
{
    return ScriptingStringToUTF8(key);
}

// This and the two setters below return the result of the store to the script and raise nothing
// themselves, so a refused value shows up only as false.
bool PlayerPrefs_TrySetInt(ScriptingStringPtr key, int32_t value)
{
    return PlayerPrefs::SetInt(PrefsKey(key), value);
}

bool PlayerPrefs_TrySetFloat(ScriptingStringPtr key, float value)
{
    return PlayerPrefs::SetFloat(PrefsKey(key), value);
}

bool PlayerPrefs_TrySetString(ScriptingStringPtr key, ScriptingStringPtr value)
{
    return PlayerPrefs::SetString(PrefsKey(key), ScriptingStringToUTF8(value));
}

int32_t PlayerPrefs_GetInt(ScriptingStringPtr key, int32_t defaultValue)
{
    return PlayerPrefs::GetInt(PrefsKey(key), defaultValue);
}

float PlayerPrefs_GetFloat(ScriptingStringPtr key, float defaultValue)
{
    return PlayerPrefs::GetFloat(PrefsKey(key), defaultValue);
}

ScriptingStringPtr PlayerPrefs_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue)
{
    const std::string storeKey = PlayerPrefs::StoreKey(PrefsKey(key));
    // A missing key and a key holding another type, such as an int, both give back the caller's
    // own default object, which may be null.
    if (GetPreferencesStore().GetType(storeKey) != PreferencesStore::kString)
        return defaultValue;
    const std::string value = PlayerPrefs::GetString(storeKey, std::string());
    // The length is passed along so that a value with a zero byte in it is not cut off there.
    return ScriptingStringNewLength(value.data(), value.size());
}

bool PlayerPrefs_HasKey(ScriptingStringPtr key)
{
    return PlayerPrefs::HasKey(PrefsKey(key));
}

void PlayerPrefs_DeleteKey(ScriptingStringPtr key)
{
    PlayerPrefs::DeleteKey(PrefsKey(key));
}

void PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

void PlayerPrefs_Save()
{
    SyncPlayerPrefs();
}

}

void RegisterPlayerPrefsBindings()
{
    RegisterInternalCall("OrrinEngine.PlayerPrefs::TrySetInt", &PlayerPrefs_TrySetInt);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::TrySetFloat", &PlayerPrefs_TrySetFloat);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::TrySetSetString", &PlayerPrefs_TrySetString);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::GetInt", &PlayerPrefs_GetInt);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::GetFloat", &PlayerPrefs_GetFloat);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::GetString", &PlayerPrefs_GetString);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::HasKey", &PlayerPrefs_HasKey);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::DeleteKey", &PlayerPrefs_DeleteKey);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::DeleteAll", &PlayerPrefs_DeleteAll);
    RegisterInternalCall("OrrinEngine.PlayerPrefs::Save", &PlayerPrefs_Save);
}
