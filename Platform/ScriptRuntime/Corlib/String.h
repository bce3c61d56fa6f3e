#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <iosfwd>
#include <string_view>

// System.String: immutable UTF-16 text with a 32-bit length, allocated atomic (it holds no references). The
// characters are followed by a terminating zero that the length does not count. Comparisons in a culture use the
// invariant culture: letters compare by their base letter first, then by diacritic, then lower before upper case
// ("apple" < "Apple" < "Banana" < "élan" < "zebra"); ordinal comparisons compare code units.

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{

namespace Collections
{
struct IEnumerable;
}

#define ORRIN_ENUM_StringComparison(ENTRY) \
    ENTRY(CurrentCulture, 0) \
    ENTRY(CurrentCultureIgnoreCase, 1) \
    ENTRY(InvariantCulture, 2) \
    ENTRY(InvariantCultureIgnoreCase, 3) \
    ENTRY(Ordinal, 4) \
    ENTRY(OrdinalIgnoreCase, 5)
enum class StringComparison : int32_t
{
    ORRIN_ENUM_StringComparison(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(StringComparison);

#define ORRIN_ENUM_StringSplitOptions(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(RemoveEmptyEntries, 1)
enum class StringSplitOptions : int32_t
{
    ORRIN_ENUM_StringSplitOptions(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(StringSplitOptions);

class String : public Object, public IComparable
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
    // new String(c, count), new String(char[]) and new String(char[], start, length).
    static String* NewRepeated(char16_t character, int32_t count);
    static String* FromChars(ScriptRuntime::ArrayOf<char16_t>* characters);
    static String* FromChars(ScriptRuntime::ArrayOf<char16_t>* characters, int32_t startIndex, int32_t length);
    // A string of `length` characters to fill (zeroed), for builders.
    static String* Allocate(int32_t length);
    static String* GetEmpty();

    // The pooled string of that text: one object per distinct text for the life of the process.
    static String* Intern(String* value);
    static String* IsInterned(String* value);

    int32_t get_Length() const { return m_Length; }
    const char16_t* GetChars() const { return m_Chars; }
    char16_t* GetMutableChars() { return m_Chars; }
    std::u16string_view View() const { return {m_Chars, size_t(m_Length)}; }
    // UTF-8, unpaired surrogates written as the three-byte form of their own value.
    std::string ToUtf8() const;

    char16_t get_Chars(int32_t index);
    static bool IsNullOrEmpty(String* value) { return !value || value->m_Length == 0; }
    static bool IsNullOrWhiteSpace(String* value);

    static bool Equals(String* a, String* b);
    static bool Equals(String* a, String* b, StringComparison comparison);
    bool Equals(String* other, StringComparison comparison) { return Equals(this, other, comparison); }
    static bool op_Equality(String* a, String* b) { return Equals(a, b); }
    static bool op_Inequality(String* a, String* b) { return !Equals(a, b); }
    // Below zero, zero or above zero; null sorts first.
    static int32_t Compare(String* a, String* b);
    static int32_t Compare(String* a, String* b, bool ignoreCase);
    static int32_t Compare(String* a, String* b, StringComparison comparison);
    static int32_t CompareOrdinal(String* a, String* b);
    int32_t CompareTo(Object* other);

    static String* Concat(Object* a);
    static String* Concat(String* a, String* b);
    static String* Concat(String* a, String* b, String* c);
    static String* Concat(String* a, String* b, String* c, String* d);
    static String* Concat(Object* a, Object* b);
    static String* Concat(Object* a, Object* b, Object* c);
    static String* Concat(ScriptRuntime::ArrayOf<String*>* values);
    static String* ConcatObjects(ScriptRuntime::ArrayOf<Object*>* values);
    // Null parts are empty; a null separator is empty.
    static String* Join(String* separator, Array* values);
    static String* Join(String* separator, ScriptRuntime::ArrayOf<String*>* values, int32_t startIndex, int32_t count);
    static String* JoinObjects(String* separator, ScriptRuntime::ArrayOf<Object*>* values);
    static String* JoinEnumerable(String* separator, Collections::IEnumerable* values);

    // Composite formatting (see Formatting.h).
    static String* Format(String* format, Object* argument);
    static String* Format(String* format, Object* argument0, Object* argument1);
    static String* Format(String* format, Object* argument0, Object* argument1, Object* argument2);
    static String* Format(String* format, ScriptRuntime::ArrayOf<Object*>* arguments);

    bool StartsWith(String* value);
    bool StartsWith(String* value, StringComparison comparison);
    bool EndsWith(String* value);
    bool EndsWith(String* value, StringComparison comparison);
    bool Contains(String* value);
    int32_t IndexOf(String* value);
    int32_t IndexOf(String* value, int32_t startIndex);
    int32_t IndexOf(String* value, StringComparison comparison);
    int32_t IndexOf(String* value, int32_t startIndex, StringComparison comparison);
    int32_t IndexOf(char16_t value);
    int32_t IndexOf(char16_t value, int32_t startIndex);
    int32_t IndexOf(char16_t value, int32_t startIndex, int32_t count);
    int32_t IndexOfAny(ScriptRuntime::ArrayOf<char16_t>* anyOf);
    int32_t IndexOfAny(ScriptRuntime::ArrayOf<char16_t>* anyOf, int32_t startIndex);
    int32_t LastIndexOf(String* value);
    int32_t LastIndexOf(String* value, StringComparison comparison);
    int32_t LastIndexOf(char16_t value);
    int32_t LastIndexOfAny(ScriptRuntime::ArrayOf<char16_t>* anyOf);
    String* Substring(int32_t startIndex);
    String* Substring(int32_t startIndex, int32_t length);
    String* Remove(int32_t startIndex);
    String* Remove(int32_t startIndex, int32_t count);
    String* Insert(int32_t startIndex, String* value);
    String* Trim();
    // Trims the given characters; null or none trims white space.
    String* Trim(ScriptRuntime::ArrayOf<char16_t>* trimChars);
    String* TrimStart(ScriptRuntime::ArrayOf<char16_t>* trimChars);
    String* TrimEnd(ScriptRuntime::ArrayOf<char16_t>* trimChars);
    String* PadLeft(int32_t totalWidth);
    String* PadLeft(int32_t totalWidth, char16_t paddingChar);
    String* PadRight(int32_t totalWidth);
    String* PadRight(int32_t totalWidth, char16_t paddingChar);
    String* Replace(String* oldValue, String* newValue);
    String* Replace(char16_t oldChar, char16_t newChar);
    // Case mapping in the invariant culture (ToLower and ToUpper too).
    String* ToLowerInvariant();
    String* ToUpperInvariant();
    String* ToLower() { return ToLowerInvariant(); }
    String* ToUpper() { return ToUpperInvariant(); }
    ScriptRuntime::ArrayOf<char16_t>* ToCharArray();
    ScriptRuntime::ArrayOf<char16_t>* ToCharArray(int32_t startIndex, int32_t length);

    // Splits at each separator character; empty parts are kept.
    ScriptRuntime::ArrayOf<String*>* Split(char16_t separator);
    // At any of the characters (white space when null or empty), into at most `count` parts (the last one holds
    // the rest), without empty parts with RemoveEmptyEntries.
    ScriptRuntime::ArrayOf<String*>* Split(ScriptRuntime::ArrayOf<char16_t>* separator);
    ScriptRuntime::ArrayOf<String*>* Split(ScriptRuntime::ArrayOf<char16_t>* separator, int32_t count);
    ScriptRuntime::ArrayOf<String*>* Split(ScriptRuntime::ArrayOf<char16_t>* separator, StringSplitOptions options);
    ScriptRuntime::ArrayOf<String*>* Split(ScriptRuntime::ArrayOf<char16_t>* separator, int32_t count, StringSplitOptions options);
    // At any of the strings, the earliest and then longest match first.
    ScriptRuntime::ArrayOf<String*>* Split(ScriptRuntime::ArrayOf<String*>* separator, StringSplitOptions options);
    ScriptRuntime::ArrayOf<String*>* Split(ScriptRuntime::ArrayOf<String*>* separator, int32_t count, StringSplitOptions options);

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

// The interned string of a UTF-8 text, made once.
System::String* InternUtf8(const char* utf8, size_t byteCount);

template <size_t N>
struct LiteralText
{
    constexpr LiteralText(const char (&text)[N])
    {
        for (size_t i = 0; i < N; ++i)
            value[i] = text[i];
    }
    char value[N];
};

// A string literal of script code: `Literal<"Score">()` is the same interned string on every call, made on the
// first, so a literal costs no allocation per call.
template <LiteralText Text>
System::String* Literal()
{
    static System::String* const s_String = InternUtf8(Text.value, sizeof(Text.value) - 1);
    return s_String;
}
}
