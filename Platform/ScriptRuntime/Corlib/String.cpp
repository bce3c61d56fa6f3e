#include "Platform/ScriptRuntime/Corlib/String.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Utf.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System
{

namespace
{
String* s_Empty = nullptr; // a root: static data is scanned

bool IsWhiteSpace(char16_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int32_t Find(std::u16string_view text, std::u16string_view value, size_t start)
{
    size_t found = text.find(value, start);
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

String* RequireNotNull(String* value, const char* name)
{
    if (!value)
        RaiseArgumentNullException(name);
    return value;
}
}

String* String::Allocate(int32_t length)
{
    if (length < 0)
        RaiseArgumentOutOfRangeException("length");
    Class* klass = GetScriptClass();
    klass->EnsureReady();
    const size_t bytes = size_t(kStringCharsOffset) + (size_t(length) + 1) * sizeof(char16_t);
    void* memory = AllocateMemory(bytes, true);
    *static_cast<Class**>(memory) = klass;
    String* string = static_cast<String*>(memory);
    string->m_Length = length;
    return string;
}

String* String::GetEmpty()
{
    if (!s_Empty)
        s_Empty = Allocate(0);
    return s_Empty;
}

String* String::New(const char* utf8)
{
    if (!utf8)
        return nullptr;
    return New(utf8, std::strlen(utf8));
}

String* String::New(const char* utf8, size_t byteCount)
{
    if (!utf8)
        return nullptr;
    size_t badOffset = 0;
    const size_t length = Utf16LengthOfUtf8(utf8, byteCount, false, &badOffset);
    if (length == kUtfInvalid)
    {
        std::string message = "The text is not valid UTF-8: invalid byte sequence at offset " +
                              std::to_string(badOffset) + ".";
        RaiseArgumentException(message.c_str());
    }
    if (length > 0x7FFFFFF0u)
        RaiseArgumentOutOfRangeException("byteCount", "The text is too long for a string.");
    String* string = Allocate(int32_t(length));
    DecodeUtf8(utf8, byteCount, string->m_Chars);
    return string;
}

String* String::TryNew(const char* utf8, size_t byteCount)
{
    if (!utf8)
        return nullptr;
    const size_t length = Utf16LengthOfUtf8(utf8, byteCount, false);
    if (length == kUtfInvalid || length > 0x7FFFFFF0u)
        return nullptr;
    String* string = Allocate(int32_t(length));
    DecodeUtf8(utf8, byteCount, string->m_Chars);
    return string;
}

String* String::NewLenient(const char* utf8, size_t byteCount)
{
    if (!utf8)
        return nullptr;
    const size_t length = Utf16LengthOfUtf8(utf8, byteCount, true);
    if (length > 0x7FFFFFF0u)
        RaiseArgumentOutOfRangeException("byteCount", "The text is too long for a string.");
    String* string = Allocate(int32_t(length));
    DecodeUtf8(utf8, byteCount, string->m_Chars);
    return string;
}

String* String::NewUtf16(const char16_t* characters, int32_t length)
{
    String* string = Allocate(length);
    if (length > 0)
        std::memcpy(string->m_Chars, characters, size_t(length) * sizeof(char16_t));
    return string;
}

std::string String::ToUtf8() const
{
    return Utf16ToUtf8(m_Chars, size_t(m_Length));
}

char16_t String::get_Chars(int32_t index)
{
    if (uint32_t(index) >= uint32_t(m_Length))
        RaiseIndexOutOfRangeException();
    return m_Chars[index];
}

bool String::Equals(String* a, String* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->m_Length != b->m_Length)
        return false;
    return std::memcmp(a->m_Chars, b->m_Chars, size_t(a->m_Length) * sizeof(char16_t)) == 0;
}

int32_t String::CompareOrdinal(String* a, String* b)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return a->View().compare(b->View());
}

String* String::Concat(String* a, String* b)
{
    if (IsNullOrEmpty(a))
        return b ? b : GetEmpty();
    if (IsNullOrEmpty(b))
        return a;
    String* result = Allocate(a->m_Length + b->m_Length);
    std::memcpy(result->m_Chars, a->m_Chars, size_t(a->m_Length) * 2);
    std::memcpy(result->m_Chars + a->m_Length, b->m_Chars, size_t(b->m_Length) * 2);
    return result;
}

String* String::Concat(String* a, String* b, String* c)
{
    return Concat(Concat(a, b), c);
}

String* String::Concat(Object* a, Object* b)
{
    return Concat(a ? a->ToString() : nullptr, b ? b->ToString() : nullptr);
}

String* String::Join(String* separator, Array* values)
{
    if (!values)
        RaiseArgumentNullException("value");
    std::u16string text;
    auto* strings = static_cast<ArrayOf<String*>*>(values);
    for (int32_t i = 0; i < values->get_Length(); ++i)
    {
        if (i && separator)
            text += separator->View();
        if (String* part = strings->Data()[i])
            text += part->View();
    }
    return NewUtf16(text);
}

bool String::StartsWith(String* value)
{
    RequireNotNull(value, "value");
    return View().substr(0, size_t(value->m_Length)) == value->View();
}

bool String::EndsWith(String* value)
{
    RequireNotNull(value, "value");
    return value->m_Length <= m_Length && View().substr(size_t(m_Length - value->m_Length)) == value->View();
}

bool String::Contains(String* value)
{
    return IndexOf(value) >= 0;
}

int32_t String::IndexOf(String* value)
{
    return IndexOf(value, 0);
}

int32_t String::IndexOf(String* value, int32_t startIndex)
{
    RequireNotNull(value, "value");
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    return Find(View(), value->View(), size_t(startIndex));
}

int32_t String::IndexOf(char16_t value)
{
    size_t found = View().find(value);
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

int32_t String::LastIndexOf(String* value)
{
    RequireNotNull(value, "value");
    size_t found = View().rfind(value->View());
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

String* String::Substring(int32_t startIndex)
{
    return Substring(startIndex, m_Length - startIndex);
}

String* String::Substring(int32_t startIndex, int32_t length)
{
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    if (length < 0 || startIndex > m_Length - length)
        RaiseArgumentOutOfRangeException("length");
    if (startIndex == 0 && length == m_Length)
        return this;
    return NewUtf16(m_Chars + startIndex, length);
}

String* String::Remove(int32_t startIndex, int32_t count)
{
    if (startIndex < 0 || count < 0 || startIndex > m_Length - count)
        RaiseArgumentOutOfRangeException("startIndex");
    std::u16string text(View());
    text.erase(size_t(startIndex), size_t(count));
    return NewUtf16(text);
}

String* String::Insert(int32_t startIndex, String* value)
{
    RequireNotNull(value, "value");
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    std::u16string text(View());
    text.insert(size_t(startIndex), value->View());
    return NewUtf16(text);
}

String* String::Trim()
{
    int32_t start = 0;
    int32_t end = m_Length;
    while (start < end && IsWhiteSpace(m_Chars[start]))
        ++start;
    while (end > start && IsWhiteSpace(m_Chars[end - 1]))
        --end;
    return Substring(start, end - start);
}

String* String::Replace(String* oldValue, String* newValue)
{
    RequireNotNull(oldValue, "oldValue");
    if (oldValue->m_Length == 0)
        RaiseArgumentException("String cannot be of zero length.\nParameter name: oldValue");
    std::u16string_view from = oldValue->View();
    std::u16string_view to = newValue ? newValue->View() : std::u16string_view();
    std::u16string text;
    size_t position = 0;
    std::u16string_view source = View();
    for (size_t found = source.find(from); found != std::u16string_view::npos; found = source.find(from, position))
    {
        text.append(source.substr(position, found - position));
        text.append(to);
        position = found + from.size();
    }
    if (position == 0)
        return this;
    text.append(source.substr(position));
    return NewUtf16(text);
}

String* String::Replace(char16_t oldChar, char16_t newChar)
{
    String* result = NewUtf16(m_Chars, m_Length);
    for (int32_t i = 0; i < m_Length; ++i)
        if (result->m_Chars[i] == oldChar)
            result->m_Chars[i] = newChar;
    return result;
}

String* String::ToLowerInvariant()
{
    String* result = NewUtf16(m_Chars, m_Length);
    for (int32_t i = 0; i < m_Length; ++i)
        if (result->m_Chars[i] >= 'A' && result->m_Chars[i] <= 'Z')
            result->m_Chars[i] = char16_t(result->m_Chars[i] + 32);
    return result;
}

String* String::ToUpperInvariant()
{
    String* result = NewUtf16(m_Chars, m_Length);
    for (int32_t i = 0; i < m_Length; ++i)
        if (result->m_Chars[i] >= 'a' && result->m_Chars[i] <= 'z')
            result->m_Chars[i] = char16_t(result->m_Chars[i] - 32);
    return result;
}

Array* String::Split(char16_t separator)
{
    int32_t parts = 1;
    for (int32_t i = 0; i < m_Length; ++i)
        if (m_Chars[i] == separator)
            ++parts;
    auto* result = ArrayOf<String*>::New(parts);
    int32_t start = 0;
    int32_t part = 0;
    for (int32_t i = 0; i <= m_Length; ++i)
    {
        if (i == m_Length || m_Chars[i] == separator)
        {
            result->Data()[part++] = NewUtf16(m_Chars + start, i - start);
            start = i + 1;
        }
    }
    return result;
}

bool String::StringEquals(Object* other)
{
    String* string = ScriptRuntime::As<String>(other);
    return string && Equals(this, string);
}

int32_t String::StringGetHashCode()
{
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < m_Length; ++i)
        hash = (hash ^ m_Chars[i]) * 16777619u;
    return int32_t(hash);
}

}

namespace ScriptRuntime
{
std::string ToUtf8(System::String* string)
{
    return string ? string->ToUtf8() : std::string();
}
}

::ScriptRuntime::Class* System::String::GetScriptClass()
{
    static Class* const s_Class = [] {
        Class* klass = DeclareReferenceClass<System::String, System::Object>(
            "System", "String", &GetCorlibImage, kTypePublic | kTypeSealed | kTypeSerializable, TypeKind::String);
        klass->traits |= kClassString | kClassPointerFree;
        return klass;
    }();
    return s_Class;
}

template <>
void ScriptRuntime::ClassDefinition<System::String>::Define(ScriptRuntime::ClassBuilder<System::String>& builder)
{
    using System::String;
    builder.Override<&String::StringToString>("ToString");
    builder.Override<&String::StringEquals>("Equals");
    builder.Override<&String::StringGetHashCode>("GetHashCode");
    builder.Method<&String::get_Length>("get_Length");
    builder.Method<&String::get_Chars>("get_Chars");
    builder.Method<&String::IsNullOrEmpty>("IsNullOrEmpty");
    builder.Method<&String::op_Equality>("op_Equality");
    builder.Method<&String::op_Inequality>("op_Inequality");
    builder.Method<static_cast<String* (*)(String*, String*)>(&String::Concat)>("Concat");
    builder.Method<&String::StartsWith>("StartsWith");
    builder.Method<&String::EndsWith>("EndsWith");
    builder.Method<&String::Contains>("Contains");
    builder.Method<static_cast<int32_t (String::*)(String*)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<String* (String::*)(int32_t, int32_t)>(&String::Substring)>("Substring");
    builder.Method<&String::Trim>("Trim");
    builder.Method<static_cast<String* (String::*)(String*, String*)>(&String::Replace)>("Replace");
    builder.StaticField<&System::s_Empty>("Empty", kFieldPublic | kFieldInitOnly);
}
