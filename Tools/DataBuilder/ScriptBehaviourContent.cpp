#include "Runtime/Scripting/ScriptAsset.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"
#include "Tools/DataBuilder/ScriptingContent.h"

// Script behaviours of the first level: two loggers that report each entry point the engine calls (one
// starts disabled, so it is awakened but never enabled).
void AddScriptBehaviourContent(DataBuild& build)
{
    ScriptAsset* logger = AddScriptAsset(build, kMainDataFile, "LifecycleLogger", "OrrinEngine",
                                         "OrrinEngine.dll");
    if (logger == nullptr)
        return;
    AddScriptedGameObject(build, "Lifecycle Logger", logger, true);
    AddScriptedGameObject(build, "Disabled Lifecycle Logger", logger, false);
}
