#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ObjectCloning.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

#include <thread>

namespace
{
using BridgeGame::Linked;
using BridgeGame::Tuned;

class BehaviourThreadedLoad : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        InstallScriptBehaviourFieldSerialization();
        // The fake engine assembly is not "OrrinEngine.dll", so the serializer learns its classes here.
        ScriptFieldCommonClasses common;
        common.scriptBehaviour = ScriptRuntime::ClassOf<FakeEngine::ScriptBehaviourBase>();
        common.engineObject = ScriptRuntime::ClassOf<FakeEngine::EngineObject>();
        common.systemObject = ScriptRuntime::ClassOf<System::Object>();
        SetScriptFieldCommonClasses(common);
    }
    void TearDown() override
    {
        SetScriptFieldCommonClasses({});
        BridgeTest::TearDown();
    }
};

// A behaviour read on the loading thread gets its constructor there, before its fields are read: the loaded
// value of a serialized field survives its member initialiser, and an unserialized one has its initial value.
TEST_F(BehaviourThreadedLoad, LoadedFieldsOutliveTheConstructor)
{
    ScriptBehaviour* source = AddScript(Make("source"), ScriptRuntime::ClassOf<Tuned>());
    auto* original = reinterpret_cast<Tuned*>(source->GetInstance());
    ASSERT_NE(original, nullptr);
    original->speed = 9;
    original->cached = 8;
    const std::vector<uint8_t> bytes =
        WriteBytes(0, [&](BinaryWriteTransfer& transfer) { source->WriteBinary(transfer); });

    Object* loaded = nullptr;
    std::thread loader([&] {
        loaded = Object::CreateByClassID(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectUnregistered);
        ReadBytes(bytes, kLoadingThreadTransfer, [&](BinaryReadTransfer& transfer) { loaded->ReadBinary(transfer); });
    });
    loader.join();
    auto* behaviour = static_cast<ScriptBehaviour*>(loaded);
    behaviour->AwakeFromLoad(kDidLoadThreaded);

    auto* instance = reinterpret_cast<Tuned*>(behaviour->GetInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->speed, 9);
    EXPECT_EQ(instance->cached, 7);
    DestroyObjectNow(behaviour);
}

using BehaviourClone = BehaviourThreadedLoad;

// Behaviours of a copied hierarchy that refer to each other refer to each other's copies, whichever of them is
// read first: every copy's instance exists before any copy's fields are read.
TEST_F(BehaviourClone, LinksAmongCopiedBehavioursLeadToTheCopies)
{
    Orrin::GameObject* root = Make("root");
    Orrin::GameObject* child = Make("child", root);
    auto* first = reinterpret_cast<Linked*>(AddScript(root, ScriptRuntime::ClassOf<Linked>())->GetInstance());
    auto* second = reinterpret_cast<Linked*>(AddScript(child, ScriptRuntime::ClassOf<Linked>())->GetInstance());
    first->partner = second;
    second->partner = first;

    auto* copy = static_cast<Orrin::GameObject*>(CloneObject(*root));
    ASSERT_NE(copy, nullptr);
    auto* copyFirst = reinterpret_cast<Linked*>(copy->QueryComponent<ScriptBehaviour>()->GetInstance());
    auto* copySecond = reinterpret_cast<Linked*>(
        T(copy).GetChild(0)->GetGameObjectPtr()->QueryComponent<ScriptBehaviour>()->GetInstance());
    ASSERT_NE(copyFirst, nullptr);
    ASSERT_NE(copySecond, nullptr);
    EXPECT_NE(copyFirst, first);
    EXPECT_EQ(copyFirst->partner, copySecond);
    EXPECT_EQ(copySecond->partner, copyFirst);
}

}
