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

namespace SR = ScriptRuntime;

std::vector<std::string>& BridgeLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace BridgeFake
{

std::string ScriptBehaviour::OwnerName() const
{
    auto* native = static_cast<::ScriptBehaviour*>(m_OrrinRuntimeReferenceData.cachedPtr);
    return native != nullptr ? native->GetName() : "?";
}

namespace
{
void Populate()
{
    SR::ClassOf<ReferenceData>();
    SR::ClassOf<Object>();
    SR::ClassOf<Component>();
    SR::ClassOf<Transform>();
    SR::ClassOf<Behaviour>();
    SR::ClassOf<ScriptBehaviour>();
    SR::ClassOf<ScriptableObject>();
    SR::ClassOf<GameObject>();
}
}

SCRIPT_DEFINE_IMAGE(Image, "BridgeEngine.dll", Populate)

}

namespace BridgeGame
{

void Receiver::OnPing()
{
    BridgeLog().push_back(OwnerName() + ":OnPing");
}

void Receiver::OnValue(System::String* text)
{
    BridgeLog().push_back(OwnerName() + ":OnValue:" + SR::ToUtf8(text));
}

void SelfDestroyer::OnPing()
{
    BridgeLog().push_back(OwnerName() + ":Destroying");
    auto* native = static_cast<::ScriptBehaviour*>(m_OrrinRuntimeReferenceData.cachedPtr);
    DestroyObjectImmediately(native->GetGameObjectPtr());
}

namespace
{
void Populate()
{
    SR::ClassOf<Receiver>();
    SR::ClassOf<DerivedReceiver>();
    SR::ClassOf<SelfDestroyer>();
    SR::ClassOf<Plain>();
    SR::ClassOf<Tuned>();
}
}

SCRIPT_DEFINE_IMAGE(Image, "BridgeGame.dll", Populate)

}

SCRIPT_DEFINE_STRUCT(BridgeFake, ReferenceData, "OrrinEngine", "ReferenceData", BridgeFake::Image)
{
    builder.Field<&BridgeFake::ReferenceData::instanceID>("instanceID");
    builder.Field<&BridgeFake::ReferenceData::cachedPtr>("cachedPtr");
}

SCRIPT_DEFINE_CLASS(BridgeFake::Object, System::Object, "OrrinEngine", "Object", BridgeFake::Image)
{
    builder.Field<&BridgeFake::Object::m_OrrinRuntimeReferenceData>("m_OrrinRuntimeReferenceData",
                                                                    SR::kFieldPrivate);
}
SCRIPT_DEFINE_CLASS(BridgeFake::Component, BridgeFake::Object, "OrrinEngine", "Component", BridgeFake::Image) {}
SCRIPT_DEFINE_CLASS(BridgeFake::Transform, BridgeFake::Component, "OrrinEngine", "Transform", BridgeFake::Image) {}
SCRIPT_DEFINE_CLASS(BridgeFake::Behaviour, BridgeFake::Component, "OrrinEngine", "Behaviour", BridgeFake::Image) {}
SCRIPT_DEFINE_CLASS(BridgeFake::ScriptBehaviour, BridgeFake::Behaviour, "OrrinEngine", "ScriptBehaviour",
                    BridgeFake::Image)
{
    builder.Constructor<>();
}
SCRIPT_DEFINE_CLASS(BridgeFake::ScriptableObject, BridgeFake::Object, "OrrinEngine", "ScriptableObject",
                    BridgeFake::Image) {}
SCRIPT_DEFINE_CLASS(BridgeFake::GameObject, BridgeFake::Object, "OrrinEngine", "GameObject", BridgeFake::Image) {}

SCRIPT_DEFINE_CLASS(BridgeGame::Receiver, BridgeFake::ScriptBehaviour, "BridgeGame", "Receiver", BridgeGame::Image)
{
    builder.Constructor<>();
    builder.Method<&BridgeGame::Receiver::OnPing>("OnPing");
    builder.Method<&BridgeGame::Receiver::OnValue>("OnValue");
}
SCRIPT_DEFINE_CLASS(BridgeGame::DerivedReceiver, BridgeGame::Receiver, "BridgeGame", "DerivedReceiver",
                    BridgeGame::Image)
{
    builder.Constructor<>();
}
SCRIPT_DEFINE_CLASS(BridgeGame::SelfDestroyer, BridgeFake::ScriptBehaviour, "", "SelfDestroyer", BridgeGame::Image)
{
    builder.Constructor<>();
    builder.Method<&BridgeGame::SelfDestroyer::OnPing>("OnPing");
}
SCRIPT_DEFINE_CLASS(BridgeGame::Plain, BridgeFake::ScriptBehaviour, "BridgeGame", "Plain", BridgeGame::Image)
{
    builder.Constructor<>();
}
SCRIPT_DEFINE_CLASS(BridgeGame::Tuned, BridgeFake::ScriptBehaviour, "BridgeGame", "Tuned", BridgeGame::Image)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(cached, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
}

void BridgeTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<ScriptBehaviour, TextAsset, ScriptAsset, ScriptingManager>();
    SR::Initialize();
    BridgeFake::Image();
    BridgeGame::Image();
    CreateMessageDispatchTable();
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    m_Calls = CreateObjectFromCode<DelayedCallManager>();
    SetManagerInSlot(kDelayedCallManagerSlot, m_Calls);

    m_Manager = CreateObjectFromCode<ScriptingManager>();
    m_Manager->SetAssemblyNames({"BridgeEngine.dll", "BridgeGame.dll"});
    {
        // The fake assemblies lack most of the common classes; their absence is logged once each.
        ObjectLogCapture quiet;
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
    EXPECT_NE(function, nullptr) << name;
    return function;
}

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
