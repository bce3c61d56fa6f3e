/*
 * Hands out stencil-testing copies of materials and counts their holders, and picks how engine
 * objects are destroyed in the current run mode. Add looks up a copy by base material and
 * reference value in one static list, creating it on a miss; Remove finds it by the copy's pointer
 * and drops a hold. Each Add that returned a copy therefore needs one matching Remove. The last
 * Remove passes the copy to Misc, and the blocks at the end register the classes with the script
 * runtime.
 */
#include "ScriptApi/Canvas/StencilMaterial.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// Hidden and not saved.
constexpr int32_t kStencilCopyHideFlags = 13;
// The stencil compare "equal".
constexpr int32_t kStencilCompareEqual = 3;
} // namespace

// Starts null and is created by Entries() on first use, so the methods here go through Entries()
// instead of reading it directly.
System::Collections::Generic::List<StencilMaterial::MatEntry*>* StencilMaterial::m_List = nullptr;

System::Collections::Generic::List<StencilMaterial::MatEntry*>* StencilMaterial::Entries()
{
    if (!m_List)
        m_List = ScriptRuntime::New<System::Collections::Generic::List<MatEntry*>>();
    return m_List;
}

Material* StencilMaterial::Add(Material* baseMat, int32_t stencilID)
{
    // A base material must pass both the pointer test and the engine's own conversion to bool. The
    // null result holds nothing, so it needs no Remove.
    if (stencilID <= 0 || !baseMat || !OrrinEngine::Object::op_Implicit(baseMat))
        return nullptr;
    if (!baseMat->HasProperty(System::String::New("_Stencil")))
    {
        Debug::LogWarning(System::String::Concat(System::String::New("Material "), baseMat->get_name(),
                                                 System::String::New(" doesn't have stencil properties")),
                          baseMat);
        return nullptr;
    }
    auto* entries = Entries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        MatEntry* entry = entries->get_Item(i);
        // Both parts of the key must match: adding one material twice with reference 1 gives the
        // same copy with count 2, while reference 3 gets a copy of its own.
        if (entry->baseMat == baseMat && entry->stencilID == stencilID)
        {
            ++entry->count;
            return entry->customMat;
        }
    }
    auto* entry = ScriptRuntime::New<MatEntry>();
    entry->count = 1;
    entry->baseMat = baseMat;
    // The copy is constructed from the base, so the stencil values set below leave the base
    // untouched. A later hit returns this copy as it stands, without reading the base's properties
    // again.
    entry->customMat = ScriptRuntime::New<Material>(baseMat);
    // A base named Foo with reference 3 gives "Stencil 3 (Foo)".
    const std::string prefix = "Stencil " + std::to_string(stencilID) + " (";
    entry->customMat->set_name(System::String::Concat(System::String::New(prefix.c_str()), baseMat->get_name(),
                                                      System::String::New(")")));
    entry->customMat->set_hideFlags(HideFlags(kStencilCopyHideFlags));
    entry->stencilID = stencilID;
    // The compare property is optional and checked here; _Stencil was already required above.
    if (baseMat->HasProperty(System::String::New("_StencilComp")))
        entry->customMat->SetInt(System::String::New("_StencilComp"), kStencilCompareEqual);
    entry->customMat->SetInt(System::String::New("_Stencil"), stencilID);
    entries->Add(entry);
    return entry->customMat;
}

void StencilMaterial::Remove(Material* customMat)
{
    if (!customMat || !OrrinEngine::Object::op_Implicit(customMat))
        return;
    auto* entries = Entries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        MatEntry* entry = entries->get_Item(i);
        // Matched by pointer, so passing the base material instead of its copy releases nothing.
        if (entry->customMat != customMat)
            continue;
        // A count of 2 drops to 1 and the copy lives on; a count of 1 drops to 0 and the copy
        // goes.
        if (--entry->count == 0)
        {
            Misc::DestroyImmediate(entry->customMat);
            entry->baseMat = nullptr;
            // Removing inside the index loop is fine because the method returns right after,
            // before the shifted indices are used.
            entries->RemoveAt(i);
        }
        return;
    }
}

int32_t StencilMaterial::CountOf(Material* customMat)
{
    auto* entries = Entries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
        if (entries->get_Item(i)->customMat == customMat)
            return entries->get_Item(i)->count;
    return 0;
}

void Misc::Destroy(OrrinEngine::Object* obj)
{
    if (!obj || !OrrinEngine::Object::op_Implicit(obj))
        return;
    if (!Application::get_isPlaying())
    {
        OrrinEngine::Object::DestroyImmediate(obj);
        return;
    }
    // A deferred destroy leaves the object in place for a while, so a game object leaves its
    // parent's children now. Other objects, components included, skip this step.
    if (ScriptRuntime::IsAssignableFrom(ScriptRuntime::ClassOf<GameObject>(), obj->GetClass()))
        static_cast<GameObject*>(obj)->get_transform()->set_parent(nullptr);
    OrrinEngine::Object::Destroy(obj);
}

void Misc::DestroyImmediate(OrrinEngine::Object* obj)
{
    if (!obj || !OrrinEngine::Object::op_Implicit(obj))
        return;
    if (Application::get_isEditor())
        OrrinEngine::Object::DestroyImmediate(obj);
    else
        OrrinEngine::Object::Destroy(obj);
}
} // namespace OrrinEngine::UI

// Abstract and sealed together are how the runtime marks a static class. CountOf is not registered
// here, so this block exposes just Add and Remove to script.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::StencilMaterial, System::Object, "OrrinEngine.UI", "StencilMaterial",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::UI::StencilMaterial;
    builder.StaticField<&StencilMaterial::m_List>("m_List", ScriptRuntime::kFieldPrivate);
    builder.Method<&StencilMaterial::Add>("Add");
    builder.Method<&StencilMaterial::Remove>("Remove");
}

// The slash in the name marks a type nested in StencilMaterial.
SCRIPT_DEFINE_CLASS(OrrinEngine::UI::StencilMaterial::MatEntry, System::Object, "OrrinEngine.UI",
                    "StencilMaterial/MatEntry", OrrinEngine::GetScriptImage)
{
    using Entry = OrrinEngine::UI::StencilMaterial::MatEntry;
    builder.Field<&Entry::baseMat>("baseMat");
    builder.Field<&Entry::customMat>("customMat");
    builder.Field<&Entry::count>("count");
    builder.Field<&Entry::stencilID>("stencilID");
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::Misc, System::Object, "OrrinEngine.UI", "Misc",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    builder.Method<&OrrinEngine::UI::Misc::Destroy>("Destroy");
    builder.Method<&OrrinEngine::UI::Misc::DestroyImmediate>("DestroyImmediate");
}
