#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Behaviours/LifecycleLogger.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"
#include "Tools/DataBuilder/ScriptingContent.h"

// Script behaviours of the first level: two loggers that report each entry point the engine calls (one
// starts disabled, so it is awakened but never enabled). The enabled one logs three frames, not the two its
// class starts with: the level's serialized value is what must reach the running instance.
void AddScriptBehaviourContent(DataBuild& build)
{
    ScriptAsset* logger = AddScriptAsset(build, kMainDataFile, "LifecycleLogger", "OrrinEngine",
                                         "OrrinEngine.dll");
    if (logger == nullptr)
        return;
    if (ScriptBehaviour* enabled = AddScriptedGameObject(build, "Lifecycle Logger", logger, true))
        if (auto* instance = reinterpret_cast<OrrinEngine::LifecycleLogger*>(enabled->GetInstance()))
            instance->framesToLog = 3;
    AddScriptedGameObject(build, "Disabled Lifecycle Logger", logger, false);
}
