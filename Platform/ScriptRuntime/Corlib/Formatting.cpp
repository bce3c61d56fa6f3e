/*
 * Turns script objects into UTF-16 text and expands composite format strings. FormatComposite
 * picks a buffer and passes it to AppendComposite, which copies literal text, parses each item and
 * hands its argument to AppendFormatted. That function chooses by class: strings, then enums, then
 * primitives, then a ToString taking a format, then plain ToString. Text is appended to the
 * caller's buffer throughout, so what precedes a malformed item is already there when the
 * exception is raised.
 */
#include "Platform/ScriptRuntime/Corlib/Formatting.h"

#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstring>

namespace ScriptRuntime
{

namespace
{

[[noreturn]] void RaiseBadFormat()
{
    RaiseFormatException("Input string was not in a correct format.");
}

// Bounds the digit loops of both index and width. A loop stops once its value reaches this limit,
// so the largest result is 9999999 and int32_t cannot overflow. In "{12345678}" the loop stops at
// 1234567, and the leftover 8 then fails the test for the closing brace.
constexpr int32_t kMaxAlignment = 1000000;

// An instance ToString(string) of the class or a parent, or null.
const MethodInfo* FindFormattingToString(Class* klass)
{
    Class* stringClass = System::String::GetScriptClass();
    // The walk goes from the object's class towards the root, so the nearest matching declaration
    // wins.
    for (Class* c = klass; c; c = c->parent)
    {
        c->EnsureReady();
        for (const MethodInfo* method : c->methods)
        {
            if (method->IsStatic() || method->parameterCount != 1 || std::strcmp(method->name, "ToString") != 0 || !method->methodPointer)
                continue;
            // Name and parameter count do not single out the overload: a ToString taking some
            // other type matches both, so the parameter and return types are compared as well.
            RuntimeType* parameter = method->GetParameterType(0);
            RuntimeType* result = method->GetReturnType();
            // The match may be declared in a parent, so the call target is resolved against the
            // object's own class.
            if (parameter && !parameter->byRef && parameter->klass == stringClass && result && !result->byRef &&
                result->klass == stringClass)
                return GetVirtualMethod(klass, const_cast<MethodInfo*>(method));
        }
    }
    return nullptr;
}

// Returns false, with nothing written, for a kind not listed, and the caller then goes on to the
// ToString paths. Boolean and Char ignore the format. The number after each integer is its size in
// bytes.
bool AppendPrimitive(std::u16string& out, Class* klass, const void* data, std::u16string_view format)
{
    switch (klass->kind)
    {
    case TypeKind::Boolean: out += *static_cast<const bool*>(data) ? u"True" : u"False"; return true;
    case TypeKind::Char: out += *static_cast<const char16_t*>(data); return true;
    case TypeKind::I1: FormatInteger(out, *static_cast<const int8_t*>(data), 1, format); return true;
    case TypeKind::I2: FormatInteger(out, *static_cast<const int16_t*>(data), 2, format); return true;
    case TypeKind::I4: FormatInteger(out, *static_cast<const int32_t*>(data), 4, format); return true;
    case TypeKind::I8:
    case TypeKind::I: FormatInteger(out, *static_cast<const int64_t*>(data), 8, format); return true;
    case TypeKind::U1: FormatUnsigned(out, *static_cast<const uint8_t*>(data), 1, format); return true;
    case TypeKind::U2: FormatUnsigned(out, *static_cast<const uint16_t*>(data), 2, format); return true;
    case TypeKind::U4: FormatUnsigned(out, *static_cast<const uint32_t*>(data), 4, format); return true;
    case TypeKind::U8: FormatUnsigned(out, *static_cast<const uint64_t*>(data), 8, format); return true;
    case TypeKind::R4: FormatSingle(out, *static_cast<const float*>(data), format); return true;
    case TypeKind::R8: FormatDouble(out, *static_cast<const double*>(data), format); return true;
    default: return false;
    }
}

}

void AppendFormatted(std::u16string& out, System::Object* value, std::u16string_view format)
{
    // Null adds no text, but AppendComposite still pads it: "{0,5}" with null gives five spaces.
    if (!value)
        return;
    Class* klass = value->GetClass();
    if (klass->traits & kClassString)
    {
        out += reinterpret_cast<System::String*>(value)->View();
        return;
    }
    // A boxed value's data starts right after the object header. The pointer is used only for
    // enums and primitives.
    const void* data = reinterpret_cast<const char*>(value) + kObjectHeaderSize;
    if (klass->IsEnum())
    {
        AppendEnumText(out, klass, data, format);
        return;
    }
    if ((klass->traits & kClassPrimitive) && AppendPrimitive(out, klass, data, format))
        return;
    // An empty format skips the search and goes straight to the parameterless ToString.
    if (!format.empty())
        if (const MethodInfo* method = FindFormattingToString(klass))
        {
            using Call = System::String* (*)(System::Object*, System::String*);
            System::String* text =
                reinterpret_cast<Call>(method->methodPointer)(value, System::String::NewUtf16(format));
            if (text)
                out += text->View();
            // Ends here even when the method returned null, so plain ToString is not tried as a
            // second choice.
            return;
        }
    if (System::String* text = value->ToString())
        out += text->View();
}

void AppendComposite(std::u16string& out, std::u16string_view format, System::Object* const* arguments, int32_t count)
{
    // Each round copies literal text up to an item, then parses and writes that item. "{0,-6:F1}|"
    // with 2.5 gives index 0, left true, width 6 and format "F1"; "2.5" has three characters, so
    // three spaces follow it before the bar.
    const size_t length = format.size();
    size_t i = 0;
    std::u16string item;
    std::u16string itemFormat;
    for (;;)
    {
        while (i < length)
        {
            const char16_t c = format[i++];
            if (c == u'}')
            {
                if (i < length && format[i] == u'}')
                    ++i;
                else
                    RaiseBadFormat();
            }
            else if (c == u'{')
            {
                if (i < length && format[i] == u'{')
                    ++i;
                else
                {
                    // Steps back onto the brace so that i == length means only that the text has
                    // ended. Without this, "abc{" would pass as complete instead of raising.
                    --i;
                    break;
                }
            }
            out += c;
        }
        if (i == length)
            return;
        ++i; // the '{'
        if (i == length || format[i] < u'0' || format[i] > u'9')
            RaiseBadFormat();
        int32_t index = 0;
        while (i < length && format[i] >= u'0' && format[i] <= u'9' && index < kMaxAlignment)
            index = index * 10 + (format[i++] - u'0');
        while (i < length && format[i] == u' ')
            ++i;
        bool left = false;
        // Zero also stands for no alignment, so "{0,0}" is written like "{0}".
        int32_t width = 0;
        if (i < length && format[i] == u',')
        {
            ++i;
            while (i < length && format[i] == u' ')
                ++i;
            // Spaces may stand before the minus sign but not after it: "{0,- 5}" raises.
            if (i < length && format[i] == u'-')
            {
                left = true;
                ++i;
            }
            if (i == length || format[i] < u'0' || format[i] > u'9')
                RaiseBadFormat();
            while (i < length && format[i] >= u'0' && format[i] <= u'9' && width < kMaxAlignment)
                width = width * 10 + (format[i++] - u'0');
        }
        while (i < length && format[i] == u' ')
            ++i;
        itemFormat.clear();
        if (i < length && format[i] == u':')
        {
            ++i;
            // Doubled braces inside the format clause become single ones, and pairs are taken from
            // the left: "{0:F2}}}" yields the format "F2}".
            for (;;)
            {
                if (i == length)
                    RaiseBadFormat();
                const char16_t c = format[i++];
                if (c == u'{')
                {
                    if (i < length && format[i] == u'{')
                        ++i;
                    else
                        RaiseBadFormat();
                }
                else if (c == u'}')
                {
                    if (i < length && format[i] == u'}')
                        ++i;
                    else
                    {
                        // Leaves the closing brace unread, so items with and without a format
                        // clause end at the same test below.
                        --i;
                        break;
                    }
                }
                itemFormat += c;
            }
        }
        if (i == length || format[i] != u'}')
            RaiseBadFormat();
        ++i;
        // Only the upper bound needs a test, since the parser accepts no sign on an index.
        if (index >= count)
            RaiseFormatException("Index (zero based) must be greater than or equal to zero and less than the size of "
                                 "the argument list.");
        if (width == 0)
        {
            AppendFormatted(out, arguments[index], itemFormat);
            continue;
        }
        // An aligned item is written apart first because its length must be known before left
        // padding can go in. Length counts UTF-16 units, and text longer than the width is kept
        // whole.
        item.clear();
        AppendFormatted(item, arguments[index], itemFormat);
        const int32_t padding = width - int32_t(item.size());
        if (!left && padding > 0)
            out.append(size_t(padding), u' ');
        out += item;
        if (left && padding > 0)
            out.append(size_t(padding), u' ');
    }
}

System::String* FormatComposite(System::String* format, System::Object* const* arguments, int32_t count)
{
    if (!format)
        RaiseArgumentNullException("format");
    // The text is built in a buffer of the thread's that keeps its capacity (it holds characters only); an
    // argument's ToString may format again, and that inner call gets a buffer of its own.
    thread_local std::u16string t_Buffer;
    thread_local bool t_BufferInUse = false;
    std::u16string local;
    const bool shared = !t_BufferInUse;
    std::u16string& out = shared ? t_Buffer : local;
    // The destructor frees the buffer on return and also when C++ unwinding leaves the function. A
    // nested call has shared false and so leaves the outer call's flag alone.
    struct Release
    {
        bool shared;
        ~Release()
        {
            if (shared)
            {
                t_BufferInUse = false;
                // One very long result should not stay allocated for the life of the thread, so a
                // capacity above 65536 characters is given up.
                if (t_Buffer.capacity() > 65536)
                    std::u16string().swap(t_Buffer);
            }
        }
    } release{shared};
    t_BufferInUse = true;
    out.clear();
    AppendComposite(out, format->View(), arguments, count);
    // The string is created before release is destroyed, while the buffer still belongs to this
    // call.
    return System::String::NewUtf16(out);
}

}
