/*
 * Hands the class registry an ID and a registration function for each script bridge class, leaving
 * the other three arguments null; a class not listed here is not registered by this function.
 */
#include "Runtime/Scripting/ScriptingClassRegistration.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/TextAsset.h"

void RegisterScriptingBridgeClasses()
{
    ClassRegistry::AddClassRegistration(TextAsset::kClassID, &TextAsset::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ScriptAsset::kClassID, &ScriptAsset::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ScriptingManager::kClassID, &ScriptingManager::RegisterClass, nullptr, nullptr,
                                        nullptr);
}
