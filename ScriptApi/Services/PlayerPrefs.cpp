/*
 * Gives C++ callers the script preferences by passing each operation to an engine internal call
 * named by its script signature. The setters get a bool back and send it through Stored, which
 * turns false into an exception; the getters and HasKey return the engine's answer as it comes. No
 * value is kept here, so a later read sees a write only through the engine's store.
 */
#include "ScriptApi/Services/PlayerPrefs.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// The one place where a refused write becomes a PlayerPrefsException, so the three setters fail in
// the same way.
void Stored(bool ok)
{
    if (!ok)
        ScriptRuntime::Throw(ScriptRuntime::New<PlayerPrefsException>(System::String::New("Could not store preference value")));
}
}

void PlayerPrefs::SetInt(System::String* key, int32_t value)
{
    using Fn = bool (*)(System::String*, int32_t);
    // The Fn type and the signature text describe the same call, int32_t beside System.Int32, so
    // they have to change together.
    Stored(SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)")(key, value));
}

void PlayerPrefs::SetFloat(System::String* key, float value)
{
    using Fn = bool (*)(System::String*, float);
    Stored(SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)")(key, value));
}

void PlayerPrefs::SetString(System::String* key, System::String* value)
{
    using Fn = bool (*)(System::String*, System::String*);
    Stored(SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.PlayerPrefs::TrySetSetString(System.String,System.String)")(key,
                                                                                                          value));
}

int32_t PlayerPrefs::GetInt(System::String* key, int32_t defaultValue)
{
    using Fn = int32_t (*)(System::String*, int32_t);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.PlayerPrefs::GetInt(System.String,System.Int32)")(key, defaultValue);
}

float PlayerPrefs::GetFloat(System::String* key, float defaultValue)
{
    using Fn = float (*)(System::String*, float);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.PlayerPrefs::GetFloat(System.String,System.Single)")(key,
                                                                                                   defaultValue);
}

System::String* PlayerPrefs::GetString(System::String* key, System::String* defaultValue)
{
    // The header's default argument is null, so GetString(key) arrives here without a default. The
    // swap hands the engine a real string object instead.
    if (!defaultValue)
        defaultValue = System::String::GetEmpty();
    using Fn = System::String* (*)(System::String*, System::String*);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.PlayerPrefs::GetString(System.String,System.String)")(key,
                                                                                                    defaultValue);
}

bool PlayerPrefs::HasKey(System::String* key)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(System::String*), "OrrinEngine.PlayerPrefs::HasKey(System.String)")(key);
}

void PlayerPrefs::DeleteKey(System::String* key)
{
    SCRIPT_INTERNAL_CALL(void (*)(System::String*), "OrrinEngine.PlayerPrefs::DeleteKey(System.String)")(key);
}

void PlayerPrefs::DeleteAll()
{
    SCRIPT_INTERNAL_CALL(void (*)(), "OrrinEngine.PlayerPrefs::DeleteAll()")();
}

void PlayerPrefs::Save()
{
    // None of the setters or deletions above calls this, so a caller that wants its changes on
    // disk at a known moment has to.
    SCRIPT_INTERNAL_CALL(void (*)(), "OrrinEngine.PlayerPrefs::Save()")();
}

}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::PlayerPrefsException, System::Exception, "OrrinEngine", "PlayerPrefsException",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Matches the C++ constructor that Stored uses: one string, the message.
    builder.Constructor<System::String*>();
}
