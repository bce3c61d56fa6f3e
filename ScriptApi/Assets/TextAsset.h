#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Object.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{

// A block of text or raw bytes from a data file: `text` stops at the first zero byte, `bytes` holds them all.
class TextAsset : public Object
{
    SCRIPT_CLASS(TextAsset)
public:
    TextAsset() {}

    System::String* get_text();
    ScriptRuntime::ArrayOf<uint8_t>* get_bytes();
    System::String* ToStringOverride() { return get_text(); }
};

}
