// libFuzzer target for backend answers as the client rebuilds them: the input is JSON text (UTF-8, invalid bytes
// as U+FFFD), read by the game's reader and rebuilt as a message, or for a list as arrays of the element types
// that messages use. A script exception is the expected answer to a member of the wrong kind; a crash, a hang, any
// other exception or a broken invariant is a finding. Invariant: a rebuilt message writes text that is rebuilt as
// a message of the same class, and after one pass (which settles forms such as an integral double written as an
// integer) writing and rebuilding again changes nothing.
#include <cstdint>

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetSerialisable.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
using KelnetClient::KelnetClientTools;
using KelnetClient::KelnetSerialisable;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

KelnetSerialisable* Rebuilt(System::String* text)
{
    return reinterpret_cast<KelnetSerialisable*>(KelnetClientTools::ConvertObject(Game::Json::Deserialize(text)));
}

void CheckWrittenTextRebuilds(KelnetSerialisable* message)
{
    KelnetSerialisable* once = Rebuilt(message->Serialise());
    Check(once != nullptr);
    Check(once->GetClass() == message->GetClass());
    System::String* second = once->Serialise();
    KelnetSerialisable* twice = Rebuilt(second);
    Check(twice != nullptr);
    Check(System::String::Equals(second, twice->Serialise()));
}

// Wrong kinds raise script exceptions, which are expected here.
template <class T>
void ConvertQuietly(ScriptRuntime::ArrayOf<System::Object*>* values)
{
    try
    {
        KelnetClientTools::ConvertArray<T>(values);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
}

void ConvertAsEveryElementType(ScriptRuntime::ArrayOf<System::Object*>* values)
{
    ConvertQuietly<int32_t>(values);
    ConvertQuietly<int64_t>(values);
    ConvertQuietly<double>(values);
    ConvertQuietly<float>(values);
    ConvertQuietly<bool>(values);
    ConvertQuietly<System::String*>(values);
    ConvertQuietly<KelnetClient::KelnetObject*>(values);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(),
                                     RegisterScriptApiBindings(), true);
    (void)initialized;
    System::Object* tree =
        Game::Json::Deserialize(System::String::NewLenient(reinterpret_cast<const char*>(data), size));
    if (auto* list = ScriptRuntime::As<Game::JsonArray>(tree))
    {
        ConvertAsEveryElementType(Game::SafeDeserialisation::SafelyToArray(list));
        return 0;
    }
    KelnetSerialisable* message = nullptr;
    try
    {
        message = reinterpret_cast<KelnetSerialisable*>(KelnetClientTools::ConvertObject(tree));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return 0;
    }
    if (message)
        CheckWrittenTextRebuilds(message);
    return 0;
}
