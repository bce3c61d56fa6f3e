/*
 * Gives the root script class its behaviour. Calls to ToString, Equals and GetHashCode go through
 * the virtual table of the object's class, and the base versions registered here stand in those
 * slots until a class overrides them. ValueType does so for Equals and GetHashCode, working on the
 * boxed value behind the object header instead of on identity.
 */
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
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
    // Identical references, two nulls among them, are settled before any dispatch. Past the null
    // test the answer comes from a's override of Equals, not b's.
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
    // Drops the low four bits and folds the rest into 32: 0x7F1234567890 gives 0x23456789 ^ 0x7F1
    // = 0x23456078.
    return int32_t(uint32_t(address >> 4) ^ uint32_t(address >> 36));
}


}

namespace ScriptRuntime
{

Class* GetValueTypeClass()
{
    return System::ValueType::GetScriptClass();
}

Class* GetEnumBaseClass()
{
    return System::Enum::GetScriptClass();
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
    // The cast picks the static two-argument overload; the instance Equals is already registered
    // through ObjectEquals.
    builder.Method<static_cast<bool (*)(Object*, Object*)>(&Object::Equals)>("Equals");
}

namespace
{
// Boxed values equal by their registered fields, so padding bytes never decide.
bool ValueTypeEquals(System::ValueType* self, System::Object* other)
{
    // ValueEquals reads both values by self's class, so the classes must match exactly. Two value
    // types with the same fields are still unequal.
    if (!other || other->GetClass() != self->GetClass())
        return false;
    return ValueEquals(self->GetClass(), reinterpret_cast<char*>(self) + kObjectHeaderSize,
                       reinterpret_cast<char*>(other) + kObjectHeaderSize);
}

int32_t ValueTypeGetHashCode(System::ValueType* self)
{
    return ValueHash(self->GetClass(), reinterpret_cast<char*>(self) + kObjectHeaderSize);
}
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::ValueType, System::Object, "System", "ValueType", ScriptRuntime::GetCorlibImage)
{
    builder.OverrideFunction<&ValueTypeEquals>("Equals");
    builder.OverrideFunction<&ValueTypeGetHashCode>("GetHashCode");
}
