/*
 * Gives attributes equality by content with a matching hash, and builds attribute objects on
 * request from recorded metadata. Equality walks the class chain field by field, while the hash
 * uses the class alone. CreateAttributes turns the records into an object array, optionally
 * filtered by class. The definitions at the end register Attribute and ObsoleteAttribute with the
 * runtime.
 */
#include "Platform/ScriptRuntime/Corlib/Attribute.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

#include <cstring>

using namespace ScriptRuntime;

namespace System
{

bool Attribute::AttributeEquals(Object* other)
{
    if (!other || other->GetClass() != GetClass())
        return false;
    // Goes from the most derived class up to, but not including, Attribute, so inherited fields
    // count as well. Value fields are compared by their bytes, references with Object::Equals.
    for (Class* klass = GetClass(); klass && klass != Attribute::GetScriptClass(); klass = klass->parent)
    {
        klass->EnsureReady();
        for (FieldInfo* field : klass->fields)
        {
            if (field->IsStatic())
                continue;
            Class* type = field->GetType()->klass;
            const char* mine = reinterpret_cast<const char*>(this) + field->offset;
            const char* theirs = reinterpret_cast<const char*>(other) + field->offset;
            if (type->IsValueType())
            {
                if (std::memcmp(mine, theirs, size_t(type->valueSize)) != 0)
                    return false;
            }
            else if (!Object::Equals(*reinterpret_cast<Object* const*>(mine), *reinterpret_cast<Object* const*>(theirs)))
                return false;
        }
    }
    return true;
}

// Attributes that compare equal share a class and so get the same hash, but so do unequal ones of
// that class. A class at 0x1234567890 gives 0x23456789 ^ 0x1 = 0x23456788. The value depends on an
// address, so it must not be stored between runs.
int32_t Attribute::AttributeGetHashCode()
{
    const uintptr_t klass = reinterpret_cast<uintptr_t>(GetClass());
    return int32_t(uint32_t(klass >> 4) ^ uint32_t(klass >> 36));
}

ObsoleteAttribute::ObsoleteAttribute(const char* message, bool error) : m_Message(String::New(message)), m_Error(error)
{
}

}

namespace ScriptRuntime
{
ArrayOf<System::Object*>* CreateAttributes(const std::vector<AttributeInfo>& attributes, Class* only)
{
    int32_t count = 0;
    for (const AttributeInfo& attribute : attributes)
        if (!only || IsSubclassOf(attribute.attributeClass, only))
            ++count;
    // Sized by the first pass. The second pass must use the same filter, since it writes through
    // Data() without an index check. No match gives an empty array, not null.
    auto* result = ArrayOf<System::Object*>::New(count);
    int32_t index = 0;
    for (const AttributeInfo& attribute : attributes)
        if (!only || IsSubclassOf(attribute.attributeClass, only))
            result->Data()[index++] = attribute.create(attribute.state);
    return result;
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Attribute, System::Object, "System", "Attribute", ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<>(kMethodFamily);
    // Registered under the Object method names, so script calls to Equals and GetHashCode reach
    // these versions.
    builder.Override<&System::Attribute::AttributeEquals>("Equals");
    builder.Override<&System::Attribute::AttributeGetHashCode>("GetHashCode");
}

SCRIPT_DEFINE_CLASS(System::ObsoleteAttribute, System::Attribute, "System", "ObsoleteAttribute",
                    ScriptRuntime::GetCorlibImage)
{
    using System::ObsoleteAttribute;
    builder.Constructor<>();
    builder.Constructor<System::String*>();
    builder.Constructor<System::String*, bool>();
    builder.Field<&ObsoleteAttribute::m_Message>("_message", kFieldPrivate);
    builder.Field<&ObsoleteAttribute::m_Error>("_error", kFieldPrivate);
    SCRIPT_METHOD(get_Message);
    SCRIPT_METHOD(get_IsError);
}

