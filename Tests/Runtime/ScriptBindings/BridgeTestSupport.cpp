/*
 * Builds the script side that the bridge tests run against: a small game assembly of behaviours,
 * and the fixture that starts the script runtime around each test. The behaviours write what they
 * receive into one process-wide log, which the tests compare with the expected order of calls.
 * SetUp registers native types, brings up both assembly images, then wakes a script manager over
 * them and registers the bindings; TearDown unwinds this with the managers destroyed last. The
 * remaining helpers attach behaviours, resolve internal calls and turn script exceptions into
 * comparable text.
 */
#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptComponentAdding.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Tests/Support/LogCapture.h"

namespace SR = ScriptRuntime;

// The list outlives each test, so SetUp empties it; callers get a reference and may also clear it
// midway.
std::vector<std::string>& BridgeLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace BridgeGame
{

void Receiver::OnPing()
{
    BridgeLog().push_back(OwnerName() + ":OnPing");
}

// Static and left alone by SetUp and TearDown, so a test that sets it has to empty it again.
std::function<void(const std::string& text)> Receiver::s_OnValueHook;

void Receiver::OnValue(System::String* text)
{
    const std::string value = SR::ToUtf8(text);
    BridgeLog().push_back(OwnerName() + ":OnValue:" + value);
    if (s_OnValueHook)
        s_OnValueHook(value);
}

void SelfDestroyer::OnPing()
{
    // Logged first, while the game object whose name is used still exists.
    BridgeLog().push_back(OwnerName() + ":Destroying");
    auto* native = static_cast<::ScriptBehaviour*>(m_OrrinRuntimeReferenceData.cachedPtr);
    // Has to stay the last statement: the destruction takes the native behaviour with it.
    DestroyObjectImmediately(native->GetGameObjectPtr());
}

namespace
{
// The returned classes are dropped; the calls matter for making each class known to the image,
// where assets look classes up by name.
void Populate()
{
    SR::ClassOf<Receiver>();
    SR::ClassOf<DerivedReceiver>();
    SR::ClassOf<SelfDestroyer>();
    SR::ClassOf<Plain>();
    SR::ClassOf<Tuned>();
    SR::ClassOf<Linked>();
}
}

SCRIPT_DEFINE_IMAGE(Image, "BridgeGame.dll", Populate)

}

SCRIPT_DEFINE_CLASS(BridgeGame::Receiver, FakeEngine::ScriptBehaviourBase, "BridgeGame", "Receiver", BridgeGame::Image)
{
    builder.Constructor<>();
    builder.Method<&BridgeGame::Receiver::OnPing>("OnPing");
    builder.Method<&BridgeGame::Receiver::OnValue>("OnValue");
}
// Registers no methods, so a message such as OnPing reaches it through the parent class Receiver.
SCRIPT_DEFINE_CLASS(BridgeGame::DerivedReceiver, BridgeGame::Receiver, "BridgeGame", "DerivedReceiver",
                    BridgeGame::Image)
{
    builder.Constructor<>();
}
// The empty namespace makes the full class name plain "SelfDestroyer", with no leading dot.
SCRIPT_DEFINE_CLASS(BridgeGame::SelfDestroyer, FakeEngine::ScriptBehaviourBase, "", "SelfDestroyer", BridgeGame::Image)
{
    builder.Constructor<>();
    builder.Method<&BridgeGame::SelfDestroyer::OnPing>("OnPing");
}
SCRIPT_DEFINE_CLASS(BridgeGame::Plain, FakeEngine::ScriptBehaviourBase, "BridgeGame", "Plain", BridgeGame::Image)
{
    builder.Constructor<>();
}
SCRIPT_DEFINE_CLASS(BridgeGame::Tuned, FakeEngine::ScriptBehaviourBase, "BridgeGame", "Tuned", BridgeGame::Image)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(cached, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
}

SCRIPT_DEFINE_CLASS(BridgeGame::Linked, FakeEngine::ScriptBehaviourBase, "BridgeGame", "Linked", BridgeGame::Image)
{
    SCRIPT_FIELD(partner);
}

void BridgeTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<ScriptBehaviour, TextAsset, ScriptAsset, ScriptingManager>();
    SR::Initialize();
    FakeEngine::Image();
    BridgeGame::Image();
    CreateMessageDispatchTable();
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    m_Calls = CreateObjectFromCode<DelayedCallManager>();
    SetManagerInSlot(kDelayedCallManagerSlot, m_Calls);

    m_Manager = CreateObjectFromCode<ScriptingManager>();
    // The order fixes the image indices: FakeEngine.dll is 0 and BridgeGame.dll is 1.
    m_Manager->SetAssemblyNames({"FakeEngine.dll", "BridgeGame.dll"});
    {
        // The fake assemblies lack most of the common classes; their absence is logged once each.
        LogCapture quiet;
        m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetLogPreHook(nullptr);
    ResetBehaviourScriptClasses();
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterTransformHierarchyBindings();
    BridgeLog().clear();
}

void BridgeTest::TearDown()
{
    SceneTest::TearDown();
    // Collected into a list first, so that destroying objects doesn't disturb the search; both
    // managers still exist at this point.
    std::vector<Object*> leftovers;
    Object::CollectObjectsOfClass(ScriptAsset::kClassID, &leftovers, false);
    Object::CollectObjectsOfClass(ScriptBehaviour::kClassID, &leftovers, false);
    for (Object* object : leftovers)
        DestroyObjectNow(object);
    m_Calls->ClearAll();
    SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
    DestroyObjectNow(m_Calls);
    DestroyObjectNow(m_Manager);
    ScriptingSetAssemblyImages({});
    ResetBehaviourScriptClasses();
}

// Behaviours of one class share one script asset. The class must not be null, since the lookup
// finds nothing for null and creation would then be handed it.
ScriptBehaviour* BridgeTest::AddScript(Orrin::GameObject* gameObject, SR::Class* klass)
{
    ScriptAsset* script = FindScriptAssetForClass(klass);
    if (script == nullptr)
        script = CreateScriptAssetForClass(klass);
    return static_cast<ScriptBehaviour*>(AddScriptBehaviourToGameObject(*gameObject, *script));
}

const void* BridgeTest::ResolveCall(const char* name)
{
    const void* function = ResolveInternalCall(name);
    // A failed expectation doesn't stop the test, so the null still reaches the caller.
    EXPECT_NE(function, nullptr) << name;
    return function;
}

// Other C++ exceptions pass through. An empty message leaves the trailing separator, as in
// "System.NullReferenceException: ".
std::string BridgeTest::Raised(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const SR::ScriptException& exception)
    {
        System::Exception* script = exception.GetException();
        SR::Class* klass = script->GetClass();
        return std::string(klass->nameSpace) + "." + klass->name + ": " + SR::ToUtf8(script->get_Message());
    }
    return std::string();
}

ScriptingObjectPtr BridgeTest::TypeOf(SR::Class* klass)
{
    return ScriptingClassGetSystemType(klass);
}
