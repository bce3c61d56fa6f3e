/*
 * Gives script enums their text, parsing, comparison and reflection functions. ReadIntegerValue
 * widens a value of the underlying type to int64_t and the rest works on that form, with
 * IsUnsigned telling how to read it where order or formatting depends on it. Names come from
 * Literals, which builds a fresh sorted list on each call. Formatting runs through AppendEnumText
 * and parsing through ParseEnumValue, both also open to native callers. The static methods that
 * take a Type have it checked by RequireEnum first. Boxed values are read kObjectHeaderSize bytes
 * past the object's address.
 */
#include "Platform/ScriptRuntime/Corlib/Enum.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace ScriptRuntime;

namespace
{

// A named constant of an enum. The name points at the FieldInfo's own text and is not copied; the
// value is already widened, so a negative literal keeps its sign.
struct EnumLiteral
{
    const char* name;
    int64_t value;
};

// The enum's literals in ascending order of value, by the underlying type's unsigned order as the core library
// sorts them.
std::vector<EnumLiteral> Literals(Class* enumClass)
{
    enumClass->EnsureReady();
    std::vector<EnumLiteral> literals;
    for (FieldInfo* field : enumClass->fields)
        if ((field->flags & kFieldLiteral) && field->literalValue)
            literals.push_back({field->name, ReadIntegerValue(enumClass->elementClass, field->literalValue)});
    const int32_t bits = enumClass->valueSize * 8;
    // Cuts the sign extension back to the enum's own width, so negative values sort after positive
    // ones: in a one-byte enum -1 becomes 255 and follows 127. The 64-bit case stands apart
    // because shifting a 64-bit integer by 64 is undefined.
    auto key = [bits](int64_t value) {
        return bits >= 64 ? uint64_t(value) : uint64_t(value) & ((uint64_t(1) << bits) - 1);
    };
    // The sort must be stable: literals of equal value stay in field order, which decides the name
    // found for a value that several of them share.
    std::stable_sort(literals.begin(), literals.end(),
                     [&](const EnumLiteral& a, const EnumLiteral& b) { return key(a.value) < key(b.value); });
    return literals;
}

bool IsFlags(Class* enumClass)
{
    enumClass->EnsureReady();
    return HasAttribute(enumClass->attributes, System::FlagsAttribute::GetScriptClass());
}

void AppendAscii(std::u16string& out, const char* text)
{
    // The step through unsigned char prevents sign extension where char is signed: byte 0xE9
    // becomes 0x00E9, not 0xFFE9.
    for (; *text; ++text)
        out += char16_t(static_cast<unsigned char>(*text));
}

bool IsUnsigned(Class* enumClass)
{
    // The underlying type decides. Boolean and Char count as unsigned, and a kind not listed here
    // is treated as signed.
    switch (enumClass->elementClass->kind)
    {
    case TypeKind::U1:
    case TypeKind::U2:
    case TypeKind::U4:
    case TypeKind::U8:
    case TypeKind::Char:
    case TypeKind::Boolean: return true;
    default: return false;
    }
}

void AppendNumber(std::u16string& out, Class* enumClass, int64_t value, std::u16string_view format)
{
    // A U8 value above the signed maximum arrives as a negative int64_t; the cast to uint64_t
    // restores it before formatting.
    if (IsUnsigned(enumClass))
        FormatUnsigned(out, uint64_t(value), enumClass->valueSize, format);
    else
        FormatInteger(out, value, enumClass->valueSize, format);
}

// "A, B" when the value is exactly a combination of defined flags, else false.
bool AppendFlags(std::u16string& out, const std::vector<EnumLiteral>& literals, int64_t value)
{
    // Zero has no bits to match in the loop below, so only a literal that is itself zero can name
    // it.
    if (value == 0)
    {
        for (const EnumLiteral& literal : literals)
            if (literal.value == 0)
            {
                AppendAscii(out, literal.name);
                return true;
            }
        return false;
    }
    uint64_t remaining = uint64_t(value);
    std::vector<const char*> names;
    // Walks from the highest value down so that a combined literal is taken before its parts: with
    // A=1, B=2, AB=3 and C=4, the value 7 takes C, then AB, and nothing remains for A or B.
    for (auto it = literals.rbegin(); it != literals.rend() && remaining; ++it)
    {
        const uint64_t bits = uint64_t(it->value);
        if (bits != 0 && (remaining & bits) == bits)
        {
            remaining &= ~bits;
            names.push_back(it->name);
        }
    }
    // A bit that no literal covers makes the whole attempt fail: with A=1 and B=2, the value 5
    // leaves 4. Nothing has been appended to out by now, so the caller can still write the number
    // instead.
    if (remaining)
        return false;
    // The names were gathered from high to low; walking them backwards prints ascending order, so
    // the 7 above reads "AB, C".
    for (auto it = names.rbegin(); it != names.rend(); ++it)
    {
        if (it != names.rbegin())
            out += u", ";
        AppendAscii(out, *it);
    }
    return true;
}

bool SameName(std::u16string_view text, const char* name, bool ignoreCase)
{
    size_t i = 0;
    for (; i < text.size() && name[i]; ++i)
    {
        char16_t a = text[i];
        char16_t b = char16_t(static_cast<unsigned char>(name[i]));
        if (ignoreCase)
        {
            // Only ASCII letters are folded, by the fixed distance of 32 between the two cases;
            // other characters must match exactly.
            if (a >= u'A' && a <= u'Z')
                a = char16_t(a + 32);
            if (b >= u'A' && b <= u'Z')
                b = char16_t(b + 32);
        }
        if (a != b)
            return false;
    }
    // Both texts must end together; otherwise "Re" would match a literal named "Red".
    return i == text.size() && !name[i];
}

std::u16string_view Trimmed(std::u16string_view text)
{
    // White space here means the space and U+0009 to U+000D; other Unicode spaces are kept and
    // make a name fail to match.
    auto white = [](char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); };
    while (!text.empty() && white(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && white(text.back()))
        text.remove_suffix(1);
    return text;
}

Class* RequireEnum(System::Type* enumType)
{
    if (!enumType)
        RaiseArgumentNullException("enumType");
    Class* klass = enumType->GetRuntimeClass();
    if (!klass->IsEnum())
        RaiseArgumentException("Type provided must be an Enum.\nParameter name: enumType");
    return klass;
}

// The integer of a boxed value of the enum or of an integer type.
int64_t ValueOf(Class* enumClass, System::Object* value)
{
    if (!value)
        RaiseArgumentNullException("value");
    Class* klass = value->GetClass();
    if (klass != enumClass && !(klass->traits & kClassPrimitive))
        RaiseArgumentException("The value passed in must be an enum base or an underlying type for an enum.");
    // Reads by the box's own class, not the enum's, so the widths may differ: a boxed I8 can be
    // looked up in a one-byte enum and is not cut to that size.
    return ReadIntegerValue(klass, reinterpret_cast<char*>(value) + kObjectHeaderSize);
}

System::String* EnumToString(System::Enum* boxed)
{
    std::u16string text;
    AppendEnumText(text, boxed->GetClass(), reinterpret_cast<char*>(boxed) + kObjectHeaderSize, u"G");
    return System::String::NewUtf16(text);
}

System::String* EnumToStringFormat(System::Enum* boxed, System::String* format)
{
    std::u16string text;
    // A null format becomes an empty view, which AppendEnumText treats as "G".
    AppendEnumText(text, boxed->GetClass(), reinterpret_cast<char*>(boxed) + kObjectHeaderSize,
                   format ? format->View() : std::u16string_view());
    return System::String::NewUtf16(text);
}

bool EnumEquals(System::Enum* boxed, System::Object* other)
{
    // The classes must be identical: the same number in two different enums, or in an enum and a
    // plain integer, does not compare equal.
    if (!other || other->GetClass() != boxed->GetClass())
        return false;
    Class* klass = boxed->GetClass();
    return ReadIntegerValue(klass, reinterpret_cast<char*>(boxed) + kObjectHeaderSize) ==
           ReadIntegerValue(klass, reinterpret_cast<char*>(other) + kObjectHeaderSize);
}

int32_t EnumGetHashCode(System::Enum* boxed)
{
    // Keeps the low 32 bits of the widened value, so two boxes that EnumEquals accepts have the
    // same hash.
    return int32_t(ReadIntegerValue(boxed->GetClass(), reinterpret_cast<char*>(boxed) + kObjectHeaderSize));
}

bool EnumHasFlag(System::Enum* boxed, System::Enum* flag)
{
    if (!flag)
        RaiseArgumentNullException("flag");
    if (flag->GetClass() != boxed->GetClass())
        RaiseArgumentException("The argument type is not the same as the enum type.");
    Class* klass = boxed->GetClass();
    const int64_t bits = ReadIntegerValue(klass, reinterpret_cast<char*>(flag) + kObjectHeaderSize);
    // Every bit of flag must be set: 7 contains 3, but 5 does not. A flag of zero is contained in
    // any value.
    return (ReadIntegerValue(klass, reinterpret_cast<char*>(boxed) + kObjectHeaderSize) & bits) == bits;
}

int32_t EnumCompareTo(System::Enum* boxed, System::Object* other)
{
    // Null sorts before any enum value.
    if (!other)
        return 1;
    if (other->GetClass() != boxed->GetClass())
        RaiseArgumentException("Object must be the same type as the enum.");
    Class* klass = boxed->GetClass();
    const int64_t a = ReadIntegerValue(klass, reinterpret_cast<char*>(boxed) + kObjectHeaderSize);
    const int64_t b = ReadIntegerValue(klass, reinterpret_cast<char*>(other) + kObjectHeaderSize);
    // Matters for U8, where a value with the top bit set is held as a negative int64_t and would
    // otherwise sort below zero.
    if (IsUnsigned(klass))
        return uint64_t(a) < uint64_t(b) ? -1 : uint64_t(a) > uint64_t(b) ? 1 : 0;
    return a < b ? -1 : a > b ? 1 : 0;
}

}

namespace ScriptRuntime
{

int64_t ReadIntegerValue(Class* klass, const void* value)
{
    // An enum is read as its underlying type, while a plain integer class is used as it is;
    // ValueOf needs the second case for boxed integers.
    if (klass->IsEnum())
        klass = klass->elementClass;
    switch (klass->kind)
    {
    case TypeKind::Boolean:
    case TypeKind::U1:
        // The pointer type decides how the value is widened: unsigned kinds are zero-extended and
        // signed ones sign-extended, so byte 0xFF gives 255 as U1 and -1 as I1.
        return *static_cast<const uint8_t*>(value);
    case TypeKind::I1:
        return *static_cast<const int8_t*>(value);
    case TypeKind::I2:
        return *static_cast<const int16_t*>(value);
    case TypeKind::U2:
    case TypeKind::Char:
        return *static_cast<const uint16_t*>(value);
    case TypeKind::I4:
        return *static_cast<const int32_t*>(value);
    case TypeKind::U4:
        return *static_cast<const uint32_t*>(value);
    case TypeKind::I8:
    case TypeKind::U8:
    case TypeKind::I:
        // U8 shares the signed read. Its bits are kept, and code that depends on the sign casts
        // back to uint64_t.
        return *static_cast<const int64_t*>(value);
    default:
        return 0;
    }
}

void AppendEnumText(std::u16string& out, Class* enumClass, const void* value, std::u16string_view format)
{
    const int64_t number = ReadIntegerValue(enumClass, value);
    // An empty format means "G". Text longer than one character maps to "?", which no case
    // accepts, so it ends in the format exception.
    const char16_t letter = format.empty() ? u'G' : format.size() == 1 ? format[0] : u'?';
    switch (letter)
    {
    case u'G':
    case u'g':
    case u'F':
    case u'f':
    {
        const std::vector<EnumLiteral> literals = Literals(enumClass);
        // "F" asks for a split into flag names even if the enum lacks FlagsAttribute; "G" splits
        // only when the attribute is there.
        const bool flags = letter == u'F' || letter == u'f' || IsFlags(enumClass);
        // An exact literal comes before any split, so a named combination prints under its own
        // name.
        for (const EnumLiteral& literal : literals)
            if (literal.value == number)
            {
                AppendAscii(out, literal.name);
                return;
            }
        // With A=1 and B=2, the value 3 prints "A, B" when flags is set and "3" when it is not.
        if (!flags || !AppendFlags(out, literals, number))
            AppendNumber(out, enumClass, number, u"D");
        return;
    }
    case u'D':
    case u'd':
        AppendNumber(out, enumClass, number, u"D");
        return;
    case u'X':
    case u'x':
    {
        const std::u16string digits = u"X" + std::u16string(1, char16_t(u'0' + enumClass->valueSize * 2));
        AppendNumber(out, enumClass, number, digits);
        return;
    }
    default:
        RaiseFormatException("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
    }
}

bool ParseEnumValue(Class* enumClass, std::u16string_view text, bool ignoreCase, int64_t& value)
{
    text = Trimmed(text);
    // A C# identifier cannot start with a digit or a sign, so the first character tells a number
    // from names. The number path takes the whole text without splitting at commas, and the result
    // need not equal any literal.
    if (!text.empty() && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u'-' || text[0] == u'+'))
    {
        const bool isUnsigned = IsUnsigned(enumClass);
        return ParseInteger(text, kStyleInteger, !isUnsigned, enumClass->valueSize, value) == ParseStatus::Ok;
    }
    const std::vector<EnumLiteral> literals = Literals(enumClass);
    // Collects the bits of the names as they are found. If a later name is unknown, a partial
    // result stays behind, so callers may use value only after a true return.
    value = 0;
    while (true)
    {
        // For the last part find gives npos, and substr then takes all the remaining text. In
        // "A,,B" the middle part is empty and matches no named literal, so the parse fails.
        const size_t comma = text.find(u',');
        const std::u16string_view part = Trimmed(text.substr(0, comma));
        bool found = false;
        for (const EnumLiteral& literal : literals)
            if (SameName(part, literal.name, ignoreCase))
            {
                // Names are combined whether or not the enum has FlagsAttribute: "A, B" with the
                // values 1 and 2 gives 3.
                value |= literal.value;
                found = true;
                break;
            }
        if (!found)
            return false;
        if (comma == std::u16string_view::npos)
            return true;
        text = text.substr(comma + 1);
    }
}

}

namespace System
{

// Serves native callers and is not registered with the script class. A value without a literal
// gives its decimal text here, while the overload for scripts returns null.
String* Enum::GetName(ScriptRuntime::Class* enumClass, int64_t value)
{
    for (const EnumLiteral& literal : Literals(enumClass))
        if (literal.value == value)
            return String::New(literal.name);
    return String::New(std::to_string(value));
}

String* Enum::GetName(Type* enumType, Object* value)
{
    Class* klass = RequireEnum(enumType);
    const int64_t number = ValueOf(klass, value);
    for (const EnumLiteral& literal : Literals(klass))
        if (literal.value == number)
            return String::New(literal.name);
    return nullptr;
}

ArrayOf<String*>* Enum::GetNames(Type* enumType)
{
    // GetValues uses the same order, so the name at an index belongs to the value at that index
    // there.
    const std::vector<EnumLiteral> literals = Literals(RequireEnum(enumType));
    auto* names = ArrayOf<String*>::New(int32_t(literals.size()));
    for (size_t i = 0; i < literals.size(); ++i)
        names->Data()[i] = String::New(literals[i].name);
    return names;
}

Array* Enum::GetValues(Type* enumType)
{
    Class* klass = RequireEnum(enumType);
    const std::vector<EnumLiteral> literals = Literals(klass);
    // The element class is the enum itself, so each element is valueSize bytes wide and the
    // int64_t values have to be narrowed while copying.
    Array* values = Array::New(klass, int32_t(literals.size()));
    for (size_t i = 0; i < literals.size(); ++i)
        // Little-endian: the low bytes of the widened value are the value.
        std::memcpy(values->GetElementAddress(int32_t(i), klass->valueSize), &literals[i].value,
                    size_t(klass->valueSize));
    return values;
}

Type* Enum::GetUnderlyingType(Type* enumType)
{
    return Type::GetTypeFromClass(RequireEnum(enumType)->elementClass);
}

bool Enum::IsDefined(Type* enumType, Object* value)
{
    Class* klass = RequireEnum(enumType);
    // A string is taken as a single literal name, matched with case and without trimming; lists
    // and digits are not parsed as they are in Parse.
    if (String* name = ScriptRuntime::As<String>(value))
    {
        for (const EnumLiteral& literal : Literals(klass))
            if (SameName(name->View(), literal.name, false))
                return true;
        return false;
    }
    // Only an exact literal counts: with A=1 and B=2, the combination 3 is not defined.
    const int64_t number = ValueOf(klass, value);
    for (const EnumLiteral& literal : Literals(klass))
        if (literal.value == number)
            return true;
    return false;
}

Object* Enum::Parse(Type* enumType, String* value)
{
    return Parse(enumType, value, false);
}

Object* Enum::Parse(Type* enumType, String* value, bool ignoreCase)
{
    Class* klass = RequireEnum(enumType);
    if (!value)
        RaiseArgumentNullException("value");
    // Blank text gets its own message; ParseEnumValue would merely report that no name was found.
    if (Trimmed(value->View()).empty())
        RaiseArgumentException("Must specify valid information for parsing in the string.");
    int64_t number = 0;
    if (!ParseEnumValue(klass, value->View(), ignoreCase, number))
    {
        const std::string message = "Requested value '" + value->ToUtf8() + "' was not found.";
        RaiseArgumentException(message.c_str());
    }
    return ToObject(enumType, number);
}

Object* Enum::ToObject(Type* enumType, int64_t value)
{
    Class* klass = RequireEnum(enumType);
    return Box(klass, &value); // little-endian: the value's own bytes come first
}

String* Enum::Format(Type* enumType, Object* value, String* format)
{
    Class* klass = RequireEnum(enumType);
    if (!format)
        RaiseArgumentNullException("format");
    const int64_t number = ValueOf(klass, value);
    std::u16string text;
    // The widened number is read back at the enum's own width, which works because its low bytes
    // come first in little-endian order.
    AppendEnumText(text, klass, &number, format->View());
    return String::NewUtf16(text);
}

}

SCRIPT_DEFINE_CLASS(System::FlagsAttribute, System::Attribute, "System", "FlagsAttribute",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Enum, System::ValueType, "System", "Enum", ScriptRuntime::GetCorlibImage)
{
    using System::Enum;
    builder.Implements<System::IComparable>();
    builder.OverrideFunction<&EnumToString>("ToString");
    builder.OverrideFunction<&EnumEquals>("Equals");
    builder.OverrideFunction<&EnumGetHashCode>("GetHashCode");
    // Registered beside the override above as a separate ToString that takes a format.
    builder.InstanceFunction<&EnumToStringFormat>("ToString");
    builder.InstanceFunction<&EnumHasFlag>("HasFlag");
    builder.InstanceFunction<&EnumCompareTo>("CompareTo");
    // GetName and Parse are overloaded in C++, so a cast has to pick the signature that is
    // registered.
    builder.Method<static_cast<System::String* (*)(System::Type*, System::Object*)>(&Enum::GetName)>("GetName");
    builder.Method<&Enum::GetNames>("GetNames");
    builder.Method<&Enum::GetValues>("GetValues");
    builder.Method<&Enum::GetUnderlyingType>("GetUnderlyingType");
    builder.Method<&Enum::IsDefined>("IsDefined");
    builder.Method<static_cast<System::Object* (*)(System::Type*, System::String*)>(&Enum::Parse)>("Parse");
    builder.Method<static_cast<System::Object* (*)(System::Type*, System::String*, bool)>(&Enum::Parse)>("Parse");
    builder.Method<&Enum::ToObject>("ToObject");
    builder.Method<&Enum::Format>("Format");
}
