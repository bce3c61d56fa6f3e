// libFuzzer target for the store catalogue as the game reads it from the backend or from the copy it keeps: the
// input is JSON text (UTF-8, invalid bytes as U+FFFD) read as the answer to the catalogue request. A script
// exception is the expected answer to a member of the wrong kind or a number out of range; a crash, a hang, any
// other exception or a broken invariant is a finding. Invariants: every item the reader gives can be asked what
// it is for (characters, text keys), and a catalogue read once writes text that reads again to the same text.
#include <cstdint>

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
using KelnetClient::Store::Core::GetStoreFrontsResponse;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

GetStoreFrontsResponse* ReadCatalogue(System::String* text)
{
    auto* members = ScriptRuntime::As<Game::JsonObject>(Game::Json::Deserialize(text));
    if (!members)
        return nullptr;
    auto* response = ScriptRuntime::New<GetStoreFrontsResponse>();
    try
    {
        response->Deserialise(members);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return nullptr;
    }
    return response;
}

void AskEveryItem(GetStoreFrontsResponse* catalogue)
{
    for (int32_t f = 0; catalogue->StoreFronts && f < catalogue->StoreFronts->get_Length(); ++f)
    {
        auto* front = (*catalogue->StoreFronts)[f];
        for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
        {
            auto* item = (*front->Items)[i];
            if (!item)
                continue;
            Game::StoreItemExtensions::CheckCharacter(item, ScriptRuntime::Str("Grum"));
            Game::StoreItemExtensions::GetCharacters(item);
            if (item->Name)
                Game::StoreItemExtensions::GetLocalisedId(item->Name);
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(),
                                     RegisterScriptApiBindings(), true);
    (void)initialized;
    GetStoreFrontsResponse* catalogue =
        ReadCatalogue(System::String::NewLenient(reinterpret_cast<const char*>(data), size));
    if (!catalogue)
        return 0;
    AskEveryItem(catalogue);
    System::String* written = catalogue->Serialise();
    GetStoreFrontsResponse* again = ReadCatalogue(written);
    Check(again != nullptr);
    System::String* rewritten = again->Serialise();
    GetStoreFrontsResponse* third = ReadCatalogue(rewritten);
    Check(third != nullptr);
    Check(System::String::Equals(rewritten, third->Serialise()));
    return 0;
}
