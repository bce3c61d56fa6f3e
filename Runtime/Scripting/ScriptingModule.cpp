/*
 * Hands the engine a constant description of the scripting module: its name, a callback that
 * registers the four script-side classes and one that registers the coroutine internal calls.
 * Fetching the description registers nothing; that happens when its holder calls the callbacks.
 */
#include "Runtime/Scripting/ScriptingModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/CoroutineResourceBindings.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/TextAsset.h"

namespace
{
void RegisterScriptingClasses()
{
    ClassRegistry::AddClassRegistration(TextAsset::kClassID, &TextAsset::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ScriptAsset::kClassID, &ScriptAsset::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ScriptingManager::kClassID, &ScriptingManager::RegisterClass, nullptr, nullptr,
                                        nullptr);
    // ScriptBehaviour is the one class here registered with an initialise and a cleanup function;
    // the other three pass null for both.
    ClassRegistry::AddClassRegistration(ScriptBehaviour::kClassID, &ScriptBehaviour::RegisterClass,
                                        &ScriptBehaviour::InitializeClass, nullptr, &ScriptBehaviour::CleanupClass);
}

void RegisterScriptingInternalCalls()
{
    RegisterCoroutineInternalCalls();
    RegisterCoroutineResourceBindings();
}
} // namespace

const EngineModule& GetScriptingModule()
{
    static const EngineModule module = {
        "Scripting", &RegisterScriptingClasses, &RegisterScriptingInternalCalls, nullptr, nullptr, nullptr};
    return module;
}
