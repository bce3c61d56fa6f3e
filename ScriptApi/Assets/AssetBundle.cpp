/*
 * Gives scripts access to asset bundles and to the two request objects used for asynchronous work.
 * Bundle methods and the create request forward to the engine by full script signature. An
 * AssetBundleRequest instead keeps a bundle, a path and a type, and asks that bundle to load when
 * its asset is read, so its result comes through the same Load as a direct call.
 */
#include "ScriptApi/Assets/AssetBundle.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

Object* AssetBundle::get_mainAsset()
{
    return SCRIPT_INTERNAL_CALL(Object* (*)(AssetBundle*), "OrrinEngine.AssetBundle::get_mainAsset()")(this);
}

Object* AssetBundle::Load(System::String* name, System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(Object* (*)(AssetBundle*, System::String*, System::Type*),
                                "OrrinEngine.AssetBundle::Load(System.String,System.Type)")(this, name, type);
}

// Omitting the type means asking for Object, the base of the asset types, so the name alone
// restricts the search. The type object is passed explicitly because the engine call always takes
// one.
Object* AssetBundle::Load(System::String* name)
{
    return Load(name, ScriptRuntime::TypeObjectOf<Object>());
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    SCRIPT_INTERNAL_CALL(void (*)(AssetBundle*, bool), "OrrinEngine.AssetBundle::Unload(System.Boolean)")(
        this, unloadAllLoadedObjects);
}

// The load runs on every read and the result is not stored here, so keep it in a local if it is
// needed more than once.
Object* AssetBundleRequest::get_asset()
{
    // Tested first so that a request without a bundle raises the script's null reference exception
    // instead of calling Load on a null pointer.
    if (m_AssetBundle == nullptr)
        ScriptRuntime::RaiseNullReferenceException();
    return m_AssetBundle->Load(m_Path, m_Type);
}

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    return SCRIPT_INTERNAL_CALL(AssetBundle* (*)(AssetBundleCreateRequest*),
                                "OrrinEngine.AssetBundleCreateRequest::get_assetBundle()")(this);
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    SCRIPT_INTERNAL_CALL(void (*)(AssetBundleCreateRequest*),
                         "OrrinEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()")(this);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::AssetBundle, OrrinEngine::Object, "OrrinEngine", "AssetBundle", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AssetBundle;
    using OrrinEngine::Object;
    builder.Constructor<>();
    builder.Method<&AssetBundle::get_mainAsset>("get_mainAsset");
    // Load is overloaded, so a cast to the exact signature selects which function each line
    // registers; both share one script name.
    builder.Method<static_cast<Object* (AssetBundle::*)(System::String*, System::Type*)>(&AssetBundle::Load)>("Load");
    builder.Method<static_cast<Object* (AssetBundle::*)(System::String*)>(&AssetBundle::Load)>("Load");
    builder.Method<&AssetBundle::Unload>("Unload");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AssetBundleRequest, OrrinEngine::AsyncOperation, "OrrinEngine", "AssetBundleRequest",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AssetBundleRequest;
    builder.Constructor<>();
    builder.Method<&AssetBundleRequest::get_asset>("get_asset");
    // These three fields are the whole input of get_asset, so they must be set before the asset is
    // read.
    builder.Field<&AssetBundleRequest::m_AssetBundle>("m_AssetBundle", ScriptRuntime::kFieldPrivate);
    builder.Field<&AssetBundleRequest::m_Path>("m_Path", ScriptRuntime::kFieldPrivate);
    builder.Field<&AssetBundleRequest::m_Type>("m_Type", ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AssetBundleCreateRequest, OrrinEngine::AsyncOperation, "OrrinEngine",
                    "AssetBundleCreateRequest", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AssetBundleCreateRequest;
    builder.Constructor<>();
    builder.Method<&AssetBundleCreateRequest::get_assetBundle>("get_assetBundle");
    builder.Method<&AssetBundleCreateRequest::DisableCompatibilityChecks>("DisableCompatibilityChecks");
}
