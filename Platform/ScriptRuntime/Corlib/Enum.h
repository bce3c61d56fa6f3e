#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <string>
#include <string_view>

// System.Enum: the base of enum classes. Enum values are the enum class's literal fields; an enum whose class
// carries System.FlagsAttribute writes combined values as "A, B".

namespace System
{

class FlagsAttribute : public Attribute
{
    SCRIPT_CLASS(FlagsAttribute)
};

class Enum : public ValueType, public IComparable
{
    SCRIPT_CLASS(Enum)
public:
    // The name of the value, or its number when no literal has it.
    static String* GetName(ScriptRuntime::Class* enumClass, int64_t value);
    static String* GetName(Type* enumType, Object* value);
    // Names and values in ascending order of value.
    static ScriptRuntime::ArrayOf<String*>* GetNames(Type* enumType);
    static Array* GetValues(Type* enumType);
    static Type* GetUnderlyingType(Type* enumType);
    static bool IsDefined(Type* enumType, Object* value);
    // A name, names joined by commas, or a number; System.ArgumentException when a name is not defined.
    static Object* Parse(Type* enumType, String* value);
    static Object* Parse(Type* enumType, String* value, bool ignoreCase);
    static Object* ToObject(Type* enumType, int64_t value);
    static String* Format(Type* enumType, Object* value, String* format);
};

}

namespace ScriptRuntime
{
// The value of a boxed enum or integer, widened.
int64_t ReadIntegerValue(Class* klass, const void* value);
// The text of an enum value with "G", "F", "D" or "X"; System.FormatException for another format.
void AppendEnumText(std::u16string& out, Class* enumClass, const void* value, std::u16string_view format);
// The value of a name, names joined by commas, or a number; false when a name is not defined.
bool ParseEnumValue(Class* enumClass, std::u16string_view text, bool ignoreCase, int64_t& value);

// Enum.Parse for C++ callers, with the exception the script form raises.
template <class E>
E ParseEnum(System::String* text, bool ignoreCase = false)
{
    System::Object* boxed = System::Enum::Parse(System::Type::GetTypeFromClass(ClassOf<E>()), text, ignoreCase);
    return *reinterpret_cast<E*>(reinterpret_cast<char*>(boxed) + kObjectHeaderSize);
}
}

// A flags enum's script class from its table (see EnumTable.h), marked with System.FlagsAttribute. Needs
// ClassBuilder.h.
#define SCRIPT_DEFINE_FLAGS_ENUM_TABLE(CppNamespace, Type, Namespace, Name, ImageAccessor, Table) \
    SCRIPT_DEFINE_ENUM(CppNamespace, Type, Namespace, Name, ImageAccessor)                     \
    {                                                                                           \
        using ScriptEnumType = CppNamespace::Type;                                              \
        builder.Attribute<::System::FlagsAttribute>();                                          \
        Table(SCRIPT_ENUM_CONSTANT)                                                             \
    }
