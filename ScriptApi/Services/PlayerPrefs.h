#pragma once

#include "Platform/ScriptRuntime/Corlib/Exception.h"

#include <cstdint>

// The key-value preferences in which the game keeps progress and settings. Each "@" of a key is stored as "_".
// A value is read back only as the kind it was stored as; anything else gives the default.

namespace OrrinEngine
{

class PlayerPrefsException : public System::Exception
{
    SCRIPT_CLASS(PlayerPrefsException)
public:
    explicit PlayerPrefsException(System::String* error) : System::Exception(error) {}
};

class PlayerPrefs
{
public:
    // Raise PlayerPrefsException "Could not store preference value" when the store refuses.
    static void SetInt(System::String* key, int32_t value);
    static void SetFloat(System::String* key, float value);
    static void SetString(System::String* key, System::String* value);
    static int32_t GetInt(System::String* key, int32_t defaultValue = 0);
    static float GetFloat(System::String* key, float defaultValue = 0.0f);
    static System::String* GetString(System::String* key, System::String* defaultValue = nullptr);
    static bool HasKey(System::String* key);
    static void DeleteKey(System::String* key);
    // Every key of the store, including keys not written through this class.
    static void DeleteAll();
    // Writes the store to disk.
    static void Save();
};

}
