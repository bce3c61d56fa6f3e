/*
 * Turns types and methods into short display names, calls parameterless methods by name across a
 * hierarchy, and wraps colour, random and clipboard helpers. The calls by name go from
 * ExecuteAllOn to ExecuteOn for each object, which looks the method up on each component's class
 * and invokes it if found. Colour text is delegated to DORUText, and the clipboard is reached
 * through a temporary text editor.
 */
#include "UiToolkit/DORUTools.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Services/Random.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <string>

// Type and method names, colour helpers, calling methods by name on a hierarchy, and the clipboard.

namespace UiToolkit
{

using OrrinEngine::Color;
using OrrinEngine::GameObject;

namespace
{
// Only a prefix at the very start is removed, and only one: "UISprite" gives "Sprite", while
// "OrrinEngine.Camera" loses its first 12 characters.
std::string DORUToolsStripTypePrefix(std::string name)
{
    if (name.rfind("UI", 0) == 0)
        return name.substr(2);
    if (name.rfind("OrrinEngine.", 0) == 0)
        return name.substr(12);
    return name;
}

// An instance method of that name and no parameters, of any visibility, on the class or its nearest base.
const ScriptRuntime::MethodInfo* DORUToolsFindHook(ScriptRuntime::Class* klass, const std::string& name)
{
    // Starts at the most derived class, so a method redeclared there wins over the base's. Private
    // base methods are found too, because each class is searched in turn.
    for (ScriptRuntime::Class* c = klass; c; c = c->parent)
    {
        // The class is made ready before its method list is read.
        c->EnsureReady();
        for (const ScriptRuntime::MethodInfo* method : c->methods)
            if (!method->IsStatic() && !method->genericDefinition && method->parameterCount == 0 &&
                name == method->name)
                return method;
    }
    return nullptr;
}
}

System::String* DORUTools::TypeNameWithoutPrefix(System::Type* type)
{
    return System::String::New(DORUToolsStripTypePrefix(ScriptRuntime::ToUtf8(type->get_FullName())));
}

System::String* DORUTools::GetTypeName(OrrinEngine::Object* obj)
{
    if (!Exists(obj))
        return System::String::New("Null");
    return TypeNameWithoutPrefix(AsObject(obj)->GetType());
}

// An "Outer/Inner" type with method "Run" gives "Inner/Run"; without a method the type name stands
// alone.
System::String* DORUTools::GetFuncName(System::Object* obj, System::String* method)
{
    if (!obj)
        return System::String::New("<null>");
    std::string type = ScriptRuntime::ToUtf8(obj->GetType()->get_FullName());
    const size_t slash = type.rfind('/');
    if (slash != std::string::npos && type.find('/') > 0)
        type = type.substr(slash + 1);
    if (IsEmpty(method))
        return System::String::New(type);
    return System::String::New(type + "/" + method->ToUtf8());
}

// RandomRange(1, 6) calls Range(1, 7). Equal bounds return without drawing a number.
int32_t DORUTools::RandomRange(int32_t min, int32_t max)
{
    if (min == max)
        return min;
    return OrrinEngine::Random::Range(min, max + 1);
}

// Multiplies the colour by its alpha: red 0.8 at alpha 0.5 becomes 0.4. Alpha is unchanged, and an
// opaque colour needs no work.
Color DORUTools::ApplyPMA(Color c)
{
    if (c.a != 1.0f)
    {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}

System::String* DORUTools::EncodeColor(Color c)
{
    return DORUText::EncodeColor24(c);
}

Color DORUTools::ParseColor(System::String* text, int32_t offset)
{
    return DORUText::ParseColor24(text, offset);
}

System::String* DORUTools::StripSymbols(System::String* text)
{
    return DORUText::StripSymbols(text);
}

// Components whose class has no such method are passed over silently.
void DORUTools::ExecuteOn(GameObject* go, System::Type* type, System::String* funcName)
{
    const std::string name = funcName->ToUtf8();
    ScriptRuntime::Ref<System::Array> components(go->GetComponents(type));
    auto* list = reinterpret_cast<ScriptRuntime::ArrayOf<System::Object*>*>(components.Get());
    for (System::Object* comp : *list)
    {
        if (!comp)
            continue;
        if (const ScriptRuntime::MethodInfo* method = DORUToolsFindHook(comp->GetClass(), name))
            ScriptRuntime::InvokeOrThrow(method, comp, nullptr, 0);
    }
}

void DORUTools::ExecuteAllOn(GameObject* root, System::Type* type, System::String* funcName)
{
    ExecuteOn(root, type, funcName);
    ScriptRuntime::Ref<OrrinEngine::Transform> t = root->get_transform();
    // Read after the root's own hooks have run, so children they add are visited as well.
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        ExecuteAllOn(t->GetChild(i)->get_gameObject().Get(), type, funcName);
}

System::String* DORUTools::get_clipboard()
{
    auto* editor = ScriptRuntime::New<OrrinEngine::TextEditor>();
    // Pasting inserts into the content's text, which must be there.
    editor->content = ScriptRuntime::New<OrrinEngine::GUIContent>(System::String::New(""));
    editor->Paste();
    return editor->content->get_text();
}

void DORUTools::set_clipboard(System::String* value)
{
    auto* editor = ScriptRuntime::New<OrrinEngine::TextEditor>();
    editor->content = ScriptRuntime::New<OrrinEngine::GUIContent>(value);
    // Copy takes no text, so the editor is filled first, then focused, then told to copy.
    editor->OnFocus();
    editor->Copy();
}

}
