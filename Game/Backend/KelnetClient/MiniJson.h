#pragma once

#include "Game/Shared/Json.h"

namespace System
{
class Object;
class String;
}

// The backend client's JSON reader and writer. Its reader keeps the wire's old rules where the game's reader has
// moved on: only a number with a "." is a double ("1e5" is an integer word that does not parse, so 0), a number
// out of range is 0, and a text that ends where a token or an escape is due raises a format error (a string that
// runs to the end ends there). The rest, the writer included, is the game's (Game/Shared/Json.h).

namespace KelnetClient::MiniJSON
{

class Json
{
public:
    // Null for null text; an error for a text that is empty or ends too early.
    static System::Object* Deserialize(System::String* json);
    static System::String* Serialize(System::Object* obj);

    class Parser
    {
    public:
        using TOKEN = Game::TOKEN;
        static System::Object* Parse(System::String* json);
    };

    class Serializer
    {
    public:
        static System::String* Serialize(System::Object* obj);
    };
};

}
