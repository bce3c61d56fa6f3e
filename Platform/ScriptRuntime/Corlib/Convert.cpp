/*
 * Converts boxed script values, text and byte arrays into one another and registers the two static
 * script classes that offer this. A conversion from Object goes through Read, which sorts the
 * value into integer, real or text; ToWhole then rounds and range-checks it, while ToReal casts
 * it, and text goes to ParseNumber in both. The Base64 pair packs bits by hand, and the
 * BitConverter half copies raw memory through BytesOf and At. No state is kept between calls, and
 * bad input ends in a raised script exception.
 */
#include "Platform/ScriptRuntime/Corlib/Convert.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace ScriptRuntime;

namespace System
{

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: gives the position of a character in that table, or -1 for one outside it.
// The two must agree, or text written by ToBase64String would not decode to the same bytes.
int32_t Sextet(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

[[noreturn]] void RaiseBadBase64()
{
    RaiseFormatException("The input is not a valid Base-64 string as it contains a non-base 64 character, more than "
                         "two padding characters, or an illegal character among the padding characters.");
}

[[noreturn]] void RaiseNotConvertible(Object* value, const char* target)
{
    const std::string message = std::string("Invalid cast from '") + GetClassFullName(value->GetClass()) + "' to '" +
                                target + "'.";
    RaiseInvalidCastException(message.c_str());
}

// Rounds ties to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. std::nearbyint follows the
// current rounding mode of the thread, so the mode is set for this one call and then put back for
// other floating point code.
double RoundHalfEven(double value)
{
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return rounded;
}

// A boxed primitive, enum or text as a double or an integer, by the kind of the value.
enum class Shape
{
    Integer,
    Real,
    Text,
};

// Sorts a boxed value and fills the outputs that suit its shape: an integer sets both integer and
// real, a real sets only real, and text sets neither, leaving the parsing to the caller. The value
// must not be null, as its class is read at once. Target is used only in the error message.
Shape Read(Object* value, const char* target, int64_t& integer, double& real)
{
    Class* klass = value->GetClass();
    if (klass->traits & kClassString)
        return Shape::Text;
    // The payload of a boxed value starts right after the object header.
    const void* data = reinterpret_cast<const char*>(value) + kObjectHeaderSize;
    // Enums count as integers, and so do the primitives left after float, double and void are
    // ruled out, such as Boolean and the character type.
    if (klass->IsEnum() || ((klass->traits & kClassPrimitive) && klass->kind != TypeKind::R4 &&
                            klass->kind != TypeKind::R8 && klass->kind != TypeKind::Void))
    {
        integer = ReadIntegerValue(klass, data);
        // An unsigned 64-bit value arrives as its bit pattern in an int64_t. Converted directly,
        // 2^64 - 1 would become -1.0, so it is turned back to unsigned first. The integer output
        // keeps the raw pattern, and callers must check the kind before comparing it.
        if (klass->kind == TypeKind::U8)
            real = double(uint64_t(integer));
        else
            real = double(integer);
        return Shape::Integer;
    }
    if (klass->kind == TypeKind::R4)
    {
        real = *static_cast<const float*>(data);
        return Shape::Real;
    }
    if (klass->kind == TypeKind::R8)
    {
        real = *static_cast<const double*>(data);
        return Shape::Real;
    }
    RaiseNotConvertible(value, target);
}

// Shared path of the conversions to integer types. T selects both the limits and the parser, and
// overflow is the message raised when a number does not fit.
template <class T>
T ToWhole(Object* value, const char* target, const char* overflow)
{
    if (!value)
        return T();
    int64_t integer = 0;
    double real = 0;
    switch (Read(value, target, integer, real))
    {
    case Shape::Text: return ParseNumber<T>(reinterpret_cast<String*>(value));
    case Shape::Real:
    {
        // Rounding comes before the range check, so for a byte 255.4 is accepted as 255, while
        // 255.5 becomes 256 and overflows.
        const double rounded = RoundHalfEven(real);
        // The condition is written as a negated "in range" test because comparisons with NaN are
        // false. NaN therefore raises the overflow too instead of reaching the cast.
        if (!(rounded >= double(std::numeric_limits<T>::min()) && rounded <= double(std::numeric_limits<T>::max())))
            RaiseOverflowException(overflow);
        return T(rounded);
    }
    default:
    {
        // Signed and unsigned sources need different comparisons. An unsigned 2^63 is negative
        // when seen as int64_t, so it is compared as uint64_t, and for Int64 it overflows. For a
        // signed source the "integer > 0" guard keeps a value such as -5 from turning into a huge
        // unsigned number and failing the upper limit.
        const bool unsignedSource = value->GetClass()->kind == TypeKind::U8;
        if ((unsignedSource && uint64_t(integer) > uint64_t(std::numeric_limits<T>::max())) ||
            (!unsignedSource && (integer < int64_t(std::numeric_limits<T>::min()) ||
                                 (integer > 0 && uint64_t(integer) > uint64_t(std::numeric_limits<T>::max())))))
            RaiseOverflowException(overflow);
        return T(integer);
    }
    }
}

template <class T>
T ToReal(Object* value, const char* target)
{
    if (!value)
        return T();
    int64_t integer = 0;
    double real = 0;
    if (Read(value, target, integer, real) == Shape::Text)
        return ParseNumber<T>(reinterpret_cast<String*>(value));
    return T(real);
}

// Copies the value's memory as it lies, so the little-endian order promised by IsLittleEndian
// comes from the byte order of the host.
ArrayOf<uint8_t>* BytesOf(const void* data, size_t size)
{
    auto* bytes = ArrayOf<uint8_t>::New(int32_t(size));
    std::memcpy(bytes->Data(), data, size);
    return bytes;
}

// Checks that size bytes can be read from startIndex and returns a pointer to the first. The
// pointer leads into the array itself, so it is of use only while the array lives.
const uint8_t* At(ArrayOf<uint8_t>* bytes, int32_t startIndex, int32_t size)
{
    if (!bytes)
        RaiseArgumentNullException("value");
    // As unsigned, a negative index becomes larger than any length, so one comparison rejects both
    // ends. An empty array has no valid index and fails here.
    if (uint32_t(startIndex) >= uint32_t(bytes->get_Length()))
        RaiseArgumentOutOfRangeException("startIndex", "Index was out of range. Must be non-negative and less than "
                                                       "the size of the collection.");
    // Subtracting from the length avoids the overflow that startIndex + size could cause. With 6
    // bytes, index 3 and size 4, 3 > 2 raises; if the array is shorter than size, the right side
    // is negative and raises as well.
    if (startIndex > bytes->get_Length() - size)
        RaiseArgumentException("Destination array is not long enough to copy all the items in the collection. Check "
                               "array index and length.");
    return bytes->Data() + startIndex;
}

template <class T>
T ReadBytes(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    T value;
    // Copying with memcpy allows an index that is not aligned for T. At runs first, as an
    // argument, so nothing is copied from a bad range.
    std::memcpy(&value, At(bytes, startIndex, int32_t(sizeof(T))), sizeof(T));
    return value;
}
}

String* Convert::ToBase64String(ArrayOf<uint8_t>* bytes)
{
    if (!bytes)
        RaiseArgumentNullException("inArray");
    return ToBase64String(bytes, 0, bytes->get_Length());
}

String* Convert::ToBase64String(ArrayOf<uint8_t>* bytes, int32_t offset, int32_t length)
{
    if (!bytes)
        RaiseArgumentNullException("inArray");
    // Both numbers are known to be non-negative when the subtraction is reached, so it can't
    // overflow. An offset equal to the array's length passes when the length is 0 and yields empty
    // text.
    if (offset < 0 || length < 0 || offset > bytes->get_Length() - length)
        RaiseArgumentOutOfRangeException("offset", "Index was out of range.");
    const uint8_t* data = bytes->Data() + offset;
    std::u16string text;
    text.reserve(size_t((length + 2) / 3 * 4));
    for (int32_t i = 0; i < length; i += 3)
    {
        // Three bytes form a 24-bit group that is cut into four 6-bit letters; missing bytes count
        // as zero. The two bytes 4D 61 give 0x4D6100, whose parts 19, 22 and 4 are "TWE", and the
        // absent third byte adds "=".
        const uint32_t group = uint32_t(data[i]) << 16 | (i + 1 < length ? uint32_t(data[i + 1]) << 8 : 0) |
                               (i + 2 < length ? uint32_t(data[i + 2]) : 0);
        text += char16_t(kAlphabet[group >> 18 & 63]);
        text += char16_t(kAlphabet[group >> 12 & 63]);
        text += i + 1 < length ? char16_t(kAlphabet[group >> 6 & 63]) : u'=';
        text += i + 2 < length ? char16_t(kAlphabet[group & 63]) : u'=';
    }
    return String::NewUtf16(text);
}

// Works in two passes: the first drops white space, counts padding and collects the letters, the
// second turns them into bytes. Only letters that passed Sextet are kept, so the second pass has
// no -1 to handle.
ArrayOf<uint8_t>* Convert::FromBase64String(String* text)
{
    if (!text)
        RaiseArgumentNullException("s");
    std::u16string letters;
    int32_t padding = 0;
    for (char16_t c : text->View())
    {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c == u'=')
        {
            ++padding;
            continue;
        }
        // Once a "=" was seen only more padding or white space may follow, so "TQ==TQ==" is
        // rejected.
        if (padding > 0 || Sextet(c) < 0)
            RaiseBadBase64();
        letters += c;
    }
    // Letters and padding together must fill whole groups of four. "TWE=" counts 3 + 1 and passes,
    // while "TWE" without its padding raises.
    if (padding > 2 || (letters.size() + size_t(padding)) % 4 != 0 || (padding > 0 && letters.size() % 4 == 1))
        RaiseBadBase64();
    if (letters.size() % 4 == 1)
        RaiseBadBase64();
    std::string bytes;
    uint32_t group = 0;
    int32_t bits = 0;
    for (char16_t c : letters)
    {
        // Bits holds how many low bits of group are not yet written, and a byte goes out as soon
        // as there are eight. For "TWE=", two letters give 12 bits, so 4D is written and 4 remain;
        // the third makes 10, so 61 is written. The last 2 bits are dropped. Older bits shifted
        // out of the top of group have been written already.
        group = group << 6 | uint32_t(Sextet(c));
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes += char(group >> bits & 0xFF);
        }
    }
    return BytesOf(bytes.data(), bytes.size());
}

int32_t Convert::ToInt32(Object* value)
{
    return ToWhole<int32_t>(value, "System.Int32", "Value was either too large or too small for an Int32.");
}

// Boxing the number sends it through the Object overload, so it is rounded and range-checked by
// the same code.
int32_t Convert::ToInt32(double value)
{
    return ToInt32(Box(value));
}

int32_t Convert::ToInt32(String* value)
{
    return value ? ParseNumber<int32_t>(value) : 0;
}

int64_t Convert::ToInt64(Object* value)
{
    return ToWhole<int64_t>(value, "System.Int64", "Value was either too large or too small for an Int64.");
}

int64_t Convert::ToInt64(double value)
{
    return ToInt64(Box(value));
}

uint8_t Convert::ToByte(Object* value)
{
    return ToWhole<uint8_t>(value, "System.Byte", "Value was either too large or too small for an unsigned byte.");
}

float Convert::ToSingle(Object* value)
{
    return ToReal<float>(value, "System.Single");
}

double Convert::ToDouble(Object* value)
{
    return ToReal<double>(value, "System.Double");
}

bool Convert::ToBoolean(Object* value)
{
    if (!value)
        return false;
    int64_t integer = 0;
    double real = 0;
    // A boxed Boolean is returned directly, before the general path sorts it as an integer.
    if (value->GetClass()->kind == TypeKind::Boolean)
        return *reinterpret_cast<bool*>(reinterpret_cast<char*>(value) + kObjectHeaderSize);
    switch (Read(value, "System.Boolean", integer, real))
    {
    case Shape::Text: return ParseNumber<bool>(reinterpret_cast<String*>(value));
    // NaN differs from 0 and so converts to true.
    case Shape::Real: return real != 0;
    default: return integer != 0;
    }
}

// A null returned by the object's own ToString becomes the empty text too, so the caller does not
// get null from here.
String* Convert::ToString(Object* value)
{
    if (!value)
        return String::GetEmpty();
    String* text = value->ToString();
    return text ? text : String::GetEmpty();
}

// Base 10 goes to the ordinary number parser. The other bases read the digits as an unsigned
// 32-bit pattern, so "FFFFFFFF" in base 16 is -1. The base is checked before the null test, so a
// bad base raises even for null text.
int32_t Convert::ToInt32(String* value, int32_t fromBase)
{
    if (fromBase != 2 && fromBase != 8 && fromBase != 10 && fromBase != 16)
        RaiseArgumentException("Invalid Base.");
    if (!value)
        return 0;
    if (fromBase == 10)
        return ParseNumber<int32_t>(value);
    std::u16string_view text = value->View();
    // The prefix is removed only when something follows it. A bare "0x" keeps its "x", which is
    // not a digit, and raises the format error.
    if (fromBase == 16 && text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.remove_prefix(2);
    if (text.empty())
        RaiseFormatException("Could not find any recognizable digits.");
    uint64_t result = 0;
    for (char16_t c : text)
    {
        const int32_t digit = HexDigitValue(c);
        if (digit < 0 || digit >= fromBase)
            RaiseFormatException("Could not find any recognizable digits.");
        result = result * uint64_t(fromBase) + uint64_t(digit);
        // Testing after each digit keeps result within 32 bits before the next step, so
        // multiplying by 16 and adding 15 can't overflow the 64-bit variable however long the text
        // is.
        if (result > UINT32_MAX)
            RaiseOverflowException("Value was either too large or too small for an Int32.");
    }
    return int32_t(uint32_t(result));
}

String* Convert::ToString(int64_t value, int32_t toBase)
{
    if (toBase != 2 && toBase != 8 && toBase != 10 && toBase != 16)
        RaiseArgumentException("Invalid Base.");
    if (toBase == 10)
        return String::New(std::to_string(value));
    // In the bases other than 10 a negative number is shown as its 64-bit two's complement without
    // a sign: -1 in base 16 gives sixteen "f" digits.
    uint64_t bits = uint64_t(value);
    std::string digits;
    // Digits come out lowest first and are put in front of the earlier ones. The test stands at
    // the end so that 0 still produces "0".
    do
    {
        digits.insert(digits.begin(), "0123456789abcdef"[bits % uint64_t(toBase)]);
        bits /= uint64_t(toBase);
    } while (bits);
    return String::New(digits);
}

ArrayOf<uint8_t>* BitConverter::GetBytes(bool value)
{
    const uint8_t byte = value ? 1 : 0;
    return BytesOf(&byte, 1);
}

ArrayOf<uint8_t>* BitConverter::GetBytes(int16_t value)
{
    return BytesOf(&value, sizeof value);
}

ArrayOf<uint8_t>* BitConverter::GetBytes(int32_t value)
{
    return BytesOf(&value, sizeof value);
}

ArrayOf<uint8_t>* BitConverter::GetBytes(int64_t value)
{
    return BytesOf(&value, sizeof value);
}

ArrayOf<uint8_t>* BitConverter::GetBytes(float value)
{
    return BytesOf(&value, sizeof value);
}

ArrayOf<uint8_t>* BitConverter::GetBytes(double value)
{
    return BytesOf(&value, sizeof value);
}

int16_t BitConverter::ToInt16(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    return ReadBytes<int16_t>(bytes, startIndex);
}

int32_t BitConverter::ToInt32(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    return ReadBytes<int32_t>(bytes, startIndex);
}

int64_t BitConverter::ToInt64(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    return ReadBytes<int64_t>(bytes, startIndex);
}

float BitConverter::ToSingle(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    return ReadBytes<float>(bytes, startIndex);
}

double BitConverter::ToDouble(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    return ReadBytes<double>(bytes, startIndex);
}

// Reads the byte as a number and accepts any value but 0 as true. Copying it into a bool, as
// ReadBytes would, is not valid for bytes other than 0 and 1.
bool BitConverter::ToBoolean(ArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    return *At(bytes, startIndex, 1) != 0;
}

String* BitConverter::ToString(ArrayOf<uint8_t>* bytes)
{
    if (!bytes)
        RaiseArgumentNullException("value");
    return ToString(bytes, 0, bytes->get_Length());
}

// An empty range gives empty text, also when startIndex equals the array's length.
String* BitConverter::ToString(ArrayOf<uint8_t>* bytes, int32_t startIndex, int32_t length)
{
    if (!bytes)
        RaiseArgumentNullException("value");
    if (startIndex < 0 || length < 0 || startIndex > bytes->get_Length() - length)
        RaiseArgumentOutOfRangeException("startIndex", "Index was out of range.");
    std::u16string text;
    for (int32_t i = 0; i < length; ++i)
    {
        // The separator goes before each pair but the first, so none trails: the bytes 1 and 171
        // give "01-AB".
        if (i)
            text += u'-';
        const uint8_t byte = bytes->Data()[startIndex + i];
        text += char16_t("0123456789ABCDEF"[byte >> 4]);
        text += char16_t("0123456789ABCDEF"[byte & 15]);
    }
    return String::NewUtf16(text);
}

}

// Abstract together with sealed is how .NET metadata marks a static class: scripts can neither
// create nor derive from it.
SCRIPT_DEFINE_CLASS_FLAGS(System::Convert, System::Object, "System", "Convert", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::Convert;
    using System::Object;
    using System::String;
    builder.Method<static_cast<String* (*)(ArrayOf<uint8_t>*)>(&Convert::ToBase64String)>("ToBase64String");
    builder.Method<static_cast<String* (*)(ArrayOf<uint8_t>*, int32_t, int32_t)>(&Convert::ToBase64String)>(
        "ToBase64String");
    builder.Method<&Convert::FromBase64String>("FromBase64String");
    // The casts pick one C++ overload each; a bare &Convert::ToInt32 would be ambiguous. A new
    // overload in the header needs its own line here to be registered.
    builder.Method<static_cast<int32_t (*)(Object*)>(&Convert::ToInt32)>("ToInt32");
    builder.Method<static_cast<int32_t (*)(double)>(&Convert::ToInt32)>("ToInt32");
    builder.Method<static_cast<int32_t (*)(String*)>(&Convert::ToInt32)>("ToInt32");
    builder.Method<static_cast<int32_t (*)(String*, int32_t)>(&Convert::ToInt32)>("ToInt32");
    builder.Method<static_cast<int64_t (*)(Object*)>(&Convert::ToInt64)>("ToInt64");
    builder.Method<static_cast<int64_t (*)(double)>(&Convert::ToInt64)>("ToInt64");
    builder.Method<&Convert::ToByte>("ToByte");
    builder.Method<&Convert::ToSingle>("ToSingle");
    builder.Method<&Convert::ToDouble>("ToDouble");
    builder.Method<&Convert::ToBoolean>("ToBoolean");
    builder.Method<static_cast<String* (*)(Object*)>(&Convert::ToString)>("ToString");
    builder.Method<static_cast<String* (*)(int64_t, int32_t)>(&Convert::ToString)>("ToString");
}

SCRIPT_DEFINE_CLASS_FLAGS(System::BitConverter, System::Object, "System", "BitConverter",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::BitConverter;
    using System::String;
    using Bytes = ArrayOf<uint8_t>*;
    // Registered as a constant, so it has to stay in step with the byte order that GetBytes
    // produces.
    builder.Constant("IsLittleEndian", BitConverter::IsLittleEndian);
    builder.Method<static_cast<Bytes (*)(bool)>(&BitConverter::GetBytes)>("GetBytes");
    builder.Method<static_cast<Bytes (*)(int16_t)>(&BitConverter::GetBytes)>("GetBytes");
    builder.Method<static_cast<Bytes (*)(int32_t)>(&BitConverter::GetBytes)>("GetBytes");
    builder.Method<static_cast<Bytes (*)(int64_t)>(&BitConverter::GetBytes)>("GetBytes");
    builder.Method<static_cast<Bytes (*)(float)>(&BitConverter::GetBytes)>("GetBytes");
    builder.Method<static_cast<Bytes (*)(double)>(&BitConverter::GetBytes)>("GetBytes");
    builder.Method<&BitConverter::ToInt16>("ToInt16");
    builder.Method<&BitConverter::ToInt32>("ToInt32");
    builder.Method<&BitConverter::ToInt64>("ToInt64");
    builder.Method<&BitConverter::ToSingle>("ToSingle");
    builder.Method<&BitConverter::ToDouble>("ToDouble");
    builder.Method<&BitConverter::ToBoolean>("ToBoolean");
    builder.Method<static_cast<String* (*)(Bytes)>(&BitConverter::ToString)>("ToString");
    builder.Method<static_cast<String* (*)(Bytes, int32_t, int32_t)>(&BitConverter::ToString)>("ToString");
}
