#pragma once

#include "Platform/ScriptRuntime/Heap.h"

#include <string>
#include <string_view>
#include <type_traits>

// Composite formatting, as String.Format and StringBuilder.AppendFormat do it: "{index[,alignment][:format]}"
// items, with "{{" and "}}" for braces. Each argument is written by its format string: numbers (see
// NumberFormat.h), enums ("G", "F", "D", "X"), and any class with a ToString(string) method (dates, time spans,
// GUIDs, vectors); other objects by ToString(), null as nothing. A malformed format, or an index outside the
// arguments, raises System.FormatException.

namespace ScriptRuntime
{

void AppendComposite(std::u16string& out, std::u16string_view format, System::Object* const* arguments, int32_t count);
System::String* FormatComposite(System::String* format, System::Object* const* arguments, int32_t count);
// The text of one object with a format string ("" for the default form).
void AppendFormatted(std::u16string& out, System::Object* value, std::u16string_view format);

template <class T>
System::Object* FormatArgument(const T& value)
{
    if constexpr (std::is_pointer_v<T> && ScriptReferenceType<std::remove_cv_t<std::remove_pointer_t<T>>>)
        return reinterpret_cast<System::Object*>(value);
    else if constexpr (std::is_null_pointer_v<T>)
        return nullptr;
    else
        return Box(ClassOf<T>(), &value);
}

// String.Format for C++ callers: value arguments are boxed. `Format(Str("{0:F2} m"), distance)`.
template <class... A>
System::String* Format(System::String* format, const A&... arguments)
{
    System::Object* objects[sizeof...(A) + 1] = {FormatArgument(arguments)..., nullptr};
    return FormatComposite(format, objects, int32_t(sizeof...(A)));
}

}
