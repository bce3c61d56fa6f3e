#pragma once

#include <string>

#include "Platform/ScriptRuntime/Corlib/String.h"

// Script strings of C strings and of std::string texts; the script runtime must be running.
using ScriptRuntime::Str;
inline System::String* Str(const std::string& utf8)
{
    return System::String::New(utf8);
}
