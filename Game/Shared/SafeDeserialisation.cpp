/*
 * Writes the warning that GetValueOrDefault gives for a missing key before it returns the default.
 */
#include "Game/Shared/SafeDeserialisation.h"

#include "ScriptApi/Services/Debug.h"

#include <string>

namespace Game
{

void LogMissingMember(System::String* key)
{
    // A null key is logged as an empty name.
    const std::string text = "[Kelnet] Deserialisation warning, value not defined for '" +
                             (key ? key->ToUtf8() : std::string()) + "', using default value.";
    OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(System::String::New(text)));
}

}
