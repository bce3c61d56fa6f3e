/*
 * Gives native code and scripts one entry to asset lookup and unloading. The methods hold no
 * state: they forward their arguments to engine functions bound by a signature string, and the
 * one-argument Load goes through the two-argument one. The class definition at the end exposes the
 * same functions to scripts, while the templates in the header stay native only.
 */
#include "ScriptApi/Coroutines/Resources.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// The function pointer type and the signature string describe the same call, so a parameter change
// has to be made in both, in the same order.
Object* Resources::Load(System::String* path, System::Type* systemTypeInstance)
{
    return SCRIPT_INTERNAL_CALL(OrrinEngine::Object* (*)(System::String*, System::Type*),
                                "OrrinEngine.Resources::Load(System.String,System.Type)")(path, systemTypeInstance);
}

Object* Resources::Load(System::String* path)
{
    // Object is the base of the engine's script classes, so passing its type puts no narrower type
    // on the lookup.
    return Load(path, ScriptRuntime::TypeObjectOf<OrrinEngine::Object>());
}

// The result is an untyped array; ConvertObjects in the header turns it into an array of a given
// class.
System::Array* Resources::FindObjectsOfTypeAll(System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(System::Array* (*)(System::Type*),
                                "OrrinEngine.Resources::FindObjectsOfTypeAll(System.Type)")(type);
}

// The type comes first and the path second, the reverse of Load.
Object* Resources::GetBuiltinResource(System::Type* type, System::String* path)
{
    return SCRIPT_INTERNAL_CALL(OrrinEngine::Object* (*)(System::Type*, System::String*),
                                "OrrinEngine.Resources::GetBuiltinResource(System.Type,System.String)")(type, path);
}

void Resources::UnloadAsset(OrrinEngine::Object* assetToUnload)
{
    SCRIPT_INTERNAL_CALL(void (*)(OrrinEngine::Object*), "OrrinEngine.Resources::UnloadAsset(OrrinEngine.Object)")(assetToUnload);
}

AsyncOperation* Resources::UnloadUnusedAssets()
{
    return SCRIPT_INTERNAL_CALL(AsyncOperation* (*)(), "OrrinEngine.Resources::UnloadUnusedAssets()")();
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Resources, System::Object, "OrrinEngine", "Resources", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Resources;
    using OrrinEngine::Object;
    builder.Constructor<>();
    // Load is overloaded, so each cast picks one overload to register; both share a single script
    // name and differ by parameters.
    builder.Method<static_cast<Object* (*)(System::String*, System::Type*)>(&Resources::Load)>("Load");
    builder.Method<static_cast<Object* (*)(System::String*)>(&Resources::Load)>("Load");
    builder.Method<&Resources::FindObjectsOfTypeAll>("FindObjectsOfTypeAll");
    builder.Method<&Resources::GetBuiltinResource>("GetBuiltinResource");
    builder.Method<&Resources::UnloadAsset>("UnloadAsset");
    builder.Method<&Resources::UnloadUnusedAssets>("UnloadUnusedAssets");
}
