#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Utf.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System::Text
{

StringBuilder::StringBuilder(int32_t capacity)
{
    if (capacity < 0)
        RaiseArgumentOutOfRangeException("capacity");
    if (capacity > 0)
        m_Chars = ArrayOf<char16_t>::New(capacity);
}

StringBuilder::StringBuilder(String* value)
{
    if (value)
        Append(value);
}

void StringBuilder::Reserve(int32_t length)
{
    const int32_t capacity = get_Capacity();
    if (length <= capacity)
        return;
    int32_t grown = capacity < 16 ? 16 : capacity * 2;
    if (grown < length)
        grown = length;
    auto* chars = ArrayOf<char16_t>::New(grown);
    if (m_Length > 0)
        std::memcpy(chars->Data(), m_Chars->Data(), size_t(m_Length) * sizeof(char16_t));
    m_Chars = chars;
}

void StringBuilder::set_Length(int32_t length)
{
    if (length < 0)
        RaiseArgumentOutOfRangeException("value");
    Reserve(length);
    if (length > m_Length)
        std::memset(m_Chars->Data() + m_Length, 0, size_t(length - m_Length) * sizeof(char16_t));
    m_Length = length;
}

StringBuilder* StringBuilder::AppendUtf16(const char16_t* characters, int32_t count)
{
    if (count <= 0)
        return this;
    Reserve(m_Length + count);
    std::memcpy(m_Chars->Data() + m_Length, characters, size_t(count) * sizeof(char16_t));
    m_Length += count;
    return this;
}

StringBuilder* StringBuilder::Append(String* value)
{
    return value ? AppendUtf16(value->GetChars(), value->get_Length()) : this;
}

StringBuilder* StringBuilder::Append(char16_t value)
{
    return AppendUtf16(&value, 1);
}

StringBuilder* StringBuilder::Append(int32_t value)
{
    return AppendUtf8(std::to_string(value));
}

StringBuilder* StringBuilder::Append(Object* value)
{
    return value ? Append(value->ToString()) : this;
}

StringBuilder* StringBuilder::AppendUtf8(std::string_view utf8)
{
    const size_t length = Utf16LengthOfUtf8(utf8.data(), utf8.size(), true);
    Reserve(m_Length + int32_t(length));
    DecodeUtf8(utf8.data(), utf8.size(), m_Chars->Data() + m_Length);
    m_Length += int32_t(length);
    return this;
}

StringBuilder* StringBuilder::AppendLine(String* value)
{
    Append(value);
    return Append(u'\n');
}

StringBuilder* StringBuilder::Clear()
{
    m_Length = 0;
    return this;
}

String* StringBuilder::BuilderToString()
{
    return m_Length == 0 ? String::GetEmpty() : String::NewUtf16(m_Chars->Data(), m_Length);
}

}

SCRIPT_DEFINE_CLASS(System::Text::StringBuilder, System::Object, "System.Text", "StringBuilder",
                    ScriptRuntime::GetCorlibImage)
{
    using System::String;
    using System::Text::StringBuilder;
    builder.Field<&StringBuilder::m_Chars>("m_ChunkChars", kFieldPrivate);
    builder.Field<&StringBuilder::m_Length>("m_ChunkLength", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    builder.Constructor<String*>();
    builder.Override<&StringBuilder::BuilderToString>("ToString");
    builder.Method<&StringBuilder::get_Length>("get_Length");
    builder.Method<&StringBuilder::set_Length>("set_Length");
    builder.Method<static_cast<StringBuilder* (StringBuilder::*)(String*)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<StringBuilder* (StringBuilder::*)(char16_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<StringBuilder* (StringBuilder::*)(int32_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<StringBuilder* (StringBuilder::*)(System::Object*)>(&StringBuilder::Append)>("Append");
    builder.Method<&StringBuilder::AppendLine>("AppendLine");
    builder.Method<&StringBuilder::Clear>("Clear");
}
