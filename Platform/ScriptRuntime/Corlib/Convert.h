#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Convert: Base64 and the conversions between the primitive types as the core library does them: null
// converts to 0 (or false, or the empty text), text is parsed in the invariant culture, a floating point value
// goes to an integer by rounding half to even, and a value outside the target type raises System.
// OverflowException; other objects raise System.InvalidCastException.
// System.BitConverter: the little-endian bytes of numbers and the "01-AB-FF" text of byte arrays.

namespace System
{

class Convert : public Object
{
    SCRIPT_CLASS(Convert)
public:
    static String* ToBase64String(ScriptRuntime::ArrayOf<uint8_t>* bytes);
    static String* ToBase64String(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t length);
    // White space is skipped; any other character outside the alphabet, or wrong padding, raises
    // System.FormatException.
    static ScriptRuntime::ArrayOf<uint8_t>* FromBase64String(String* text);

    static int32_t ToInt32(Object* value);
    static int32_t ToInt32(double value);
    static int32_t ToInt32(String* value);
    static int64_t ToInt64(Object* value);
    static int64_t ToInt64(double value);
    static uint8_t ToByte(Object* value);
    static float ToSingle(Object* value);
    static double ToDouble(Object* value);
    static bool ToBoolean(Object* value);
    static String* ToString(Object* value);
    // "0x1F"-free hex, binary or octal text in base 2, 8, 10 or 16.
    static int32_t ToInt32(String* value, int32_t fromBase);
    static String* ToString(int64_t value, int32_t toBase);
};

class BitConverter : public Object
{
    SCRIPT_CLASS(BitConverter)
public:
    static constexpr bool IsLittleEndian = true;
    static ScriptRuntime::ArrayOf<uint8_t>* GetBytes(bool value);
    static ScriptRuntime::ArrayOf<uint8_t>* GetBytes(int16_t value);
    static ScriptRuntime::ArrayOf<uint8_t>* GetBytes(int32_t value);
    static ScriptRuntime::ArrayOf<uint8_t>* GetBytes(int64_t value);
    static ScriptRuntime::ArrayOf<uint8_t>* GetBytes(float value);
    static ScriptRuntime::ArrayOf<uint8_t>* GetBytes(double value);
    // Reads at the index; too few bytes raise System.ArgumentException.
    static int16_t ToInt16(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex);
    static int32_t ToInt32(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex);
    static int64_t ToInt64(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex);
    static float ToSingle(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex);
    static double ToDouble(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex);
    static bool ToBoolean(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex);
    // Upper-case hex pairs joined by "-".
    static String* ToString(ScriptRuntime::ArrayOf<uint8_t>* bytes);
    static String* ToString(ScriptRuntime::ArrayOf<uint8_t>* bytes, int32_t startIndex, int32_t length);
};

}
