#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Text.Encoding with its UTF-8, ASCII, ISO-8859-1 and UTF-16 encodings. ASCII writes each character above
// U+007F as "?" and reads each byte above 0x7F as "?"; ISO-8859-1 does the same above U+00FF, and reads every
// byte as the character of that number. UTF-16 reads an odd last byte and unpaired surrogates as U+FFFD.

namespace System::Text
{

class Encoding : public Object
{
    SCRIPT_CLASS(Encoding)
public:
    static Encoding* get_UTF8();
    static Encoding* get_ASCII();
    // Little-endian UTF-16.
    static Encoding* get_Unicode();
    static Encoding* get_BigEndianUnicode();
    static Encoding* get_Default() { return get_UTF8(); }
    // By web name, ignoring case: "utf-8" and "utf8", "us-ascii" and "ascii", "iso-8859-1" and "latin1",
    // "utf-16", "utf-16le" and "unicode", "utf-16be" and "unicodefffe". Any other name (and null) raises
    // System.ArgumentException.
    static Encoding* GetEncoding(String* name);

    // Virtual.
    ScriptRuntime::ArrayOf<uint8_t>* GetBytes(String* value);
    String* GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
    String* GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes);
    int32_t GetByteCount(String* value);
    // The name of the encoding for web content and for mail headers: "utf-8", "us-ascii", "iso-8859-1",
    // "utf-16" or "utf-16BE" (the same for both uses).
    String* get_WebName();
    String* get_HeaderName() { return get_WebName(); }

private:
    static Encoding* s_UTF8;
    static Encoding* s_ASCII;
    static Encoding* s_Latin1;
    static Encoding* s_Unicode;
    static Encoding* s_BigEndianUnicode;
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

class Latin1Encoding : public Encoding
{
    SCRIPT_CLASS(Latin1Encoding)
public:
    Latin1Encoding() = default;
    ScriptRuntime::ArrayOf<uint8_t>* Latin1GetBytes(String* value);
    String* Latin1GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
    int32_t Latin1GetByteCount(String* value);
};

class UnicodeEncoding : public Encoding
{
    SCRIPT_CLASS(UnicodeEncoding)
public:
    UnicodeEncoding() = default;
    UnicodeEncoding(bool bigEndian, bool byteOrderMark);
    ScriptRuntime::ArrayOf<uint8_t>* Utf16GetBytes(String* value);
    String* Utf16GetString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
    int32_t Utf16GetByteCount(String* value);
    bool IsBigEndian() const { return m_BigEndian; }

private:
    bool m_BigEndian = false;
    bool m_ByteOrderMark = true;
};

}
