#include "Platform/ScriptRuntime/Corlib/Object.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"

#include <string>

using namespace ScriptRuntime;

namespace System
{

String* Object::ToString()
{
    return CallSlot<String*>(this, kSlotToString);
}

bool Object::Equals(Object* other)
{
    return CallSlot<bool, Object*>(this, kSlotEquals, other);
}

int32_t Object::GetHashCode()
{
    return CallSlot<int32_t>(this, kSlotGetHashCode);
}

bool Object::Equals(Object* a, Object* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->Equals(b);
}

Type* Object::GetType()
{
    return Type::GetTypeFromClass(m_Class);
}

String* Object::ObjectToString()
{
    return String::New(GetClassFullName(m_Class));
}

int32_t Object::ObjectGetHashCode()
{
    // The collector never moves objects, so the address is a stable identity.
    const uintptr_t address = reinterpret_cast<uintptr_t>(this);
    return int32_t(uint32_t(address >> 4) ^ uint32_t(address >> 36));
}

String* Enum::GetName(ScriptRuntime::Class* enumClass, int64_t value)
{
    enumClass->EnsureReady();
    for (FieldInfo* field : enumClass->fields)
    {
        if ((field->flags & kFieldLiteral) && field->literalValue &&
            ReadIntegerValue(enumClass->elementClass, field->literalValue) == value)
            return String::New(field->name);
    }
    return String::New(std::to_string(value));
}

}

namespace ScriptRuntime
{

int64_t ReadIntegerValue(Class* klass, const void* value)
{
    if (klass->IsEnum())
        klass = klass->elementClass;
    switch (klass->kind)
    {
    case TypeKind::Boolean:
    case TypeKind::U1:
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
        return *static_cast<const int64_t*>(value);
    default:
        return 0;
    }
}

Class* GetValueTypeClass()
{
    return System::ValueType::GetScriptClass();
}

Class* GetEnumBaseClass()
{
    return System::Enum::GetScriptClass();
}

}

namespace
{
System::String* EnumToString(System::Enum* boxed)
{
    Class* klass = boxed->GetClass();
    return System::Enum::GetName(klass, ReadIntegerValue(klass, reinterpret_cast<char*>(boxed) + kObjectHeaderSize));
}

bool EnumEquals(System::Enum* boxed, System::Object* other)
{
    if (!other || other->GetClass() != boxed->GetClass())
        return false;
    Class* klass = boxed->GetClass();
    return ReadIntegerValue(klass, reinterpret_cast<char*>(boxed) + kObjectHeaderSize) ==
           ReadIntegerValue(klass, reinterpret_cast<char*>(other) + kObjectHeaderSize);
}

int32_t EnumGetHashCode(System::Enum* boxed)
{
    return int32_t(ReadIntegerValue(boxed->GetClass(), reinterpret_cast<char*>(boxed) + kObjectHeaderSize));
}
}

::ScriptRuntime::Class* System::Object::GetScriptClass()
{
    static Class* const s_Class = DeclareReferenceClass<System::Object, void>(
        "System", "Object", &GetCorlibImage, kTypePublic | kTypeSerializable, TypeKind::Object);
    return s_Class;
}

template <>
void ScriptRuntime::ClassDefinition<System::Object>::Define(ScriptRuntime::ClassBuilder<System::Object>& builder)
{
    using System::Object;
    builder.Constructor<>();
    // The order fixes the slots of ObjectSlot.
    builder.Virtual<&Object::ObjectEquals>("Equals");
    builder.Virtual<&Object::ObjectFinalize>("Finalize", kMethodFamily);
    builder.Virtual<&Object::ObjectGetHashCode>("GetHashCode");
    builder.Virtual<&Object::ObjectToString>("ToString");
    builder.Method<&Object::GetType>("GetType");
    builder.Method<&Object::ReferenceEquals>("ReferenceEquals");
    builder.Method<static_cast<bool (*)(Object*, Object*)>(&Object::Equals)>("Equals");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::ValueType, System::Object, "System", "ValueType", ScriptRuntime::GetCorlibImage)
{
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Enum, System::ValueType, "System", "Enum", ScriptRuntime::GetCorlibImage)
{
    builder.OverrideFunction<&EnumToString>("ToString");
    builder.OverrideFunction<&EnumEquals>("Equals");
    builder.OverrideFunction<&EnumGetHashCode>("GetHashCode");
}
