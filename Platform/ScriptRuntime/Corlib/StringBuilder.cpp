/*
 * Builds text in one growable UTF-16 array and copies it out as immutable strings. Most appends
 * convert their value and end in AppendUtf16, which makes room through Reserve, copies the
 * characters in and advances m_Length; UTF-8 text and repeated characters are written straight
 * into the reserved space. Only the first m_Length characters of the array count as text, and the
 * array may not exist while the builder is empty. Insert and the string form of Replace build the
 * whole new text elsewhere, then refill from length zero. The block at the end makes the class
 * visible to scripts.
 */
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Formatting.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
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
    // A capacity of zero allocates nothing here; the first append then gets its array from
    // Reserve.
    if (capacity > 0)
        m_Chars = ArrayOf<char16_t>::New(capacity);
}

StringBuilder::StringBuilder(String* value)
{
    if (value)
        Append(value);
}

// Makes room for `length` characters in total, not for that many more. It may replace m_Chars, so
// callers fetch Data() only after this call; a pointer or view taken earlier still refers to the
// old array.
void StringBuilder::Reserve(int32_t length)
{
    const int32_t capacity = get_Capacity();
    if (length <= capacity)
        return;
    if (length < 0)
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    // Doubling keeps repeated small appends cheap. Capacity 0 grows to 16, and 16 grows to 32 when
    // 17 are needed, but to exactly 100 when 100 are needed. Above half of INT32_MAX the doubling
    // would overflow, so it goes straight to the maximum.
    int32_t grown = capacity < 16 ? 16 : capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2;
    if (grown < length)
        grown = length;
    auto* chars = ArrayOf<char16_t>::New(grown);
    if (m_Length > 0)
        std::memcpy(chars->Data(), m_Chars->Data(), size_t(m_Length) * sizeof(char16_t));
    // Assigned last, so the existing text stays in place if the allocation throws.
    m_Chars = chars;
}

std::u16string_view StringBuilder::View() const
{
    // With no text the array may be null, so it must not be dereferenced.
    return m_Length ? std::u16string_view(m_Chars->Data(), size_t(m_Length)) : std::u16string_view();
}

int32_t StringBuilder::EnsureCapacity(int32_t capacity)
{
    if (capacity < 0)
        RaiseArgumentOutOfRangeException("capacity");
    Reserve(capacity);
    // Can exceed the request because of the doubling: asking for 20 with capacity 16 returns 32.
    return get_Capacity();
}

void StringBuilder::set_Length(int32_t length)
{
    if (length < 0)
        RaiseArgumentOutOfRangeException("value");
    Reserve(length);
    // Shrinking and Clear leave old characters behind the end, so growing must zero them. "abc"
    // cut to length 1 and set back to 3 reads as 'a', 0, 0.
    if (length > m_Length)
        std::memset(m_Chars->Data() + m_Length, 0, size_t(length - m_Length) * sizeof(char16_t));
    m_Length = length;
}

char16_t StringBuilder::get_Chars(int32_t index)
{
    // The unsigned comparison also catches negative indexes, since -1 becomes 4294967295. An empty
    // builder rejects every index, so a missing array is never read.
    if (uint32_t(index) >= uint32_t(m_Length))
        RaiseIndexOutOfRangeException();
    return m_Chars->Data()[index];
}

void StringBuilder::set_Chars(int32_t index, char16_t value)
{
    // Same test as in get_Chars, but the setter raises the argument exception instead of the index
    // one.
    if (uint32_t(index) >= uint32_t(m_Length))
        RaiseArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    m_Chars->Data()[index] = value;
}

StringBuilder* StringBuilder::AppendUtf16(const char16_t* characters, int32_t count)
{
    if (count <= 0)
        return this;
    // Written as a subtraction because m_Length + count could itself overflow.
    if (m_Length > INT32_MAX - count)
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    Reserve(m_Length + count);
    std::memmove(m_Chars->Data() + m_Length, characters, size_t(count) * sizeof(char16_t));
    m_Length += count;
    return this;
}

StringBuilder* StringBuilder::Append(String* value)
{
    return value ? AppendUtf16(value->GetChars(), value->get_Length()) : this;
}

StringBuilder* StringBuilder::Append(String* value, int32_t startIndex, int32_t count)
{
    if (!value)
    {
        // Null is accepted only as an empty range at zero; any other range on null is an error.
        if (startIndex == 0 && count == 0)
            return this;
        RaiseArgumentNullException("value");
    }
    // Subtracting count avoids overflow in startIndex + count. With length 5, start 3 and count 3
    // fails because 3 > 2, while start 5 and count 0 is a valid empty range.
    if (startIndex < 0 || count < 0 || startIndex > value->get_Length() - count)
        RaiseArgumentOutOfRangeException("startIndex", "Index and count must refer to a location within the string.");
    return AppendUtf16(value->GetChars() + startIndex, count);
}

StringBuilder* StringBuilder::Append(char16_t value)
{
    return AppendUtf16(&value, 1);
}

StringBuilder* StringBuilder::Append(char16_t value, int32_t repeatCount)
{
    if (repeatCount < 0)
        RaiseArgumentOutOfRangeException("repeatCount", "Count cannot be less than zero.");
    if (m_Length > INT32_MAX - repeatCount)
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    // One reservation covers the whole run, so the loop can write without checking capacity.
    Reserve(m_Length + repeatCount);
    for (int32_t i = 0; i < repeatCount; ++i)
        m_Chars->Data()[m_Length++] = value;
    return this;
}

StringBuilder* StringBuilder::Append(bool value)
{
    return AppendUtf8(value ? "True" : "False");
}

StringBuilder* StringBuilder::Append(int32_t value)
{
    return AppendUtf8(std::to_string(value));
}

StringBuilder* StringBuilder::Append(int64_t value)
{
    return AppendUtf8(std::to_string(value));
}

StringBuilder* StringBuilder::Append(float value)
{
    std::u16string text;
    // Formatted as a single rather than through the double overload, which would widen the value
    // first.
    FormatSingle(text, value, {});
    return AppendUtf16(text.data(), int32_t(text.size()));
}

StringBuilder* StringBuilder::Append(double value)
{
    std::u16string text;
    FormatDouble(text, value, {});
    return AppendUtf16(text.data(), int32_t(text.size()));
}

StringBuilder* StringBuilder::Append(ArrayOf<char16_t>* value)
{
    return value ? AppendUtf16(value->Data(), value->get_Length()) : this;
}

StringBuilder* StringBuilder::Append(Object* value)
{
    // Goes on to the String overload, so a null result from ToString appends nothing either.
    return value ? Append(value->ToString()) : this;
}

// Works in two passes: it measures the text in UTF-16 units, then decodes directly into the
// reserved space. Byte count and unit count differ: "é" is two bytes but one unit, and a character
// beyond U+FFFF is four bytes but two units.
StringBuilder* StringBuilder::AppendUtf8(std::string_view utf8)
{
    const size_t length = Utf16LengthOfUtf8(utf8.data(), utf8.size(), true);
    // Compared as size_t before the cast to int32_t, so a huge length cannot be truncated into one
    // that seems to fit.
    if (length > size_t(INT32_MAX - m_Length))
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    Reserve(m_Length + int32_t(length));
    DecodeUtf8(utf8.data(), utf8.size(), m_Chars->Data() + m_Length);
    m_Length += int32_t(length);
    return this;
}

StringBuilder* StringBuilder::AppendLine()
{
    // The line end is a single '\n' on every platform, with no carriage return.
    return Append(u'\n');
}

StringBuilder* StringBuilder::AppendLine(String* value)
{
    Append(value);
    return Append(u'\n');
}

StringBuilder* StringBuilder::AppendComposite(String* format, Object* const* arguments, int32_t count)
{
    if (!format)
        RaiseArgumentNullException("format");
    std::u16string text;
    // The qualifier selects the free function; the bare name would find this member. Formatting
    // goes to a temporary, so an exception from it leaves the builder unchanged.
    ScriptRuntime::AppendComposite(text, format->View(), arguments, count);
    return AppendUtf16(text.data(), int32_t(text.size()));
}

StringBuilder* StringBuilder::AppendFormat(String* format, Object* argument)
{
    // The parameter serves as an array of one, so a null argument still counts as argument 0.
    return AppendComposite(format, &argument, 1);
}

StringBuilder* StringBuilder::AppendFormat(String* format, Object* argument0, Object* argument1)
{
    Object* arguments[] = {argument0, argument1};
    return AppendComposite(format, arguments, 2);
}

StringBuilder* StringBuilder::AppendFormat(String* format, Object* argument0, Object* argument1, Object* argument2)
{
    Object* arguments[] = {argument0, argument1, argument2};
    return AppendComposite(format, arguments, 3);
}

StringBuilder* StringBuilder::AppendFormat(String* format, ArrayOf<Object*>* arguments)
{
    if (!arguments)
        RaiseArgumentNullException("args");
    return AppendComposite(format, arguments->Data(), arguments->get_Length());
}

StringBuilder* StringBuilder::Insert(int32_t index, String* value)
{
    // An index equal to the length is allowed and inserts at the end. The check precedes the one
    // for empty values, so a bad index raises even when there is nothing to insert.
    if (uint32_t(index) > uint32_t(m_Length))
        RaiseArgumentOutOfRangeException("index", "Index was out of range.");
    if (!value || value->get_Length() == 0)
        return this;
    // The copy is separate from the buffer, which can therefore be refilled from the start. "abcd"
    // with "XY" at 2 becomes "abXYcd".
    std::u16string text(View());
    text.insert(size_t(index), value->View());
    m_Length = 0;
    return AppendUtf16(text.data(), int32_t(text.size()));
}

StringBuilder* StringBuilder::Insert(int32_t index, char16_t value)
{
    const char16_t text[] = {value, 0};
    // The explicit length of 1 leaves out the terminator and lets a zero character be inserted
    // like any other.
    return Insert(index, String::NewUtf16(text, 1));
}

StringBuilder* StringBuilder::Remove(int32_t startIndex, int32_t length)
{
    if (startIndex < 0 || length < 0 || startIndex > m_Length - length)
        RaiseArgumentOutOfRangeException("startIndex", "Index was out of range.");
    char16_t* chars = m_Length ? m_Chars->Data() : nullptr;
    // Moves the tail down over the gap; memmove is needed because the ranges can overlap. Removing
    // 2 at index 1 from "abcdef" moves three characters from index 3 to 1, giving "adef". Capacity
    // does not shrink.
    if (length > 0)
        std::memmove(chars + startIndex, chars + startIndex + length,
                     size_t(m_Length - startIndex - length) * sizeof(char16_t));
    m_Length -= length;
    return this;
}

StringBuilder* StringBuilder::Replace(String* oldValue, String* newValue)
{
    if (!oldValue)
        RaiseArgumentNullException("oldValue");
    if (oldValue->get_Length() == 0)
        RaiseArgumentException("String cannot be of zero length.\nParameter name: oldValue");
    // Replacement runs on a string snapshot, so resetting the length afterwards cannot disturb its
    // source.
    String* replaced = BuilderToString()->Replace(oldValue, newValue);
    m_Length = 0;
    return Append(replaced);
}

StringBuilder* StringBuilder::Replace(char16_t oldChar, char16_t newChar)
{
    // One unit replaces one unit, so the length is unchanged and the edit happens in place without
    // allocating.
    for (int32_t i = 0; i < m_Length; ++i)
        if (m_Chars->Data()[i] == oldChar)
            m_Chars->Data()[i] = newChar;
    return this;
}

StringBuilder* StringBuilder::Clear()
{
    // The array is kept, so refilling up to the same capacity allocates nothing.
    m_Length = 0;
    return this;
}

String* StringBuilder::BuilderToString()
{
    // A String holds its characters inside itself, so later edits to the builder do not reach the
    // result. The empty case also avoids touching an array that may be null.
    return m_Length == 0 ? String::GetEmpty() : String::NewUtf16(m_Chars->Data(), m_Length);
}

String* StringBuilder::ToString(int32_t startIndex, int32_t length)
{
    if (startIndex < 0 || length < 0 || startIndex > m_Length - length)
        RaiseArgumentOutOfRangeException("startIndex", "Index was out of range.");
    return length == 0 ? String::GetEmpty() : String::NewUtf16(m_Chars->Data() + startIndex, length);
}

}

// Registers the script-visible members. The quoted names are what scripts see and may differ from
// the C++ ones, as with the two fields. Helpers such as Reserve, AppendUtf8 and AppendComposite
// are not registered.
SCRIPT_DEFINE_CLASS(System::Text::StringBuilder, System::Object, "System.Text", "StringBuilder",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Object;
    using System::String;
    using System::Text::StringBuilder;
    using Self = StringBuilder*;
    builder.Field<&StringBuilder::m_Chars>("m_ChunkChars", kFieldPrivate);
    builder.Field<&StringBuilder::m_Length>("m_ChunkLength", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    builder.Constructor<String*>();
    // Overrides the parameterless ToString inherited from Object; the range version below shares
    // the script name but is registered as an ordinary method.
    builder.Override<&StringBuilder::BuilderToString>("ToString");
    builder.Method<static_cast<String* (StringBuilder::*)(int32_t, int32_t)>(&StringBuilder::ToString)>("ToString");
    builder.Method<&StringBuilder::get_Length>("get_Length");
    builder.Method<&StringBuilder::set_Length>("set_Length");
    builder.Method<&StringBuilder::get_Capacity>("get_Capacity");
    builder.Method<&StringBuilder::EnsureCapacity>("EnsureCapacity");
    builder.Method<&StringBuilder::get_Chars>("get_Chars");
    builder.Method<&StringBuilder::set_Chars>("set_Chars");
    // The cast picks one overload by its exact signature, so each overload needs an entry of its
    // own under the shared name.
    builder.Method<static_cast<Self (StringBuilder::*)(String*)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(char16_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(int32_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(int64_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(bool)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(float)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(double)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(ArrayOf<char16_t>*)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(Object*)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(char16_t, int32_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)(String*, int32_t, int32_t)>(&StringBuilder::Append)>("Append");
    builder.Method<static_cast<Self (StringBuilder::*)()>(&StringBuilder::AppendLine)>("AppendLine");
    builder.Method<static_cast<Self (StringBuilder::*)(String*)>(&StringBuilder::AppendLine)>("AppendLine");
    builder.Method<static_cast<Self (StringBuilder::*)(String*, Object*)>(&StringBuilder::AppendFormat)>("AppendFormat");
    builder.Method<static_cast<Self (StringBuilder::*)(String*, Object*, Object*)>(&StringBuilder::AppendFormat)>(
        "AppendFormat");
    builder.Method<static_cast<Self (StringBuilder::*)(String*, Object*, Object*, Object*)>(
        &StringBuilder::AppendFormat)>("AppendFormat");
    builder.Method<static_cast<Self (StringBuilder::*)(String*, ArrayOf<Object*>*)>(&StringBuilder::AppendFormat)>(
        "AppendFormat");
    builder.Method<static_cast<Self (StringBuilder::*)(int32_t, String*)>(&StringBuilder::Insert)>("Insert");
    builder.Method<static_cast<Self (StringBuilder::*)(int32_t, char16_t)>(&StringBuilder::Insert)>("Insert");
    builder.Method<&StringBuilder::Remove>("Remove");
    builder.Method<static_cast<Self (StringBuilder::*)(String*, String*)>(&StringBuilder::Replace)>("Replace");
    builder.Method<static_cast<Self (StringBuilder::*)(char16_t, char16_t)>(&StringBuilder::Replace)>("Replace");
    builder.Method<&StringBuilder::Clear>("Clear");
}
