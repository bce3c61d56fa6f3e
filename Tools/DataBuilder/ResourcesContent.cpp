#include "Tools/DataBuilder/ResourcesContent.h"

#include "Runtime/Core/Allocator/TempString.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"
#include "Tools/DataBuilder/ScriptingContent.h"

using Orrin::GameObject;

namespace
{
// A prefab: a game object of the resources file with its transform, active when instantiated.
GameObject* AddPrefab(DataBuild& build, ResourceManager& manager, const std::string& path, const char* name)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name, false);
    if (gameObject == nullptr)
        return nullptr;
    build.Own(gameObject);
    gameObject->SetIsPersistent(true);
    gameObject->Activate();
    AddResource(build, manager, path, *gameObject);
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        build.Add(kResourcesFile, *gameObject->GetComponentAtIndex(i));
    return gameObject;
}

TextAsset* AddTextAsset(DataBuild& build, ResourceManager& manager, const std::string& path, const char* name, const std::string& text)
{
    auto* asset = CreateObjectFromCode<TextAsset>();
    if (asset == nullptr)
        return nullptr;
    build.Own(asset);
    asset->SetName(name);
    asset->SetScriptTextRaw(text);
    AddResource(build, manager, path, *asset);
    return asset;
}
} // namespace

void AddResource(DataBuild& build, ResourceManager& manager, const std::string& path, Object& object)
{
    build.Add(kResourcesFile, object);
    manager.AddResource(ToLowerCopy(path), object.GetInstanceID());
}

// The resource manager and the sample resources: a greeting text whose bytes go on past a zero byte, and a
// pickup prefab that needs the greeting first. A first-level logger loads them at Start.
void AddResources(DataBuild& build)
{
    ResourceManager* manager = build.Create<ResourceManager>(kMainDataFile);
    if (manager == nullptr)
        return;
    const std::string greetingText("Hello from the resources!\0\x01\x02", 28);
    TextAsset* greeting = AddTextAsset(build, *manager, "Config/Greeting", "Greeting", greetingText);
    GameObject* pickup = AddPrefab(build, *manager, "Prefabs/Pickup", "Pickup");
    if (greeting != nullptr && pickup != nullptr)
        manager->AddDependencies(pickup->GetInstanceID(), {greeting->GetInstanceID()});
    if (ScriptAsset* logger =
            AddScriptAsset(build, kMainDataFile, "ResourceLoadLogger", "OrrinEngine", "OrrinEngine.dll"))
        AddScriptedGameObject(build, "Resource Load Logger", logger, true);
}
