/*
 * Builds the script classes of the primitive value types, with one set of templates that parse,
 * format, compare and hash for all of them. DefinePrimitive registers the functions that suit each
 * C++ type, choosing at compile time. Text comes in through ParseText and goes out through
 * AppendValue, for script methods as well as for the C++ entry points ParseNumber, TryParseNumber
 * and NumberToString. GetPrimitiveClass leads from a TypeKind to the class, which is declared on
 * the first request. Format providers are accepted but have no effect on the result.
 */
#include "Platform/ScriptRuntime/Corlib/Primitives.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
#include "Platform/ScriptRuntime/Corlib/Globalization.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

// The primitive value types of the core library.

using namespace ScriptRuntime;

namespace
{

// The message ParseOrThrow raises with an overflow, picked by type. A further number type needs a
// specialisation of its own here.
template <class T>
constexpr const char* kOverflowMessage = "";
template <>
constexpr const char* kOverflowMessage<int8_t> = "Value was either too large or too small for a signed byte.";
template <>
constexpr const char* kOverflowMessage<uint8_t> = "Value was either too large or too small for an unsigned byte.";
template <>
constexpr const char* kOverflowMessage<int16_t> = "Value was either too large or too small for an Int16.";
template <>
constexpr const char* kOverflowMessage<uint16_t> = "Value was either too large or too small for a UInt16.";
template <>
constexpr const char* kOverflowMessage<int32_t> = "Value was either too large or too small for an Int32.";
template <>
constexpr const char* kOverflowMessage<uint32_t> = "Value was either too large or too small for a UInt32.";
template <>
constexpr const char* kOverflowMessage<int64_t> = "Value was either too large or too small for an Int64.";
template <>
constexpr const char* kOverflowMessage<uint64_t> = "Value was either too large or too small for a UInt64.";
template <>
constexpr const char* kOverflowMessage<float> = "Value was either too large or too small for a Single.";
template <>
constexpr const char* kOverflowMessage<double> = "Value was either too large or too small for a Double.";

// Still true for char16_t, which C++ counts as arithmetic; DefinePrimitive has to exclude it
// separately.
template <class T>
constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
int32_t DefaultStyles()
{
    // For floating types 0xA7 | 0x40 = 0xE7, so "1,234.5" parses by default; integers get 0x7,
    // which admits neither the comma nor the point.
    return std::is_floating_point_v<T> ? kStyleFloat | kAllowThousands : kStyleInteger;
}

template <class T>
ParseStatus ParseText(std::u16string_view text, int32_t styles, T& result)
{
    if constexpr (std::is_same_v<T, double>)
        return ParseDouble(text, styles, result);
    else if constexpr (std::is_same_v<T, float>)
        return ParseSingle(text, styles, result);
    else
    {
        // ParseInteger checks the range against sizeof(T), so the cast back to T loses nothing:
        // "300" for uint8_t is an Overflow at one byte, not 44. The largest uint64_t passes
        // through as -1 and the cast restores it. On failure the result is zero.
        int64_t value = 0;
        const ParseStatus status = ParseInteger(text, styles, std::is_signed_v<T>, int32_t(sizeof(T)), value);
        result = status == ParseStatus::Ok ? T(value) : T();
        return status;
    }
}

template <class T>
T ParseOrThrow(System::String* text, int32_t styles)
{
    // Null is reported before the styles are looked at, so a null text with bad styles raises the
    // null exception.
    if (!text)
        RaiseArgumentNullException("s");
    // Hexadecimal styles are open to integer types only.
    CheckNumberStyles(styles, !std::is_floating_point_v<T>);
    T result{};
    switch (ParseText(text->View(), styles, result))
    {
    case ParseStatus::Ok: return result;
    // The cases have no break: the Raise calls must not return, or an overflow would run on into
    // the format error.
    case ParseStatus::Overflow: RaiseOverflowException(kOverflowMessage<T>);
    default: RaiseFormatException("Input string was not in a correct format.");
    }
}

template <class T>
void AppendValue(std::u16string& out, T value, std::u16string_view format)
{
    // The order of the tests matters. bool and char16_t are unsigned types to C++ and would print
    // as numbers in the last branch, and void* has to be caught before it too, since it does not
    // convert to uint64_t by that cast. bool and char16_t ignore the format. Integers are widened
    // to 64 bits, so their own size goes along: an int8_t of -1 arrives as a 64-bit -1 with size
    // 1.
    if constexpr (std::is_same_v<T, bool>)
        out += value ? u"True" : u"False";
    else if constexpr (std::is_same_v<T, char16_t>)
        out += value;
    else if constexpr (std::is_same_v<T, float>)
        FormatSingle(out, value, format);
    else if constexpr (std::is_same_v<T, double>)
        FormatDouble(out, value, format);
    else if constexpr (std::is_signed_v<T>)
        FormatInteger(out, int64_t(value), int32_t(sizeof(T)), format);
    else if constexpr (std::is_same_v<T, void*>)
        FormatInteger(out, int64_t(reinterpret_cast<intptr_t>(value)), 8, format);
    else
        FormatUnsigned(out, uint64_t(value), int32_t(sizeof(T)), format);
}

template <class T>
System::String* Text(T value, std::u16string_view format)
{
    std::u16string out;
    AppendValue(out, value, format);
    return System::String::NewUtf16(out);
}

template <class T>
System::String* PrimitiveToString(T* value)
{
    return Text(*value, {});
}

template <class T>
System::String* PrimitiveToStringFormat(T* value, System::String* format)
{
    // A null format counts as an empty one, the same as the plain ToString passes.
    return Text(*value, format ? format->View() : std::u16string_view());
}

template <class T>
System::String* PrimitiveToStringProvider(T* value, System::IFormatProvider*)
{
    return Text(*value, {});
}

template <class T>
System::String* PrimitiveToStringFormatProvider(T* value, System::String* format, System::IFormatProvider*)
{
    return PrimitiveToStringFormat(value, format);
}

template <class T>
bool PrimitiveEquals(T* value, System::Object* other)
{
    // Equality asks for exactly the same class: a boxed Int32 of 5 does not equal a boxed Int64 of
    // 5. The address is tested first, so other is read only once unboxing has given one.
    void* address = UnboxAddress(other, ClassOf<T>());
    if (!address || other->GetClass() != ClassOf<T>())
        return false;
    // Comparing bytes would tell 0.0 from -0.0, so floating types go through FloatEquals; for the
    // remaining types the bytes are the value.
    if constexpr (std::is_floating_point_v<T>)
        return FloatEquals(*value, *static_cast<T*>(address));
    else
        return std::memcmp(value, address, sizeof(T)) == 0;
}

template <class T>
int32_t PrimitiveGetHashCode(T* value)
{
    // Has to stay in step with PrimitiveEquals: values that are equal there must hash alike, or
    // hashed collections lose them.
    return ElementHash(*value);
}

template <class T>
int32_t PrimitiveCompareTo(T* value, System::Object* other)
{
    // Null sorts before every value.
    if (!other)
        return 1;
    // Nothing is converted for a comparison: an Int32 against a boxed Int64 raises
    // System.ArgumentException with "Object must be of type Int32."
    if (other->GetClass() != ClassOf<T>())
    {
        const std::string message = std::string("Object must be of type ") + ClassOf<T>()->name + ".";
        RaiseArgumentException(message.c_str());
    }
    // With the class known to match exactly, the value is read straight from behind the object
    // header.
    return DefaultCompare(*value, *reinterpret_cast<T*>(reinterpret_cast<char*>(other) + kObjectHeaderSize));
}

template <class T>
int32_t PrimitiveCompareToValue(T* value, T other)
{
    return DefaultCompare(*value, other);
}

template <class T>
T Parse(System::String* text)
{
    return ParseOrThrow<T>(text, DefaultStyles<T>());
}

template <class T>
T ParseStyles(System::String* text, System::Globalization::NumberStyles styles)
{
    return ParseOrThrow<T>(text, int32_t(styles));
}

template <class T>
T ParseProvider(System::String* text, System::IFormatProvider*)
{
    return ParseOrThrow<T>(text, DefaultStyles<T>());
}

template <class T>
T ParseStylesProvider(System::String* text, System::Globalization::NumberStyles styles, System::IFormatProvider*)
{
    return ParseOrThrow<T>(text, int32_t(styles));
}

template <class T>
bool TryParse(System::String* text, T& result)
{
    // Cleared first, because a null text ends the next line before ParseText can write a result.
    // Malformed and overflowing text both come back as false, with no way to tell them apart.
    result = T();
    return text && ParseText(text->View(), DefaultStyles<T>(), result) == ParseStatus::Ok;
}

template <class T>
bool TryParseStylesProvider(System::String* text, System::Globalization::NumberStyles styles,
                            System::IFormatProvider*, T& result)
{
    // Bad styles raise an exception even from this Try method, and do so before the text is tested
    // for null. Only bad text is answered with false.
    CheckNumberStyles(int32_t(styles), !std::is_floating_point_v<T>);
    result = T();
    return text && ParseText(text->View(), int32_t(styles), result) == ParseStatus::Ok;
}

template <class T>
bool IsNaN(T value)
{
    return std::isnan(value);
}
template <class T>
bool IsInfinity(T value)
{
    return std::isinf(value);
}
template <class T>
bool IsPositiveInfinity(T value)
{
    return std::isinf(value) && value > 0;
}
template <class T>
bool IsNegativeInfinity(T value)
{
    return std::isinf(value) && value < 0;
}

bool BooleanParse(System::String* text)
{
    // The argument is named "value" here, where the number types name it "s".
    if (!text)
        RaiseArgumentNullException("value");
    bool result = false;
    if (!ParseBoolean(text->View(), result))
        RaiseFormatException("String was not recognized as a valid Boolean.");
    return result;
}

bool BooleanTryParse(System::String* text, bool& result)
{
    result = false;
    return text && ParseBoolean(text->View(), result);
}

// The storage behind Boolean.TrueString and Boolean.FalseString. Both stay null until
// DefinePrimitive has run for bool.
System::String* s_TrueString = nullptr;
System::String* s_FalseString = nullptr;

bool CharIsLetterOrDigit(char16_t c)
{
    return IsLetter(c) || IsDigit(c);
}

System::String* CharToString(char16_t c)
{
    return System::String::NewUtf16(&c, 1);
}

// Runs for each type declared with ORRIN_DEFINE_PRIMITIVE. The branches have to be `if constexpr`:
// a discarded one is not instantiated, so functions with no meaning for T, such as Parse<void*>,
// need not compile.
template <class T>
void DefinePrimitive(ClassBuilder<T>& builder)
{
    builder.template Implements<System::IComparable>();
    builder.template OverrideFunction<&PrimitiveToString<T>>("ToString");
    builder.template OverrideFunction<&PrimitiveEquals<T>>("Equals");
    builder.template OverrideFunction<&PrimitiveGetHashCode<T>>("GetHashCode");
    builder.template InstanceFunction<&PrimitiveCompareTo<T>>("CompareTo");
    // IntPtr gets the CompareTo that takes an object, but not the typed one.
    if constexpr (!std::is_same_v<T, void*>)
        builder.template InstanceFunction<&PrimitiveCompareToValue<T>>("CompareTo");
    // bool and void* already fail kIsNumber; char16_t passes it and is taken out here, so Char has
    // no formats and no Parse.
    if constexpr (kIsNumber<T> && !std::is_same_v<T, char16_t>)
    {
        builder.template InstanceFunction<&PrimitiveToStringFormat<T>>("ToString");
        builder.template InstanceFunction<&PrimitiveToStringProvider<T>>("ToString");
        builder.template InstanceFunction<&PrimitiveToStringFormatProvider<T>>("ToString");
        builder.template Method<&Parse<T>>("Parse");
        builder.template Method<&ParseStyles<T>>("Parse");
        builder.template Method<&ParseProvider<T>>("Parse");
        builder.template Method<&ParseStylesProvider<T>>("Parse");
        builder.template Method<&TryParse<T>>("TryParse");
        builder.template Method<&TryParseStylesProvider<T>>("TryParse");
        builder.template Constant<T>("MaxValue", std::numeric_limits<T>::max());
        // lowest(), not min(): for floating types min() is the smallest positive normal value,
        // about 1.18e-38 for float, while MinValue is about -3.4e38.
        builder.template Constant<T>("MinValue", std::numeric_limits<T>::lowest());
    }
    if constexpr (std::is_floating_point_v<T>)
    {
        // Epsilon is the smallest positive value, about 4.9e-324 for double, not the C++
        // epsilon(), which is the gap between 1 and the next value.
        builder.template Constant<T>("Epsilon", std::numeric_limits<T>::denorm_min());
        builder.template Constant<T>("NaN", std::numeric_limits<T>::quiet_NaN());
        builder.template Constant<T>("PositiveInfinity", std::numeric_limits<T>::infinity());
        builder.template Constant<T>("NegativeInfinity", -std::numeric_limits<T>::infinity());
        builder.template Method<&IsNaN<T>>("IsNaN");
        builder.template Method<&IsInfinity<T>>("IsInfinity");
        builder.template Method<&IsPositiveInfinity<T>>("IsPositiveInfinity");
        builder.template Method<&IsNegativeInfinity<T>>("IsNegativeInfinity");
    }
    if constexpr (std::is_same_v<T, bool>)
    {
        // The strings are made before the fields are registered, so the fields are filled by the
        // time they can be found. They are set as a pair, so testing one is enough.
        if (!s_TrueString)
        {
            s_TrueString = System::String::New("True");
            s_FalseString = System::String::New("False");
        }
        builder.template StaticField<&s_TrueString>("TrueString", kFieldPublic | kFieldInitOnly);
        builder.template StaticField<&s_FalseString>("FalseString", kFieldPublic | kFieldInitOnly);
        builder.template Method<&BooleanParse>("Parse");
        builder.template Method<&BooleanTryParse>("TryParse");
    }
    if constexpr (std::is_same_v<T, char16_t>)
    {
        // Char takes no part in the number block above, so its limits are given here.
        builder.template Constant<char16_t>("MaxValue", u'\uFFFF');
        builder.template Constant<char16_t>("MinValue", u'\0');
        builder.template Method<&IsWhiteSpace>("IsWhiteSpace");
        builder.template Method<&IsDigit>("IsDigit");
        builder.template Method<&IsLetter>("IsLetter");
        builder.template Method<&CharIsLetterOrDigit>("IsLetterOrDigit");
        builder.template Method<&IsUpper>("IsUpper");
        builder.template Method<&IsLower>("IsLower");
        builder.template Method<&IsPunctuation>("IsPunctuation");
        builder.template Method<&IsControl>("IsControl");
        builder.template Method<&IsSurrogate>("IsSurrogate");
        // ToUpper and ToLower share their functions with the Invariant names, so case conversion
        // does not depend on a culture.
        builder.template Method<&ToUpperInvariant>("ToUpper");
        builder.template Method<&ToLowerInvariant>("ToLower");
        builder.template Method<&ToUpperInvariant>("ToUpperInvariant");
        builder.template Method<&ToLowerInvariant>("ToLowerInvariant");
        // A static ToString taking the character, beside the override registered for a boxed Char.
        builder.template Method<&CharToString>("ToString");
    }
}

}

namespace ScriptRuntime
{

template <class T>
T ParseNumber(System::String* text)
{
    // bool has no number styles and is read as a word: "1" raises a format exception, "true" is
    // accepted.
    if constexpr (std::is_same_v<T, bool>)
        return BooleanParse(text);
    else
        return ParseOrThrow<T>(text, DefaultStyles<T>());
}

// Styles come from the caller and are checked in ParseOrThrow; a bad combination raises
// System.ArgumentException.
template <class T>
T ParseNumber(System::String* text, int32_t numberStyles)
{
    return ParseOrThrow<T>(text, numberStyles);
}

template <class T>
bool TryParseNumber(System::String* text, T& result)
{
    if constexpr (std::is_same_v<T, bool>)
        return BooleanTryParse(text, result);
    else
        return TryParse(text, result);
}

template <class T>
System::String* NumberToString(T value, System::String* format)
{
    // For bool and char16_t the format is accepted but changes nothing, as AppendValue does not
    // pass it on.
    return Text(value, format ? format->View() : std::u16string_view());
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated here. A new number type needs a line below.
#define ORRIN_INSTANTIATE_NUMBER(T)                                                                              \
    template T ParseNumber<T>(System::String*);                                                                 \
    template T ParseNumber<T>(System::String*, int32_t);                                                        \
    template bool TryParseNumber<T>(System::String*, T&);                                                       \
    template System::String* NumberToString<T>(T, System::String*);

ORRIN_INSTANTIATE_NUMBER(int8_t)
ORRIN_INSTANTIATE_NUMBER(uint8_t)
ORRIN_INSTANTIATE_NUMBER(int16_t)
ORRIN_INSTANTIATE_NUMBER(uint16_t)
ORRIN_INSTANTIATE_NUMBER(int32_t)
ORRIN_INSTANTIATE_NUMBER(uint32_t)
ORRIN_INSTANTIATE_NUMBER(int64_t)
ORRIN_INSTANTIATE_NUMBER(uint64_t)
ORRIN_INSTANTIATE_NUMBER(float)
ORRIN_INSTANTIATE_NUMBER(double)
template bool ParseNumber<bool>(System::String*);
// bool gets no overload with styles, unlike the numbers.
template bool TryParseNumber<bool>(System::String*, bool&);
template System::String* NumberToString<bool>(bool, System::String*);
// char16_t can be turned into text but has no parse functions.
template System::String* NumberToString<char16_t>(char16_t, System::String*);
#undef ORRIN_INSTANTIATE_NUMBER

}

// Makes an accessor that declares the class on its first call, and the Define that fills it.
// ORRIN_DEFINE_PRIMITIVE(int8_t, SByte, I1) gives SByteClass(), the script name System.SByte and
// TypeKind::I1.
#define ORRIN_DEFINE_PRIMITIVE(CppType, Name, Kind)                                                             \
    static Class* Name##Class()                                                                                 \
    {                                                                                                           \
        static Class* const s_Class =                                                                           \
            DeclareValueClass<CppType>("System", #Name, &GetCorlibImage, TypeKind::Kind, kClassPrimitive);      \
        return s_Class;                                                                                         \
    }                                                                                                           \
    template <>                                                                                                 \
    void ScriptRuntime::ClassDefinition<CppType>::Define(ScriptRuntime::ClassBuilder<CppType>& builder)         \
    {                                                                                                           \
        DefinePrimitive(builder);                                                                               \
    }

// Each accessor made here is static to this file and reached through GetPrimitiveClass, so a new
// line also needs a case in that switch.
ORRIN_DEFINE_PRIMITIVE(bool, Boolean, Boolean)
ORRIN_DEFINE_PRIMITIVE(char16_t, Char, Char)
ORRIN_DEFINE_PRIMITIVE(int8_t, SByte, I1)
ORRIN_DEFINE_PRIMITIVE(uint8_t, Byte, U1)
ORRIN_DEFINE_PRIMITIVE(int16_t, Int16, I2)
ORRIN_DEFINE_PRIMITIVE(uint16_t, UInt16, U2)
ORRIN_DEFINE_PRIMITIVE(int32_t, Int32, I4)
ORRIN_DEFINE_PRIMITIVE(uint32_t, UInt32, U4)
ORRIN_DEFINE_PRIMITIVE(int64_t, Int64, I8)
ORRIN_DEFINE_PRIMITIVE(uint64_t, UInt64, U8)
ORRIN_DEFINE_PRIMITIVE(float, Single, R4)
ORRIN_DEFINE_PRIMITIVE(double, Double, R8)
ORRIN_DEFINE_PRIMITIVE(void*, IntPtr, I)

namespace
{
Class* VoidClass()
{
    // Declared by hand, because C++ void has no size and cannot go through DeclareValueClass as
    // the others do. The lambda runs once, on the first call. The value has size 0, so an instance
    // would be the object header alone.
    static Class* const s_Class = [] {
        ClassDeclaration declaration;
        declaration.nameSpace = "System";
        declaration.name = "Void";
        declaration.image = &GetCorlibImage;
        declaration.parent = GetValueTypeClass();
        declaration.flags = kTypePublic | kTypeSealed;
        declaration.traits = kClassValueType | kClassPrimitive;
        declaration.instanceSize = kObjectHeaderSize;
        declaration.valueSize = 0;
        declaration.elementSize = 0;
        declaration.kind = TypeKind::Void;
        return DeclareClass(declaration);
    }();
    return s_Class;
}
}

namespace ScriptRuntime
{

Class* GetPrimitiveClass(TypeKind kind)
{
    switch (kind)
    {
    case TypeKind::Void: return VoidClass();
    case TypeKind::Boolean: return BooleanClass();
    case TypeKind::Char: return CharClass();
    case TypeKind::I1: return SByteClass();
    case TypeKind::U1: return ByteClass();
    case TypeKind::I2: return Int16Class();
    case TypeKind::U2: return UInt16Class();
    case TypeKind::I4: return Int32Class();
    case TypeKind::U4: return UInt32Class();
    case TypeKind::I8: return Int64Class();
    case TypeKind::U8: return UInt64Class();
    case TypeKind::R4: return SingleClass();
    case TypeKind::R8: return DoubleClass();
    case TypeKind::I: return IntPtrClass();
    // Kinds that are not primitive, such as TypeKind::Object, give null, so a caller with an
    // arbitrary kind must test the result.
    default: return nullptr;
    }
}

}
