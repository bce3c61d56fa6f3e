/*
 * Reads the toggle control's members by reflection, so nothing here depends on its C++ type. Both
 * functions look the class up by its script name, then its fields or property, and give null or
 * false as soon as a step finds nothing.
 */
#include "UiToolkit/ControlSeams.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
ScriptRuntime::Class* ControlClass(const char* name)
{
    return GetScriptImage()->FindClass("", name);
}
}

EventDelegate::List* FindToggleOnChange(OrrinEngine::GameObject* go)
{
    // Looked up on the first call only; a null result is kept as well, so the class has to be
    // registered before then.
    static ScriptRuntime::Class* const s_Class = ControlClass("UIToggle");
    if (!s_Class || !Exists(go))
        return nullptr;
    System::Type* type = System::Type::GetTypeFromClass(s_Class);
    auto* toggle = AsObject(go->GetComponent(type));
    if (!Exists(toggle))
        return nullptr;
    System::Reflection::FieldInfo* field = type->GetField(System::String::New("onChange"));
    // The cast is unchecked: onChange has to stay declared as an EventDelegate list.
    return field ? reinterpret_cast<EventDelegate::List*>(field->GetValue(toggle)) : nullptr;
}

bool CurrentToggleValue(bool& value)
{
    static ScriptRuntime::Class* const s_Class = ControlClass("UIToggle");
    if (!s_Class)
        return false;
    System::Type* type = System::Type::GetTypeFromClass(s_Class);
    System::Reflection::FieldInfo* current = type->GetField(System::String::New("current"));
    // `current` is read without an instance, as a static field. On every false return the caller's
    // value is left untouched.
    System::Object* toggle = current ? current->GetValue(nullptr) : nullptr;
    if (!Exists(toggle))
        return false;
    System::Reflection::PropertyInfo* property = type->GetProperty(System::String::New("value"));
    System::Object* boxed = property ? property->GetValue(toggle) : nullptr;
    if (!boxed)
        return false;
    value = ScriptRuntime::Unbox<bool>(boxed);
    return true;
}

}
