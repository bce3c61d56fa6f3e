#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Guid: 128-bit identifiers, new ones random (version 4) from the kernel's random source. The text forms
// are "D" (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx, lower case, the default), "N" (32 digits), "B" and "P" (in
// braces or parentheses); Parse reads any of them in either case. The first three groups are little-endian in
// the byte form, as the core library keeps them.

namespace System
{

struct Guid
{
    int32_t _a;
    int16_t _b;
    int16_t _c;
    uint8_t _d, _e, _f, _g, _h, _i, _j, _k;

    static Guid NewGuid();
    // From the 16 bytes of ToByteArray; another length raises System.ArgumentException.
    static Guid FromBytes(ScriptRuntime::ArrayOf<uint8_t>* bytes);
    // System.FormatException for text in none of the forms.
    static Guid Parse(String* text);
    static bool TryParse(String* text, Guid& result);

    ScriptRuntime::ArrayOf<uint8_t>* ToByteArray() const;
    String* ToString() const;
    // "D", "N", "B", "P" (or empty); System.FormatException for another format.
    String* ToString(String* format) const;
    bool operator==(const Guid& other) const;
    static bool op_Equality(Guid a, Guid b) { return a == b; }
    static bool op_Inequality(Guid a, Guid b) { return !(a == b); }
};
SCRIPT_STRUCT(Guid);

}
