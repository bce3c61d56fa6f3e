#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstring>
#include <type_traits>

// Equality and hashing of collection elements the way the core library's default comparer does them: script
// references through Equals and GetHashCode (strings by content), values by their bits.

namespace ScriptRuntime
{

[[noreturn]] void RaiseArgumentOutOfRangeException(const char* parameterName, const char* message);

template <class T>
bool ElementEquals(const T& a, const T& b)
{
    if constexpr (std::is_pointer_v<T> && ScriptReferenceType<std::remove_cv_t<std::remove_pointer_t<T>>>)
        return System::Object::Equals(reinterpret_cast<System::Object*>(a), reinterpret_cast<System::Object*>(b));
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
        return a == b;
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}

int32_t HashBytes(const void* data, size_t size);

template <class T>
int32_t ElementHash(const T& value)
{
    if constexpr (std::is_pointer_v<T> && ScriptReferenceType<std::remove_cv_t<std::remove_pointer_t<T>>>)
        return value ? reinterpret_cast<System::Object*>(value)->GetHashCode() : 0;
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
        return int32_t(value);
    else
        return HashBytes(&value, sizeof(T));
}

}
