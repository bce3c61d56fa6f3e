// libFuzzer target for the challenge answers and their kept copies as the challenge manager reads them: the input
// is JSON text (UTF-8, invalid bytes as U+FFFD), read by the game's reader into a challenge response. A script
// exception is the expected answer to a member of the wrong kind or width; a crash, a hang, any other exception or
// a broken invariant is a finding. Invariants: every record rebuilt is a challenge record, an event's dates either
// read or raise, and the response's own text (what the manager keeps) reads back to the same text.
#include <cstdint>

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
namespace Wire = KelnetClient::GrumRally2::Challenge;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

Wire::ChallengeResponse* Read(System::String* text)
{
    auto* members = ScriptRuntime::As<Game::JsonObject>(Game::Json::Deserialize(text));
    if (!members)
        return nullptr;
    auto* response = ScriptRuntime::New<Wire::ChallengeResponse>();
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

void ReadDates(Wire::KelnetEventChallenge* event)
{
    try
    {
        event->GetStartTime();
        event->GetEndTime();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(),
                                     RegisterScriptApiBindings(), true);
    (void)initialized;
    Wire::ChallengeResponse* response = Read(System::String::NewLenient(reinterpret_cast<const char*>(data), size));
    if (!response)
        return 0;
    for (int32_t i = 0; response->m_Challenges && i < response->m_Challenges->get_Length(); ++i)
        if (Wire::KelnetChallengeBasic* challenge = (*response->m_Challenges)[i])
        {
            Check(ScriptRuntime::IsInstanceOf(reinterpret_cast<System::Object*>(challenge),
                                              ScriptRuntime::ClassOf<Wire::KelnetChallengeBasic>()));
            if (auto* event = ScriptRuntime::As<Wire::KelnetEventChallenge>(reinterpret_cast<System::Object*>(challenge)))
                ReadDates(event);
        }
    System::String* kept = response->Serialise();
    Wire::ChallengeResponse* again = Read(kept);
    Check(again != nullptr);
    Check(System::String::Equals(kept, again->Serialise()));
    return 0;
}
