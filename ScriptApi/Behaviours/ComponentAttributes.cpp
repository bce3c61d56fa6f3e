/*
 * Gives script classes their component attributes, answers questions about them, and calls script
 * methods by name. AttributeHelperEngine's three queries share one path: Walk lists a type and its
 * bases below ScriptBehaviour, and OwnAttributes creates the attributes declared on one of those
 * classes. The queries differ in the end of the chain they start from and in when they stop.
 * SetupCoroutine's two calls both go through InvokeByName, which searches the whole chain of
 * parents. The class definitions at the end register all of this with the script runtime.
 */
#include "ScriptApi/Behaviours/ComponentAttributes.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Behaviours/LifecycleLogger.h"
#include "ScriptApi/OrrinEngineImage.h"

#include <cstring>
#include <string>
#include <vector>

namespace SR = ScriptRuntime;

namespace OrrinEngine
{

namespace
{
// Separate bits, so a binding can be tested with a mask; InvokeByName tests only the static one
// and takes its absence to mean an instance method.
constexpr int32_t kBindingInstance = 4;
constexpr int32_t kBindingStatic = 8;

// The walk stops at null and at the script behaviour class, which is not examined.
SR::Class* StopClass()
{
    return SR::FindImage("OrrinEngine.dll") ? SR::FindImage("OrrinEngine.dll")->FindClass("OrrinEngine",
                                                                                          "ScriptBehaviour")
                                            : nullptr;
}

// Lists the most derived class first. A null type gives an empty list, so a caller that loops over
// it finds nothing without a null check of its own.
std::vector<SR::Class*> Walk(System::Type* type)
{
    std::vector<SR::Class*> classes;
    SR::Class* stop = StopClass();
    // When StopClass finds no class, stop is null and the walk runs up to the root.
    for (SR::Class* c = type ? type->GetRuntimeClass() : nullptr; c != nullptr && c != stop; c = c->parent)
        classes.push_back(c);
    return classes;
}

template <class A>
SR::ArrayOf<System::Object*>* OwnAttributes(SR::Class* klass)
{
    // The class is made ready before its attribute list is read. Only that list is used, so a
    // caller that loops over Walk meets a base's attribute once, at the base.
    klass->EnsureReady();
    return SR::CreateAttributes(klass->attributes, SR::ClassOf<A>());
}

// The late binding: the first method of that name on the class or its parents that takes the arguments given.
System::Object* InvokeByName(SR::Class* klass, System::Object* target, System::String* name, System::Object* variable,
                             int32_t binding)
{
    std::string text = SR::ToUtf8(name);
    // A null variable means a call without arguments, so only methods with no parameters match it.
    const int32_t count = variable ? 1 : 0;
    System::Object* arguments[1] = {variable};
    // Starts at the class itself, so a method there is chosen before one of the same name and
    // count in a parent.
    for (SR::Class* c = klass; c != nullptr; c = c->parent)
    {
        c->EnsureReady();
        for (SR::MethodInfo* method : c->methods)
        {
            // Only the number of parameters is compared, not their types; of two one-parameter
            // overloads the one listed first is called.
            if (std::strcmp(method->name, text.c_str()) != 0 || method->parameterCount != count)
                continue;
            if (method->IsStatic() != ((binding & kBindingStatic) != 0))
                continue;
            // InvokeBoxed hands a script exception back through this pointer; it is thrown on from
            // here so that whoever called by name sees it.
            System::Exception* exception = nullptr;
            System::Object* result = SR::InvokeBoxed(method, target, count ? arguments : nullptr, count, &exception);
            if (exception)
                SR::Throw(exception);
            return result;
        }
    }
    std::string message = std::string("Method '") + SR::GetClassFullName(klass) + "." + text + "' not found.";
    SR::RaiseMissingMethodException(message.c_str());
}
} // namespace

AddComponentMenu::AddComponentMenu(const char* menuName, int32_t order)
    : m_AddComponentMenu(System::String::New(menuName)), m_Ordering(order)
{
}

// Searches from the base end, so the topmost class with the attribute is the answer: if both Base
// and Derived carry it, Base is returned. Null means that no class in the walk has it.
System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    std::vector<SR::Class*> classes = Walk(type);
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        if (OwnAttributes<DisallowMultipleComponent>(*it)->get_Length() > 0)
            return System::Type::GetTypeFromClass(*it);
    return nullptr;
}

// Collects from the derived class upwards. The result is null when no class has the attribute, the
// three slots of a lone attribute, or a list of the non-null types.
SR::ArrayOf<System::Type*>* AttributeHelperEngine::GetRequiredComponents(System::Type* klass)
{
    if (klass == nullptr)
        return nullptr;
    SR::Class* stop = StopClass();
    std::vector<System::Type*> list;
    bool met = false;
    for (SR::Class* c : Walk(klass))
    {
        SR::ArrayOf<System::Object*>* attributes = OwnAttributes<RequireComponent>(c);
        for (int32_t i = 0; i < attributes->get_Length(); ++i)
        {
            auto* attribute = reinterpret_cast<RequireComponent*>((*attributes)[i]);
            // A lone attribute on the class directly below ScriptBehaviour, with none met on the
            // way, returns its three slots as they are, nulls included. RequireComponent(X) on
            // such a class gives [X, null, null]; if a derived class adds RequireComponent(Y), the
            // list path gives [Y, X] instead.
            if (!met && attributes->get_Length() == 1 && c->parent == stop)
            {
                auto* result = SR::ArrayOf<System::Type*>::New(3);
                (*result)[0] = attribute->m_Type0;
                (*result)[1] = attribute->m_Type1;
                (*result)[2] = attribute->m_Type2;
                return result;
            }
            met = true;
            for (System::Type* t : {attribute->m_Type0, attribute->m_Type1, attribute->m_Type2})
                if (t != nullptr)
                    list.push_back(t);
        }
    }
    // On the list path, attributes whose types are all null still set met, so they give an empty
    // array and not null.
    if (!met)
        return nullptr;
    auto* result = SR::ArrayOf<System::Type*>::New(int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        (*result)[int32_t(i)] = list[i];
    return result;
}

// A base's attribute counts for the classes derived from it; the first one found ends the search.
bool AttributeHelperEngine::CheckIsEditorScript(System::Type* klass)
{
    for (SR::Class* c : Walk(klass))
        if (OwnAttributes<ExecuteInEditMode>(c)->get_Length() > 0)
            return true;
    return false;
}

System::Object* SetupCoroutine::InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable)
{
    if (behaviour == nullptr)
        SR::RaiseNullReferenceException();
    return InvokeByName(behaviour->GetClass(), behaviour, name, variable, kBindingInstance);
}

System::Object* SetupCoroutine::InvokeStatic(System::Type* klass, System::String* name, System::Object* variable)
{
    if (klass == nullptr)
        SR::RaiseNullReferenceException();
    // There is no target object, so the static bit keeps instance methods from being chosen.
    return InvokeByName(klass->GetRuntimeClass(), nullptr, name, variable, kBindingStatic);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::RequireComponent, System::Attribute, "OrrinEngine", "RequireComponent",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RequireComponent;
    builder.Constructor<System::Type*>();
    builder.Constructor<System::Type*, System::Type*>();
    builder.Constructor<System::Type*, System::Type*, System::Type*>();
    builder.Field<&RequireComponent::m_Type0>("m_Type0");
    builder.Field<&RequireComponent::m_Type1>("m_Type1");
    builder.Field<&RequireComponent::m_Type2>("m_Type2");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::DisallowMultipleComponent, System::Attribute, "OrrinEngine",
                    "DisallowMultipleComponent", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AddComponentMenu, System::Attribute, "OrrinEngine", "AddComponentMenu",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AddComponentMenu;
    // One C++ constructor serves both registrations; its default argument leaves the order at 0 in
    // this one.
    builder.Constructor<System::String*>();
    builder.Constructor<System::String*, int32_t>();
    builder.Field<&AddComponentMenu::m_AddComponentMenu>("m_AddComponentMenu");
    builder.Field<&AddComponentMenu::m_Ordering>("m_Ordering");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::ExecuteInEditMode, System::Attribute, "OrrinEngine", "ExecuteInEditMode",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

namespace OrrinEngine
{
ContextMenu::ContextMenu(const char* itemName) : ContextMenu(System::String::New(itemName)) {}
} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::ContextMenu, System::Attribute, "OrrinEngine", "ContextMenu",
                    OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::ContextMenu::m_ItemName>("m_ItemName");
    builder.Constructor<System::String*>();
}

// This class and the four markers after it hold no data; their presence is all they say, so a
// constructor without arguments is enough.
SCRIPT_DEFINE_CLASS(OrrinEngine::NotConvertedAttribute, System::Attribute, "OrrinEngine", "NotConvertedAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::NotRenamedAttribute, System::Attribute, "OrrinEngine", "NotRenamedAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::WrapperlessIcall, System::Attribute, "OrrinEngine", "WrapperlessIcall",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::WritableAttribute, System::Attribute, "OrrinEngine", "WritableAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AssemblyIsEditorAssembly, System::Attribute, "OrrinEngine",
                    "AssemblyIsEditorAssembly", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AttributeHelperEngine, System::Object, "OrrinEngine", "AttributeHelperEngine",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AttributeHelperEngine;
    builder.Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>(
        "GetParentTypeDisallowingMultipleInclusion", ScriptRuntime::kMethodPrivate);
    builder.Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents",
                                                                  ScriptRuntime::kMethodPrivate);
    builder.Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript", ScriptRuntime::kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SetupCoroutine, System::Object, "OrrinEngine", "SetupCoroutine",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SetupCoroutine;
    builder.Constructor<>();
    builder.Method<&SetupCoroutine::InvokeMember>("InvokeMember");
    builder.Method<&SetupCoroutine::InvokeStatic>("InvokeStatic");
}
