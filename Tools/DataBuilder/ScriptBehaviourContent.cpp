#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"
#include "Tools/DataBuilder/ScriptingContent.h"

using Orrin::GameObject;

namespace
{
// A game object in the first level with one script behaviour of the asset's class.
void AddScriptedGameObject(DataBuild& build, const char* name, ScriptAsset* script, bool enabled)
{
    // Marked as an object of a file, the game object is never active in the hierarchy here, so the script is
    // stored but not run: its entry points would change the instance before it is written.
    GameObject* gameObject = CreateGameObjectWithTransform(name, false);
    if (gameObject == nullptr)
        return;
    build.Own(gameObject);
    gameObject->SetIsPersistent(true);
    auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
    if (behaviour == nullptr)
        return;
    // With the instance made here, its serialized fields are written with the behaviour.
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    behaviour->SetEnabled(enabled);
    gameObject->Activate();
    build.Add(kMainDataFile, *gameObject);
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        build.Add(kMainDataFile, *gameObject->GetComponentAtIndex(i));
}
} // namespace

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
