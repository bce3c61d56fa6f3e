#include <string>

#include "Platform/Host/PreferencesStore.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

// Native side of PlayerPrefs over the process's preferences store (one file, written atomically).

namespace
{

// Every "@" of a key is stored as "_".
std::string StoreKey(ScriptingStringPtr key)
{
    std::string text = ScriptingStringToUTF8(key);
    for (char& c : text)
        if (c == '@')
            c = '_';
    return text;
}

bool PlayerPrefs_TrySetInt(ScriptingStringPtr key, int32_t value)
{
    GetPreferencesStore().SetInt(StoreKey(key), value);
    return true;
}

bool PlayerPrefs_TrySetFloat(ScriptingStringPtr key, float value)
{
    GetPreferencesStore().SetFloat(StoreKey(key), value);
    return true;
}

bool PlayerPrefs_TrySetString(ScriptingStringPtr key, ScriptingStringPtr value)
{
    GetPreferencesStore().SetString(StoreKey(key), ScriptingStringToUTF8(value));
    return true;
}

int32_t PlayerPrefs_GetInt(ScriptingStringPtr key, int32_t defaultValue)
{
    return GetPreferencesStore().GetInt(StoreKey(key), defaultValue);
}

float PlayerPrefs_GetFloat(ScriptingStringPtr key, float defaultValue)
{
    return GetPreferencesStore().GetFloat(StoreKey(key), defaultValue);
}

ScriptingStringPtr PlayerPrefs_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue)
{
    const PreferencesStore& store = GetPreferencesStore();
    std::string storeKey = StoreKey(key);
    if (store.GetType(storeKey) != PreferencesStore::kString)
        return defaultValue;
    std::string value = store.GetString(storeKey, std::string());
    return ScriptingStringNewLength(value.data(), value.size());
}

bool PlayerPrefs_HasKey(ScriptingStringPtr key)
{
    return GetPreferencesStore().HasKey(StoreKey(key));
}

void PlayerPrefs_DeleteKey(ScriptingStringPtr key)
{
    GetPreferencesStore().DeleteKey(StoreKey(key));
}

void PlayerPrefs_DeleteAll()
{
    GetPreferencesStore().DeleteAll();
}

void PlayerPrefs_Save()
{
    std::string error;
    if (!GetPreferencesStore().Flush(&error))
        ErrorString("Could not save the player preferences: " + error);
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
