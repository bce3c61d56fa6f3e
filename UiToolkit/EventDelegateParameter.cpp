/*
 * Supplies one argument for a delegate's method, from a fixed value or from an object, optionally
 * through a named member. get_value looks the member up once and remembers the result, while
 * get_type names the type on offer for error messages.
 */
#include "UiToolkit/EventDelegateParameter.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/Object.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
System::Type* VoidType()
{
    return System::Type::GetTypeFromClass(ScriptRuntime::GetPrimitiveClass(ScriptRuntime::TypeKind::Void));
}
}

EventDelegate::Parameter::Parameter() : expectedType(VoidType()) {}

EventDelegate::Parameter::Parameter(OrrinEngine::Object* source, System::String* member)
    : obj(source), field(member), expectedType(VoidType())
{
}

EventDelegate::Parameter::Parameter(System::Object* val) : mValue(val), expectedType(VoidType()) {}

System::Object* EventDelegate::Parameter::get_value()
{
    // A fixed value wins over the object and leaves the lookup untouched.
    if (mValue)
        return mValue;
    if (!cached)
    {
        // Set before the lookup, so a miss is remembered too. Code that changes obj or field after
        // the first read must clear cached, or the old member stays in use.
        cached = true;
        propInfo = nullptr;
        fieldInfo = nullptr;
        if (Exists(obj) && !IsEmpty(field))
        {
            // Public members the class registry exposes, as for property references.
            System::Type* type = AsObject(obj)->GetType();
            // A property takes precedence over a field of the same name.
            propInfo = type->GetProperty(field);
            if (!propInfo)
                fieldInfo = type->GetField(field);
        }
    }
    if (propInfo)
        return propInfo->GetValue(AsObject(obj));
    if (fieldInfo)
        return fieldInfo->GetValue(AsObject(obj));
    // Also reached when the named member was not found: the object itself is then the argument.
    if (Exists(obj))
        return AsObject(obj);
    // No source: null for value and reference types alike.
    return nullptr;
}

System::Type* EventDelegate::Parameter::get_type()
{
    if (mValue)
        return mValue->GetType();
    if (!Exists(obj))
        return VoidType();
    return AsObject(obj)->GetType();
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::EventDelegate::Parameter, System::Object, "", "Parameter",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(obj);
    SCRIPT_FIELD(field);
    // The fixed value is not stored; a loaded source has its object and member name to work from.
    SCRIPT_FIELD(mValue, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(expectedType, kFieldNotSerialized);
    SCRIPT_FIELD(cached, kFieldNotSerialized);
    SCRIPT_FIELD(propInfo, kFieldNotSerialized);
    SCRIPT_FIELD(fieldInfo, kFieldNotSerialized);
    builder.Constructor<OrrinEngine::Object*, System::String*>();
    builder.Constructor<System::Object*>();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_type);
}
