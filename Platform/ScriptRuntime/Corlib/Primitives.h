#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// The primitive value types' parsing and text for C++ callers, as int.Parse, float.TryParse and
// value.ToString("F2") do them for scripts (see NumberParse.h and NumberFormat.h). T is bool, char16_t, a fixed
// width integer, float or double.

namespace ScriptRuntime
{

// Raises System.ArgumentNullException for null, System.FormatException for text that is not a number and
// System.OverflowException for a number outside the type.
template <class T>
T ParseNumber(System::String* text);
template <class T>
T ParseNumber(System::String* text, int32_t numberStyles);
// False (and the default value) where ParseNumber raises.
template <class T>
bool TryParseNumber(System::String* text, T& result);
// The text in the format ("" or null: the default form).
template <class T>
System::String* NumberToString(T value, System::String* format = nullptr);

}
