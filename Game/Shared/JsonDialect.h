#pragma once

namespace System
{
class Object;
class String;
}

// The two JSON readers of the program share one parser: the game's (Game/Shared/Json.h) and the backend
// client's (Game/Backend/KelnetClient/MiniJson.h). They differ only where a dialect says so.

namespace Game
{

struct JsonDialect
{
    // "1e5" is a double; else only a word with a "." is one, and "1e5" is an integer word that does not parse.
    bool exponentMakesDouble;
    // A number beyond its kind's range fails the whole read; else it is 0, as any number that does not parse.
    bool outOfRangeFails;
    // A text that ends where a token or an escape is due raises a format error, and a string that runs to the
    // end of the text ends there; else both make the whole read null.
    bool endRaises;
};

// The tree of a text read by the dialect; null for null text.
System::Object* ReadJson(System::String* json, const JsonDialect& dialect);
// The writer both readers pair with.
System::String* WriteJson(System::Object* value);

}
