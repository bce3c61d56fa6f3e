/*
 * Brings up the engine in one process for benchmark programs, either as the object model alone or
 * with the script runtime on top, and makes objects to measure. The two start functions are
 * alternatives: the script one does not call the other but repeats the list, dispatch-table and
 * handler steps with its own class registration. Both work through global engine state and return
 * nothing, so a benchmark calls one of them before it creates objects.
 */
#include "Tests/Support/BenchmarkEngine.h"

#include "Game/DebugOverlay/VorrelImage.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"
#include "UiToolkit/UiToolkitImage.h"

#include <string>
#include <vector>

void RegisterTestModuleClasses();

void StartBenchmarkObjectModel()
{
    Object::StaticInitialize();
    RegisterTestModuleClasses();
    ClassRegistry::RunClassRegistrations();
    Orrin::GameObject::CreateActiveGameObjectLists();
    CreateMessageDispatchTable();
    ResolveClassMessageHandlers();
}

void StartBenchmarkScriptEngine(ScriptRuntime::Image* own)
{
    // The runtime comes up before any image is asked for, since the list below is built from the
    // images' own getters.
    ScriptRuntime::Initialize();
    RegisterScriptApiBindings();
    std::vector<ScriptRuntime::Image*> images{OrrinEngine::GetScriptImage(), UiToolkit::GetScriptImage(),
                                              Game::GetVorrelImage(), Game::GetScriptImage()};
    // The benchmark's image goes last: with one there are five images, without it the four above.
    if (own != nullptr)
        images.push_back(own);
    ScriptingSetAssemblyImages(images);
    RegisterTestClasses<Orrin::GameObject, DelayedCallManager, ScriptBehaviour, ScriptingManager>();
    Orrin::GameObject::CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    ResetBehaviourScriptClasses();
    InstallScriptingWrapperHooks();
    CreateMessageDispatchTable();
    // Runs between creating the dispatch table and resolving the handlers, a step the object model
    // start does not have.
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    RegisterAllInternalCalls();
    InstallScriptBehaviourFieldSerialization();
    VirtualClock::Install();
    SetManagerInSlot(kDelayedCallManagerSlot, CreateObjectFromCode<DelayedCallManager>());
    std::vector<std::string> names;
    // Read from the finished list, so the manager gets one name per image, in the same order and
    // with the benchmark's own included.
    for (ScriptRuntime::Image* image : images)
        names.push_back(image->name);
    auto* manager = CreateObjectFromCode<ScriptingManager>();
    manager->SetAssemblyNames(names);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ResetBehaviourScriptClasses();
}

OrrinEngine::Transform* BenchmarkObject(const char* name, OrrinEngine::Transform* parent)
{
    Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name, true);
    // The cast is unchecked: it relies on the wrapper of a transform component being a script
    // Transform.
    auto* transform =
        reinterpret_cast<OrrinEngine::Transform*>(GetOrCreateScriptingWrapper(gameObject->GetTransformComponent()));
    // Parenting goes through the script API's setter, not the native transform; a null parent
    // leaves the new object as created.
    if (parent != nullptr)
        transform->set_parent(parent);
    return transform;
}
