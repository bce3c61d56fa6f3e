#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "Platform/ScriptRuntime/Ref.h"

// Component attributes of script classes, read through AttributeHelperEngine, and the assembly's markers.

namespace OrrinEngine
{

class RequireComponent : public System::Attribute
{
    SCRIPT_CLASS(RequireComponent)
public:
    explicit RequireComponent(System::Type* requiredComponent) : m_Type0(requiredComponent) {}
    RequireComponent(System::Type* requiredComponent, System::Type* requiredComponent2)
        : m_Type0(requiredComponent), m_Type1(requiredComponent2)
    {
    }
    RequireComponent(System::Type* requiredComponent, System::Type* requiredComponent2,
                     System::Type* requiredComponent3)
        : m_Type0(requiredComponent), m_Type1(requiredComponent2), m_Type2(requiredComponent3)
    {
    }

    ScriptRuntime::Ref<System::Type> m_Type0 = nullptr;
    ScriptRuntime::Ref<System::Type> m_Type1 = nullptr;
    ScriptRuntime::Ref<System::Type> m_Type2 = nullptr;
};

class DisallowMultipleComponent : public System::Attribute
{
    SCRIPT_CLASS(DisallowMultipleComponent)
public:
    DisallowMultipleComponent() = default;
};

// The component's place in the component menu ("Folder/Name") and its order there.
class AddComponentMenu : public System::Attribute
{
    SCRIPT_CLASS(AddComponentMenu)
public:
    explicit AddComponentMenu(System::String* menuName, int32_t order = 0)
        : m_AddComponentMenu(menuName), m_Ordering(order)
    {
    }
    // For class metadata, which keeps its arguments for the whole run.
    explicit AddComponentMenu(const char* menuName, int32_t order = 0);

    ScriptRuntime::Ref<System::String> m_AddComponentMenu = nullptr;
    int32_t m_Ordering = 0;
};

class ExecuteInEditMode : public System::Attribute
{
    SCRIPT_CLASS(ExecuteInEditMode)
public:
    ExecuteInEditMode() = default;
};

// A method's entry in the component's context menu; only stored.
class ContextMenu : public System::Attribute
{
    SCRIPT_CLASS(ContextMenu)
public:
    explicit ContextMenu(System::String* itemName) : m_ItemName(itemName) {}
    explicit ContextMenu(const char* itemName);

    ScriptRuntime::Ref<System::String> m_ItemName = nullptr;
};

class NotConvertedAttribute : public System::Attribute
{
    SCRIPT_CLASS(NotConvertedAttribute)
public:
    NotConvertedAttribute() = default;
};

class NotRenamedAttribute : public System::Attribute
{
    SCRIPT_CLASS(NotRenamedAttribute)
public:
    NotRenamedAttribute() = default;
};

class WrapperlessIcall : public System::Attribute
{
    SCRIPT_CLASS(WrapperlessIcall)
public:
    WrapperlessIcall() = default;
};

class WritableAttribute : public System::Attribute
{
    SCRIPT_CLASS(WritableAttribute)
public:
    WritableAttribute() = default;
};

class AssemblyIsEditorAssembly : public System::Attribute
{
    SCRIPT_CLASS(AssemblyIsEditorAssembly)
public:
    AssemblyIsEditorAssembly() = default;
};

// Answers the engine's questions about component attributes, walking base types up to ScriptBehaviour.
class AttributeHelperEngine : public System::Object
{
    SCRIPT_CLASS(AttributeHelperEngine)
public:
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    static ScriptRuntime::ArrayOf<System::Type*>* GetRequiredComponents(System::Type* klass);
    static bool CheckIsEditorScript(System::Type* klass);
};

// Calls a method by name through the runtime's late binding, for the engine's calls by name.
class SetupCoroutine : public System::Object
{
    SCRIPT_CLASS(SetupCoroutine)
public:
    SetupCoroutine() = default;
    static System::Object* InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable);
    static System::Object* InvokeStatic(System::Type* klass, System::String* name, System::Object* variable);
};

}
