#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Text.Encoding with its UTF-8 and ASCII encodings. ASCII writes each character above U+007F as "?"
// and reads each byte above 0x7F as "?".

namespace System::Text
{

class Encoding : public Object
{
    SCRIPT_CLASS(Encoding)
public:
    static Encoding* get_UTF8();
    static Encoding* get_ASCII();
    static Encoding* get_Default() { return get_UTF8(); }
    // By web name, ignoring case: "utf-8" and "utf8", "us-ascii" and "ascii". Any other name (and null)
    // raises System.ArgumentException.
    static Encoding* GetEncoding(String* name);

    // Virtual.
    ScriptRuntime::ArrayOf<uint8_t>* GetBytes(String* value);
    String* GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
    String* GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes);
    int32_t GetByteCount(String* value);

private:
    static Encoding* s_UTF8;
    static Encoding* s_ASCII;
};

class UTF8Encoding : public Encoding
{
    SCRIPT_CLASS(UTF8Encoding)
public:
    UTF8Encoding() = default;
    explicit UTF8Encoding(bool encoderShouldEmitUTF8Identifier);
    // With `throwOnInvalidBytes`, decoding invalid input raises System.ArgumentException; else each invalid
    // sequence becomes U+FFFD.
    UTF8Encoding(bool encoderShouldEmitUTF8Identifier, bool throwOnInvalidBytes);

    bool EmitsIdentifier() const { return m_EmitIdentifier; }
    ScriptRuntime::ArrayOf<uint8_t>* Utf8GetBytes(String* value);
    String* Utf8GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
    int32_t Utf8GetByteCount(String* value);

private:
    bool m_EmitIdentifier = false;
    bool m_ThrowOnInvalid = false;
};

class ASCIIEncoding : public Encoding
{
    SCRIPT_CLASS(ASCIIEncoding)
public:
    ASCIIEncoding() = default;
    ScriptRuntime::ArrayOf<uint8_t>* AsciiGetBytes(String* value);
    String* AsciiGetString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
    int32_t AsciiGetByteCount(String* value);
};

}
