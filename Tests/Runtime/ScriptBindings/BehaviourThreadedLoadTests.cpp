#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

#include <thread>

namespace
{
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

}
