/*
 * Builds a small scripting engine for behaviour tests and steps it one frame at a time. Setup
 * loads the script images, registers the classes, creates the managers and wakes the script
 * manager; tests then add behaviours and call Frame, which moves a virtual clock and runs the
 * managers and delayed calls in a fixed order. Teardown destroys the test objects before the
 * managers they depend on.
 */
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"

#include <string>
#include <vector>

void BehaviourFrameTest::SetUpWithImages(std::initializer_list<ScriptRuntime::Image*> gameImages)
{
    BindingTest::SetUp();
    std::vector<ScriptRuntime::Image*> images{OrrinEngine::GetScriptImage()};
    // The engine's image stays first, with the game images after it; the assembly names handed to
    // the script manager below follow the same order.
    images.insert(images.end(), gameImages.begin(), gameImages.end());
    ScriptingSetAssemblyImages(images);
    RegisterTestClasses<Orrin::GameObject, Orrin::Component, Transform, Behaviour, DelayedCallManager,
                        ScriptBehaviour, ScriptAsset, ScriptingManager>();
    Orrin::GameObject::CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    ResetBehaviourScriptClasses();
    InstallScriptingWrapperHooks();
    CreateMessageDispatchTable();
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    RegisterAllInternalCalls();
    VirtualClock::Install();
    m_Calls = CreateObjectFromCode<DelayedCallManager>();
    // Engine code finds the delayed call manager through its slot, so it must be there before any
    // behaviour schedules a call.
    SetManagerInSlot(kDelayedCallManagerSlot, m_Calls);
    // The script manager binds the engine's classes to their script classes, so engine objects get wrappers.
    std::vector<std::string> names;
    for (ScriptRuntime::Image* image : images)
        names.push_back(image->name);
    m_Manager = CreateObjectFromCode<ScriptingManager>();
    m_Manager->SetAssemblyNames(names);
    {
        // Classes the engine assembly does not have yet are logged once each.
        LogCapture quiet;
        m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetLogPreHook(nullptr);
    ResetBehaviourScriptClasses();
}

void BehaviourFrameTest::TearDown()
{
    // IDs are kept instead of pointers because a test may destroy an object itself; its ID then
    // resolves to null and is skipped.
    for (int id : m_GameObjects)
        if (Object* gameObject = Object::IDToPointer(id))
            DestroyObjectImmediately(gameObject);
    m_GameObjects.clear();
    // Calls still pending are dropped before the manager leaves its slot and is destroyed, so none
    // carries over to another test.
    m_Calls->ClearAll();
    SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
    DestroyObjectNow(m_Calls);
    VirtualClock::Uninstall();
    DestroyObjectNow(m_Manager);
    DestroyBehaviourManagers();
    Orrin::GameObject::CleanupClass();
    ResetBehaviourScriptClasses();
    BindingTest::TearDown();
}

// The script class is attached after the component has been added to an active game object. The
// object's ID is recorded so that TearDown destroys it.
ScriptBehaviour* BehaviourFrameTest::AddBehaviour(const char* name, ScriptRuntime::Class* klass)
{
    Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name, true);
    m_GameObjects.push_back(gameObject->GetInstanceID());
    auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
    behaviour->SetScriptFromClass(klass);
    return behaviour;
}

// Runs exactly one fixed step per call, however large deltaTime is.
void BehaviourFrameTest::Frame(double deltaTime)
{
    // The clock moves first, so a delayed call that falls due within deltaTime can run in this
    // same frame.
    VirtualClock::Advance(deltaTime);
    m_Calls->Update(kRunStartupFrame);
    Mark("Fixed");
    GetFixedBehaviourManager().Update();
    m_Calls->Update(kRunFixedFrameRate);
    GetBehaviourManager().Update();
    m_Calls->Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    // Dynamic-rate calls get a second pass here, so one that became due or was scheduled during
    // the late update need not wait for the next frame.
    m_Calls->Update(kRunDynamicFrameRate);
    Mark("EndOfFrame");
    m_Calls->Update(kEndOfFrame);
}
