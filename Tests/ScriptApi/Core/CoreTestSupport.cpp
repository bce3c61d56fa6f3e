/*
 * Gives the script API tests a small game assembly and a fixture that starts enough of the engine
 * to run it. The classes in CoreGame write what happens to them into one shared list, which tests
 * compare with the entries they expect. SetUp registers engine classes and managers, loads both
 * script images through a ScriptingManager and then installs the bindings; TearDown destroys the
 * objects first and the managers after them. Time stands still until a test calls Frame, which
 * also runs the delayed calls. The free functions at the end build game objects and turn script
 * arrays into vectors.
 */
#include "Tests/ScriptApi/Core/CoreTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Support/VirtualClock.h"

#include <gc/gc.h>

#include <cstring>

namespace SR = ScriptRuntime;

namespace CoreGame
{

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Entries have the form name, colon, message: a receiver on "Hero" adds "Hero:OnPing".
void Receiver::OnPing()
{
    Log().push_back(SR::ToUtf8(get_name()) + ":OnPing");
}

void MouseReceiver::Note(const char* message)
{
    Log().push_back(SR::ToUtf8(get_name()) + ":" + message);
}

bool Climber::s_DestroyedOwnerKept = false;

namespace
{
// Hidden from the collector, which clears it when it frees the object.
GC_hidden_pointer s_Watched = 0;

// Kept out of line so that its pointers to the parent and the owner lie in a stack frame that is
// dead on return, where ClearStack can overwrite them. Inlined into OnClimb, they could stay
// visible to the collector. Returns false, with nothing changed, when the transform has no parent.
[[gnu::noinline]] bool LeaveAndDestroyParent(OrrinEngine::Transform* transform)
{
    OrrinEngine::Transform* parent = transform->get_parent();
    if (parent == nullptr)
        return false;
    // Detaching comes first: destroying the owner takes its children along, and this transform
    // belongs to the script that is still running.
    transform->set_parent(nullptr);
    System::Object* owner = parent->get_gameObject();
    s_Watched = GC_HIDE_POINTER(owner);
    // The owner is passed explicitly because the link holds a disguised value, from which the
    // collector could not tell which object to watch.
    GC_general_register_disappearing_link(reinterpret_cast<void**>(&s_Watched), owner);
    OrrinEngine::Object::DestroyImmediate(static_cast<OrrinEngine::Object*>(owner));
    return true;
}

// Overwrites the dead stack below the caller, so no stale copy of a pointer keeps its object alive.
[[gnu::noinline]] void ClearStack()
{
    volatile char bytes[64 * 1024];
    std::memset(const_cast<char*>(bytes), 0, sizeof bytes);
}
}

// Tests whether a destroyed game object can be reclaimed while one of its former children is still
// running a method. The steps depend on their order: destroy the parent, wipe the stack, collect,
// then read the link.
void Climber::OnClimb()
{
    Log().push_back(SR::ToUtf8(get_name()) + ":OnClimb");
    if (!LeaveAndDestroyParent(get_transform()))
        return;
    ClearStack();
    for (int i = 0; i < 3; ++i)
        SR::Collect();
    // The link still being set after the collections means something kept the owner reachable.
    s_DestroyedOwnerKept = s_Watched != 0;
    // A cleared link is already gone from the collector's table. One that is still registered must
    // be removed, or a later collection could zero s_Watched while it watches another object.
    if (s_Watched != 0)
        GC_unregister_disappearing_link(reinterpret_cast<void**>(&s_Watched));
    s_Watched = 0;
}

void NeedsReceiver::OnDestroy()
{
    Log().push_back(SR::ToUtf8(get_name()) + ":OnDestroy");
}

namespace
{
void Populate()
{
    SR::ClassOf<Receiver>();
    SR::ClassOf<DerivedReceiver>();
    SR::ClassOf<NeedsReceiver>();
    SR::ClassOf<PairA>();
    SR::ClassOf<PairB>();
    SR::ClassOf<Single>();
    SR::ClassOf<SingleChild>();
    SR::ClassOf<Climber>();
    SR::ClassOf<MouseReceiver>();
}
}

// SetUp passes this same image name to SetAssemblyNames, so the two strings must agree.
SCRIPT_DEFINE_IMAGE(Image, "CoreTestGame.dll", Populate)

}

SCRIPT_DEFINE_CLASS(CoreGame::Receiver, OrrinEngine::ScriptBehaviour, "CoreGame", "Receiver", CoreGame::Image)
{
    builder.Constructor<>();
    builder.Method<&CoreGame::Receiver::OnPing>("OnPing");
}
SCRIPT_DEFINE_CLASS(CoreGame::DerivedReceiver, CoreGame::Receiver, "CoreGame", "DerivedReceiver", CoreGame::Image)
{
    builder.Constructor<>();
}
SCRIPT_DEFINE_CLASS(CoreGame::NeedsReceiver, OrrinEngine::ScriptBehaviour, "CoreGame", "NeedsReceiver", CoreGame::Image)
{
    builder.Constructor<>();
    builder.Method<&CoreGame::NeedsReceiver::OnDestroy>("OnDestroy");
    builder.Attribute<OrrinEngine::RequireComponent>(SR::TypeObjectOf<CoreGame::Receiver>());
}
SCRIPT_DEFINE_CLASS(CoreGame::PairA, OrrinEngine::ScriptBehaviour, "CoreGame", "PairA", CoreGame::Image)
{
    builder.Constructor<>();
    // PairA and PairB require each other, which tests that adding requirements ends: adding PairA
    // to a bare game object gives Transform, PairB, PairA.
    builder.Attribute<OrrinEngine::RequireComponent>(SR::TypeObjectOf<CoreGame::PairB>());
}
SCRIPT_DEFINE_CLASS(CoreGame::PairB, OrrinEngine::ScriptBehaviour, "CoreGame", "PairB", CoreGame::Image)
{
    builder.Constructor<>();
    builder.Attribute<OrrinEngine::RequireComponent>(SR::TypeObjectOf<CoreGame::PairA>());
}
SCRIPT_DEFINE_CLASS(CoreGame::Single, OrrinEngine::ScriptBehaviour, "CoreGame", "Single", CoreGame::Image)
{
    builder.Constructor<>();
    builder.Attribute<OrrinEngine::DisallowMultipleComponent>();
}
// Carries no attribute of its own; the limit to one component reaches it through its base, Single.
SCRIPT_DEFINE_CLASS(CoreGame::SingleChild, CoreGame::Single, "CoreGame", "SingleChild", CoreGame::Image)
{
    builder.Constructor<>();
}

void CoreApiTest::SetUp()
{
    BindingTest::SetUp();
    RegisterTestClasses<Orrin::GameObject, Orrin::Component, Transform, Behaviour, DelayedCallManager, TagManager,
                        ScriptBehaviour, TextAsset, ScriptAsset, ScriptingManager>();
    // Registers the defaults only while the "Default" layer is unknown, so tags and layers already
    // set up are not registered again.
    if (NameToLayer("Default") == -1)
        RegisterDefaultTagsAndLayers();
    Orrin::GameObject::CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    CreateMessageDispatchTable();
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    VirtualClock::Install(0.0, 0);
    m_Calls = CreateObjectFromCode<DelayedCallManager>();
    SetManagerInSlot(kDelayedCallManagerSlot, m_Calls);

    OrrinEngine::GetScriptImage();
    CoreGame::Image();
    m_Manager = CreateObjectFromCode<ScriptingManager>();
    m_Manager->SetAssemblyNames({"OrrinEngine.dll", "CoreTestGame.dll"});
    {
        // Classes the engine assembly does not have yet are logged once each.
        LogCapture quiet;
        m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetLogPreHook(nullptr);
    ResetBehaviourScriptClasses();
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterTransformBindings();
    RegisterTransformHierarchyBindings();
    // Needed for each test, since destroying a NeedsReceiver during the previous TearDown can
    // itself add an OnDestroy entry.
    CoreGame::Log().clear();
}

void CoreApiTest::TearDown()
{
    {
        LogCapture quiet;
        DestroyGameObjectHierarchies();
        // Objects are gathered before the first is destroyed, so the search never runs over a set
        // that is changing.
        std::vector<Object*> leftovers;
        Object::CollectObjectsOfClass(Orrin::Component::kClassID, &leftovers, false);
        Object::CollectObjectsOfClass(ScriptAsset::kClassID, &leftovers, false);
        for (Object* object : leftovers)
            DestroyObjectNow(object);
    }
    m_Calls->ClearAll();
    // The slot is emptied before the manager is destroyed, so it never points to a dead object.
    SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
    DestroyObjectNow(m_Calls);
    VirtualClock::Uninstall();
    DestroyObjectNow(m_Manager);
    ResetBehaviourScriptClasses();
    DestroyBehaviourManagers();
    Orrin::GameObject::CleanupClass();
    BindingTest::TearDown();
}

// The clock moves before the update, so calls falling due within the given seconds run in this
// frame. Object::Destroy without delay takes effect here.
void CoreApiTest::Frame(double seconds)
{
    VirtualClock::SetTime(VirtualClock::Time() + seconds);
    m_Calls->Update(2);
}

// A null array gives an empty vector. The cast is unchecked, so the elements must be engine
// objects.
std::vector<OrrinEngine::Object*> Elements(System::Array* array)
{
    std::vector<OrrinEngine::Object*> result;
    for (int32_t i = 0; array != nullptr && i < array->get_Length(); ++i)
        result.push_back(static_cast<OrrinEngine::Object*>(array->GetValue(i)));
    return result;
}

std::vector<std::string> Names(System::Array* array)
{
    std::vector<std::string> result;
    for (OrrinEngine::Object* object : Elements(array))
        result.push_back(SR::ToUtf8(object->get_name()));
    return result;
}

// Links the engine transforms directly instead of going through the script API. Both game objects
// must still be alive, as their cached engine pointers are used without a check.
void Parent(OrrinEngine::GameObject* child, OrrinEngine::GameObject* parent)
{
    auto* c = static_cast<Orrin::GameObject*>(child->m_OrrinRuntimeReferenceData.cachedPtr);
    auto* p = static_cast<Orrin::GameObject*>(parent->m_OrrinRuntimeReferenceData.cachedPtr);
    c->GetTransformComponent()->SetParent(p->GetTransformComponent(), Transform::kLocalPositionStays);
}

OrrinEngine::GameObject* MakeGameObject(const char* name, OrrinEngine::GameObject* parent)
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Str(name));
    if (parent != nullptr)
        Parent(gameObject, parent);
    return gameObject;
}
SCRIPT_DEFINE_CLASS(CoreGame::Climber, OrrinEngine::ScriptBehaviour, "CoreGame", "Climber", CoreGame::Image)
{
    SCRIPT_METHOD(OnClimb);
}

SCRIPT_DEFINE_CLASS(CoreGame::MouseReceiver, OrrinEngine::ScriptBehaviour, "CoreGame", "MouseReceiver", CoreGame::Image)
{
}
