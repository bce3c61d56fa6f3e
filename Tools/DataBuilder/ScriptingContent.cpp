#include "Tools/DataBuilder/ScriptingContent.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Tools/DataBuilder/DataBuild.h"

using Orrin::GameObject;

const std::vector<std::string> kScriptAssemblyNames = {"OrrinEngine.dll"};

ScriptingManager* AddScriptingManager(DataBuild& build, const std::vector<std::string>& assemblyNames)
{
    ScriptingManager* manager = build.Create<ScriptingManager>(kMainDataFile);
    if (manager == nullptr)
        return nullptr;
    manager->SetAssemblyNames(assemblyNames);
    // Opened as the player opens them, so the script assets find their classes and the behaviours are
    // written with their instances' fields. The builder's assemblies lack common classes the content never
    // uses; the player reports those, the builder would fail on them.
    manager->SetReportsMissingCommonClasses(false);
    manager->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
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
    script->Init(std::string(), className, nameSpace, assemblyName, false);
    script->SetName(className.c_str());
    script->SetExecutionOrder(executionOrder);
    // The class's cache, so behaviours of this script are written with their instances' fields.
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}

ScriptBehaviour* AddScriptedGameObject(DataBuild& build, const char* name, ScriptAsset* script, bool enabled)
{
    // Marked as an object of a file, the game object is never active in the hierarchy here, so the script is
    // stored but not run: its entry points would change the instance before it is written.
    GameObject* gameObject = CreateGameObjectWithTransform(name, false);
    if (gameObject == nullptr)
        return nullptr;
    build.Own(gameObject);
    gameObject->SetIsPersistent(true);
    auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
    if (behaviour == nullptr)
        return nullptr;
    // With the instance made here, its serialized fields are written with the behaviour.
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    behaviour->SetEnabled(enabled);
    gameObject->Activate();
    build.Add(kMainDataFile, *gameObject);
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        build.Add(kMainDataFile, *gameObject->GetComponentAtIndex(i));
    return behaviour;
}

void AddScriptingContent(DataBuild& build)
{
    AddScriptingManager(build, kScriptAssemblyNames);
}
