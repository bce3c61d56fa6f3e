#include "Tools/DataBuilder/ScriptingContent.h"

#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Tools/DataBuilder/DataBuild.h"

const std::vector<std::string> kScriptAssemblyNames = {"OrrinEngine.dll"};

ScriptingManager* AddScriptingManager(DataBuild& build, const std::vector<std::string>& assemblyNames)
{
    ScriptingManager* manager = build.Create<ScriptingManager>(kMainDataFile);
    if (manager != nullptr)
        manager->SetAssemblyNames(assemblyNames);
    return manager;
}

ScriptAsset* AddScriptAsset(DataBuild& build, const std::string& fileName, const std::string& className,
                            const std::string& nameSpace, const std::string& assemblyName, int executionOrder)
{
    if (GetScriptingManagerPtr() == nullptr)
        return nullptr;
    ScriptAsset* script = build.Create<ScriptAsset>(fileName);
    if (script == nullptr)
        return nullptr;
    // The builder does not load the assemblies, so no cache is built here: the player builds it on load.
    script->Init(std::string(), className, nameSpace, assemblyName, false);
    script->SetName(className.c_str());
    script->SetExecutionOrder(executionOrder);
    return script;
}

void AddScriptingContent(DataBuild& build)
{
    AddScriptingManager(build, kScriptAssemblyNames);
}
