#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <string_view>

// System.Text.StringBuilder over a growing UTF-16 buffer.

namespace System::Text
{

class StringBuilder : public Object
{
    SCRIPT_CLASS(StringBuilder)
public:
    StringBuilder() = default;
    explicit StringBuilder(int32_t capacity);
    explicit StringBuilder(String* value);

    int32_t get_Length() const { return m_Length; }
    void set_Length(int32_t length);
    int32_t get_Capacity() const { return m_Chars ? m_Chars->get_Length() : 0; }

    StringBuilder* Append(String* value);
    StringBuilder* Append(char16_t value);
    StringBuilder* Append(int32_t value);
    StringBuilder* Append(Object* value); // its ToString, nothing for null
    StringBuilder* AppendUtf8(std::string_view utf8);
    StringBuilder* AppendUtf16(const char16_t* characters, int32_t count);
    StringBuilder* AppendLine(String* value);
    StringBuilder* Clear();
    String* BuilderToString();

private:
    void Reserve(int32_t length);

    ScriptRuntime::ArrayOf<char16_t>* m_Chars = nullptr;
    int32_t m_Length = 0;
};

}
