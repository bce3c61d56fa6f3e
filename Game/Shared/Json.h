#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace System
{
class Object;
class String;
}

// The game's JSON text. Reading gives a tree of string-keyed dictionaries (insertion order), lists of objects,
// 64-bit integers (numbers without a "." or an exponent), doubles, booleans, texts and null; the reader is lenient
// (commas are optional, text after the first value is ignored) and gives null for text it cannot read, a number
// beyond its kind's range included. Writing gives compact ASCII text.

namespace Game
{

enum class TOKEN : int32_t
{
    NONE,
    CURLY_OPEN,
    CURLY_CLOSE,
    SQUARED_OPEN,
    SQUARED_CLOSE,
    COLON,
    COMMA,
    STRING,
    NUMBER,
    TRUE,
    FALSE,
    NULL_,
};

class Json
{
public:
    // Null for null text, empty text, and text that is cut off, nested too deep, holds a number out of range or is
    // otherwise not readable.
    static System::Object* Deserialize(System::String* json);
    // "null" for null.
    static System::String* Serialize(System::Object* obj);

    // Objects and arrays nested deeper than this make the whole read null: the reader recurses once per level.
    static constexpr int32_t kMaxDepth = 512;
};

// The writer's quoted form of a text: escapes for the quote, the backslash and the control characters, "\u"
// and four hex digits for everything outside printable ASCII.
void AppendJsonString(std::u16string& out, std::u16string_view text);

}
