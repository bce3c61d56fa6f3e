// libFuzzer target for the game's JSON reader: the input is the text (UTF-8, invalid bytes as U+FFFD). Null is
// the expected answer to bad text; a crash, a hang, an exception or a broken invariant is a finding. Invariant:
// a tree that was read writes text that reads back, and after one pass (which settles forms such as a double
// of negative zero written as an integer) writing and reading again changes nothing.
#include <cstdint>

#include "Game/Shared/Json.h"
#include "Tests/Fuzz/FuzzSupport.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    System::String* text = FuzzSupport::ScriptText(data, size);
    System::Object* tree = Game::Json::Deserialize(text);
    if (!tree)
        return 0;
    System::String* first = Game::Json::Serialize(tree);
    System::Object* again = Game::Json::Deserialize(first);
    Check(again != nullptr);
    System::String* second = Game::Json::Serialize(again);
    System::String* third = Game::Json::Serialize(Game::Json::Deserialize(second));
    Check(System::String::Equals(second, third));
    return 0;
}
