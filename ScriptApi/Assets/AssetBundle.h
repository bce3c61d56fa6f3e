#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/Object.h"

namespace System
{
class String;
class Type;
} // namespace System

namespace OrrinEngine
{

// A set of assets delivered at run time, found by lower-case name.
class AssetBundle : public Object
{
    SCRIPT_CLASS(AssetBundle)
public:
    AssetBundle() {}

    Object* get_mainAsset();
    // The first asset under the name of the type (or that game object's component of it), else null.
    Object* Load(System::String* name, System::Type* type);
    Object* Load(System::String* name);
    void Unload(bool unloadAllLoadedObjects);
};

// The asset is looked up in the bundle on each read.
class AssetBundleRequest : public AsyncOperation
{
    SCRIPT_CLASS(AssetBundleRequest)
public:
    AssetBundleRequest() {}
    OrrinEngine::Object* get_asset();
    ScriptRuntime::Ref<AssetBundle> m_AssetBundle = nullptr;
    ScriptRuntime::Ref<System::String> m_Path = nullptr;
    ScriptRuntime::Ref<System::Type> m_Type = nullptr;
};

class AssetBundleCreateRequest : public AsyncOperation
{
    SCRIPT_CLASS(AssetBundleCreateRequest)
public:
    AssetBundleCreateRequest() {}
    // The bundle the operation produced, or null.
    AssetBundle* get_assetBundle();
    // Before the operation runs: the bundle is accepted without comparing its hashes with this engine's.
    void DisableCompatibilityChecks();
};

}
