#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <string>
#include <string_view>

// System.String: immutable UTF-16 text with a 32-bit length, allocated atomic (it holds no references). The
// characters are followed by a terminating zero that the length does not count.

namespace System
{

class String : public Object
{
    SCRIPT_CLASS(String)
public:
    // From UTF-8. Invalid input raises System.ArgumentException naming the offset of the first bad byte.
    static String* New(const char* utf8);
    static String* New(const char* utf8, size_t byteCount);
    static String* New(std::string_view utf8) { return New(utf8.data(), utf8.size()); }
    // From UTF-8; null for invalid input.
    static String* TryNew(const char* utf8, size_t byteCount);
    // From UTF-8, with U+FFFD in place of each invalid sequence.
    static String* NewLenient(const char* utf8, size_t byteCount);
    static String* NewUtf16(const char16_t* characters, int32_t length);
    static String* NewUtf16(std::u16string_view characters)
    {
        return NewUtf16(characters.data(), int32_t(characters.size()));
    }
    // A string of `length` characters to fill (zeroed), for builders.
    static String* Allocate(int32_t length);
    static String* GetEmpty();

    int32_t get_Length() const { return m_Length; }
    const char16_t* GetChars() const { return m_Chars; }
    char16_t* GetMutableChars() { return m_Chars; }
    std::u16string_view View() const { return {m_Chars, size_t(m_Length)}; }
    // UTF-8, unpaired surrogates written as the three-byte form of their own value.
    std::string ToUtf8() const;

    char16_t get_Chars(int32_t index);
    static bool IsNullOrEmpty(String* value) { return !value || value->m_Length == 0; }
    static bool Equals(String* a, String* b);
    static bool op_Equality(String* a, String* b) { return Equals(a, b); }
    static bool op_Inequality(String* a, String* b) { return !Equals(a, b); }
    static int32_t CompareOrdinal(String* a, String* b);
    static String* Concat(String* a, String* b);
    static String* Concat(String* a, String* b, String* c);
    static String* Concat(Object* a, Object* b);
    static String* Join(String* separator, Array* values);

    bool StartsWith(String* value);
    bool EndsWith(String* value);
    bool Contains(String* value);
    int32_t IndexOf(String* value);
    int32_t IndexOf(String* value, int32_t startIndex);
    int32_t IndexOf(char16_t value);
    int32_t LastIndexOf(String* value);
    String* Substring(int32_t startIndex);
    String* Substring(int32_t startIndex, int32_t length);
    String* Remove(int32_t startIndex, int32_t count);
    String* Insert(int32_t startIndex, String* value);
    String* Trim();
    String* Replace(String* oldValue, String* newValue);
    String* Replace(char16_t oldChar, char16_t newChar);
    String* ToLowerInvariant();
    String* ToUpperInvariant();
    // Splits at each separator character; empty parts are kept.
    Array* Split(char16_t separator);

    String* StringToString() { return this; }
    bool StringEquals(Object* other);
    int32_t StringGetHashCode();

private:
    int32_t m_Length;
    char16_t m_Chars[1];

    friend class StringAccess;
};

}

namespace ScriptRuntime
{
// Character data starts here (after the class word and the 32-bit length).
constexpr int32_t kStringCharsOffset = kObjectHeaderSize + 4;

// Short forms.
inline System::String* Str(const char* utf8)
{
    return System::String::New(utf8);
}
std::string ToUtf8(System::String* string); // empty for null
}
