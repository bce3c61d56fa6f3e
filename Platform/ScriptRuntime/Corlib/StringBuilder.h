/*
 * Declares a mutable text object that keeps its characters in a script array and counts separately
 * how many of them are in use. The editing calls return a StringBuilder pointer, so they can be
 * chained. Composite formatting has one private entry that takes its arguments as a pointer and a
 * count, a shape that fits one, two or three arguments as well as an array.
 */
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
    // A default-constructed builder has no array yet, so the null test makes its capacity read as
    // 0.
    int32_t get_Capacity() const { return m_Chars ? m_Chars->get_Length() : 0; }
    int32_t EnsureCapacity(int32_t capacity);
    char16_t get_Chars(int32_t index);
    void set_Chars(int32_t index, char16_t value);

    StringBuilder* Append(String* value);
    StringBuilder* Append(String* value, int32_t startIndex, int32_t count);
    StringBuilder* Append(char16_t value);
    StringBuilder* Append(char16_t value, int32_t repeatCount);
    StringBuilder* Append(bool value);
    StringBuilder* Append(int32_t value);
    StringBuilder* Append(int64_t value);
    StringBuilder* Append(float value);
    StringBuilder* Append(double value);
    StringBuilder* Append(ScriptRuntime::ArrayOf<char16_t>* value);
    StringBuilder* Append(Object* value); // its ToString, nothing for null
    StringBuilder* AppendUtf8(std::string_view utf8);
    StringBuilder* AppendUtf16(const char16_t* characters, int32_t count);
    StringBuilder* AppendLine();
    StringBuilder* AppendLine(String* value);
    // Composite formatting, as String.Format.
    StringBuilder* AppendFormat(String* format, Object* argument);
    StringBuilder* AppendFormat(String* format, Object* argument0, Object* argument1);
    StringBuilder* AppendFormat(String* format, Object* argument0, Object* argument1, Object* argument2);
    StringBuilder* AppendFormat(String* format, ScriptRuntime::ArrayOf<Object*>* arguments);
    StringBuilder* Insert(int32_t index, String* value);
    StringBuilder* Insert(int32_t index, char16_t value);
    StringBuilder* Remove(int32_t startIndex, int32_t length);
    StringBuilder* Replace(String* oldValue, String* newValue);
    StringBuilder* Replace(char16_t oldChar, char16_t newChar);
    StringBuilder* Clear();
    String* BuilderToString();
    using Object::ToString;
    // Declaring this overload would hide Object's ToString by name; the using-declaration above
    // keeps both callable.
    String* ToString(int32_t startIndex, int32_t length);
    // A string view owns nothing, so use the result before the builder is changed or released.
    std::u16string_view View() const;

private:
    void Reserve(int32_t length);
    StringBuilder* AppendComposite(String* format, Object* const* arguments, int32_t count);

    // Null until a buffer is first needed. Its array length is the capacity, not the text length.
    ScriptRuntime::ArrayOf<char16_t>* m_Chars = nullptr;
    // Characters in use, counted from the start of m_Chars; array elements past it are not text.
    int32_t m_Length = 0;
};

}
