/*
 * Stores and reads typed preferences in the process-wide store, mapping keys with StoreKey in both
 * directions so that a read finds what a set wrote. SyncPlayerPrefs is separate from the setters,
 * which do not call it.
 */
#include "Runtime/Utilities/PlayerPrefs.h"

#include "Platform/Host/PreferencesStore.h"
#include "Runtime/Utilities/Logging.h"

namespace PlayerPrefs
{

std::string StoreKey(const std::string& key)
{
    // Works on a copy. Keys that differ only in "@" and "_" share one entry: "a@b" and "a_b" both
    // become "a_b".
    std::string stored = key;
    for (char& c : stored)
        if (c == '@')
            c = '_';
    return stored;
}

bool SetInt(const std::string& key, int value)
{
    GetPreferencesStore().SetInt(StoreKey(key), value);
    return true;
}

bool SetFloat(const std::string& key, float value)
{
    GetPreferencesStore().SetFloat(StoreKey(key), value);
    return true;
}

bool SetString(const std::string& key, const std::string& value)
{
    GetPreferencesStore().SetString(StoreKey(key), value);
    return true;
}

int GetInt(const std::string& key, int defaultValue)
{
    return GetPreferencesStore().GetInt(StoreKey(key), defaultValue);
}

float GetFloat(const std::string& key, float defaultValue)
{
    return GetPreferencesStore().GetFloat(StoreKey(key), defaultValue);
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    return GetPreferencesStore().GetString(StoreKey(key), defaultValue);
}

bool HasKey(const std::string& key)
{
    return GetPreferencesStore().HasKey(StoreKey(key));
}

void DeleteKey(const std::string& key)
{
    GetPreferencesStore().DeleteKey(StoreKey(key));
}

void DeleteAll()
{
    // Clears the whole store, including entries not written through these functions.
    GetPreferencesStore().DeleteAll();
}

}

void SyncPlayerPrefs()
{
    std::string error;
    // The store supplies the reason for a failed flush in error.
    if (!GetPreferencesStore().Flush(&error))
        ErrorString("Could not save the player preferences: " + error);
}
