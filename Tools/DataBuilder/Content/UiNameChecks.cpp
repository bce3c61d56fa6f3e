/*
 * Looks up, through the script runtime's reflection, the names that a behaviour's UI delegates and
 * property references store as text. CheckUiNames walks the instance fields of the script
 * instance, class by class up the parent chain, and passes the values of the three UI types it
 * knows to a helper. The helpers append to one shared error vector and do not stop at the first
 * bad name, so a single run reports them together. An unset target or an empty name counts as
 * nothing to check, not as an error.
 */
#include "Tools/DataBuilder/Content/UiNameChecks.h"

#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/PropertyReference.h"

namespace
{
std::string UiNameChecksClassName(System::Object* object)
{
    return ScriptRuntime::GetClassFullName(object->GetClass());
}

// A public field or property of the object, as the player looks members up by name.
bool UiNameChecksHasMember(System::Object* object, System::String* name)
{
    // Lookups by name alone see public members, so a private field with the right name still
    // yields a message.
    System::Type* type = object->GetType();
    return type->GetField(name) || type->GetProperty(name);
}

void UiNameChecksDelegate(UiToolkit::EventDelegate* del, const std::string& where, std::vector<std::string>& errors)
{
    auto* target = reinterpret_cast<System::Object*>(del->get_target());
    // Returning here leaves the parameters unchecked as well: without a target and a method name
    // they are not looked at.
    if (!target || System::String::IsNullOrEmpty(del->mMethodName))
        return;
    const std::string name = del->mMethodName->ToUtf8();
    // A missing method does not end the check. The parameters are still examined, so one delegate
    // can add several messages.
    if (!UiToolkit::EventDelegate::FindTargetMethod(target->GetClass(), name))
        errors.push_back(where + " calls '" + name + "', which " + UiNameChecksClassName(target) + " does not declare");
    if (!del->mParameters)
        return;
    for (int32_t i = 0; i < del->mParameters->get_Length(); ++i)
    {
        UiToolkit::EventDelegate::Parameter* parameter = del->mParameters->Data()[i];
        // An empty slot, or a parameter without a source object or field name, has no name to
        // resolve and is passed over.
        auto* source = parameter ? reinterpret_cast<System::Object*>(parameter->obj) : nullptr;
        if (source && !System::String::IsNullOrEmpty(parameter->field) && !UiNameChecksHasMember(source, parameter->field))
            errors.push_back(where + " reads '" + parameter->field->ToUtf8() + "' for '" + name +
                             "', no public field or property of " + UiNameChecksClassName(source));
    }
}

void UiNameChecksReference(UiToolkit::PropertyReference* ref, const std::string& where,
                           std::vector<std::string>& errors)
{
    // The player's lookup (public members the class registry exposes), without the engine's object test,
    // which needs the player's internal calls.
    auto* target = reinterpret_cast<System::Object*>(ref->mTarget);
    if (!target || System::String::IsNullOrEmpty(ref->mName))
        return;
    if (!UiNameChecksHasMember(target, ref->mName))
        errors.push_back(where + " names '" + ref->mName->ToUtf8() + "', no public field or property of " +
                         UiNameChecksClassName(target));
}
}

std::vector<std::string> CheckUiNames(Object& object)
{
    std::vector<std::string> errors;
    // Any engine object may be passed in: one that is not a script behaviour, or a behaviour
    // without an instance, gives an empty list.
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    System::Object* instance = behaviour ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
    if (!instance)
        return errors;
    // Taken from the instance's own class, not from the class that declares the field: an
    // "onClick" that Button inherits from Widget is reported as 'Button.onClick'.
    const std::string owner = UiNameChecksClassName(instance);
    for (ScriptRuntime::Class* c = instance->GetClass(); c; c = c->parent)
    {
        // Comes before c->fields is read, for the parent classes as much as for the instance's
        // own.
        c->EnsureReady();
        for (const ScriptRuntime::FieldInfo* field : c->fields)
        {
            // A static belongs to the class rather than to this instance.
            if (field->IsStatic())
                continue;
            System::Object* value = System::Reflection::FieldInfo::FromRecord(field)->GetValue(instance);
            const std::string where = "'" + owner + "." + field->name + "'";
            if (auto* list = ScriptRuntime::As<UiToolkit::EventDelegate::List>(value))
            {
                // Delegates of one list share the field's label, so their messages carry no index.
                for (int32_t i = 0; i < list->get_Count(); ++i)
                    if (UiToolkit::EventDelegate* del = list->get_Item(i))
                        UiNameChecksDelegate(del, where, errors);
            }
            else if (auto* del = ScriptRuntime::As<UiToolkit::EventDelegate>(value))
                UiNameChecksDelegate(del, where, errors);
            else if (auto* ref = ScriptRuntime::As<UiToolkit::PropertyReference>(value))
                UiNameChecksReference(ref, where, errors);
        }
    }
    return errors;
}
