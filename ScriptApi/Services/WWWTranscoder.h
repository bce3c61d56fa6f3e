#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System::Text
{
class Encoding;
}

namespace OrrinEngine
{

// Byte-level escaping for URLs ('%' with lower-case hex, '+' for a blank) and quoted-printable header words
// ('=' with upper-case hex, '_' for a blank).
class WWWTranscoder : public System::Object
{
    SCRIPT_CLASS(WWWTranscoder)
public:
    using Bytes = ScriptRuntime::ArrayOf<uint8_t>;

    static Bytes* URLEncode(Bytes* toEncode);
    static System::String* URLEncode(System::String* toEncode, System::Text::Encoding* e);
    static System::String* QPEncode(System::String* toEncode, System::Text::Encoding* e);
    // A '+' becomes a blank and an escape its byte; an escape without two bytes after it stays as it is.
    static System::String* URLDecode(System::String* toEncode, System::Text::Encoding* e);
    static Bytes* Encode(Bytes* input, uint8_t escapeChar, uint8_t space, Bytes* forbidden, bool uppercase);
    static Bytes* Decode(Bytes* input, uint8_t escapeChar, uint8_t space);
    static Bytes* Byte2Hex(uint8_t b, Bytes* hexChars);
    // A pair with a digit above 15 decodes to '?'.
    static uint8_t Hex2Byte(Bytes* b, int32_t offset);
    static bool ByteArrayContains(Bytes* array, uint8_t b);
    // Every byte printable ASCII (32 to 126).
    static bool SevenBitClean(Bytes* input);
    static bool SevenBitClean(System::String* s, System::Text::Encoding* e);
    // A new array of the bytes; what the encoders and the form builder end with.
    static Bytes* NewBytes(const uint8_t* data, size_t length);

    static Bytes* ucHexChars;
    static Bytes* lcHexChars;
    static uint8_t urlEscapeChar;
    static uint8_t urlSpace;
    static Bytes* urlForbidden;
    static uint8_t qpEscapeChar;
    static uint8_t qpSpace;
    static Bytes* qpForbidden;

private:
    static void EnsureTables();
};

}
