#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include <cstring>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Support/LogCapture.h"

using BridgeGame::Plain;
using BridgeGame::Receiver;
using BridgeGame::SelfDestroyer;
using ScriptRuntime::ClassOf;

namespace
{
class BridgeScriptAssets : public BridgeTest
{
protected:
    ScriptAsset* MakeAsset(const char* className, const char* nameSpace, const char* assembly)
    {
        ScriptAsset* script = CreateObjectFromCode<ScriptAsset>();
        script->Init("", className, nameSpace, assembly, false);
        script->AwakeFromLoad(kDefaultAwakeFromLoad);
        return script;
    }
};

// The asset finds its class by its names and shares the class's cache; a missing class gives type -7.
TEST_F(BridgeScriptAssets, AssetResolvesItsClass)
{
    ScriptAsset* receiver = MakeAsset("Receiver", "BridgeGame", "BridgeGame.dll");
    EXPECT_EQ(receiver->GetScriptClass(), ClassOf<Receiver>());
    EXPECT_EQ(receiver->GetScriptType(), 0);
    EXPECT_EQ(receiver->GetScriptFullClassName(), "BridgeGame.Receiver");

    ScriptAsset* twin = MakeAsset("Receiver", "BridgeGame", "BridgeGame.dll");
    EXPECT_EQ(twin->GetScriptCache(), receiver->GetScriptCache());

    ScriptAsset* missing = MakeAsset("Gone", "BridgeGame", "BridgeGame.dll");
    EXPECT_EQ(missing->GetScriptClass(), nullptr);
    EXPECT_EQ(missing->GetScriptType(), -7);

    ScriptAsset* global = CreateScriptAssetForClass(ClassOf<SelfDestroyer>());
    EXPECT_EQ(global->GetScriptFullClassName(), "SelfDestroyer");
    EXPECT_EQ(global->GetAssemblyName(), "BridgeGame.dll");
    EXPECT_EQ(global->GetScriptType(), 0);
}

// The threaded-load awake does not rebuild what the loading thread built.
TEST_F(BridgeScriptAssets, ThreadedLoadBuildsTheCacheOnce)
{
    ScriptAsset* script = MakeAsset("Plain", "BridgeGame", "BridgeGame.dll");
    script->ThreadAwake();
    ScriptAssetCache* built = script->GetScriptCache();
    const int references = built->GetRefCount();
    script->AwakeFromLoad(kDidLoadThreaded);
    EXPECT_EQ(script->GetScriptCache(), built);
    EXPECT_EQ(built->GetRefCount(), references);
}

// Lookups walk the registry in ID order and drop IDs of assets that are gone, still finding later matches.
TEST_F(BridgeScriptAssets, RegistryLookupsSkipUnloadedAssets)
{
    ScriptAsset* first = MakeAsset("Receiver", "BridgeGame", "BridgeGame.dll");
    ScriptAsset* second = MakeAsset("Receiver", "BridgeGame", "Other.dll");
    const size_t registered = m_Manager->GetScriptSet().size();
    DestroyObjectNow(first);

    // A walk that matches nothing passes every ID, so the dead one is dropped.
    EXPECT_EQ(FindScriptAssetByClassName("Nobody"), nullptr);
    EXPECT_EQ(m_Manager->GetScriptSet().size(), registered - 1);
    EXPECT_EQ(FindScriptAssetByClassName("Receiver"), second);
    EXPECT_EQ(FindScriptAsset("Receiver", "BridgeGame", "Other.dll"), second);
    EXPECT_EQ(FindScriptAsset("Receiver", "BridgeGame", "BridgeGame.dll"), nullptr);
    EXPECT_EQ(FindScriptAssetForClass(ClassOf<Receiver>()), second);
    EXPECT_EQ(FindScriptAssetForClass(nullptr), nullptr);
}

// The serialized form holds the names and flags and reads back into an asset of the same class.
TEST_F(BridgeScriptAssets, SerializedFormRoundTrips)
{
    ScriptAsset* source = MakeAsset("Plain", "BridgeGame", "BridgeGame.dll");
    source->SetName("Plain");
    source->SetExecutionOrder(-5);
    source->SetPropertiesHash(0xfeedu);
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*source, bytes, 0);

    ScriptAsset* copy = CreateObjectFromCode<ScriptAsset>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_STREQ(copy->GetName(), "Plain");
    EXPECT_EQ(copy->GetExecutionOrder(), -5);
    EXPECT_EQ(copy->GetPropertiesHash(), 0xfeedu);
    EXPECT_EQ(copy->GetScriptFullClassName(), "BridgeGame.Plain");
    EXPECT_EQ(copy->GetScriptClass(), ClassOf<Plain>());
    // Name (4 + 8 with padding), order, hash, three names and the final byte without padding.
    EXPECT_EQ(bytes.size(), size_t(12 + 4 + 4 + (4 + 8) + (4 + 12) + (4 + 16) + 1));
}

// Text assets keep raw bytes, zeros included, through their serialized form.
TEST_F(BridgeScriptAssets, TextAssetKeepsRawBytes)
{
    TextAsset* source = CreateObjectFromCode<TextAsset>();
    const std::string raw("a\0b", 3);
    source->SetScriptText(raw);
    source->SetPathName("texts/a.bytes");
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*source, bytes, 0);
    TextAsset* copy = CreateObjectFromCode<TextAsset>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_EQ(copy->GetScriptText(), raw);
    EXPECT_EQ(copy->GetPathName(), "texts/a.bytes");
    EXPECT_STREQ(copy->GetScriptClassName(), "");
    DestroyObjectNow(source);
    DestroyObjectNow(copy);
}

// The manager maps engine classes to their own script class or their nearest base's, and back only for own ones.
TEST_F(BridgeScriptAssets, ManagerClassTables)
{
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(Transform::kClassID), ClassOf<FakeEngine::Transform>());
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(Orrin::GameObject::kClassID), ClassOf<FakeEngine::GameObject>());
    // Class 227 (a test behaviour) has no script class of its own: its base's stands for it.
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(TestBehaviour::kClassID), ClassOf<FakeEngine::Behaviour>());
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(ClassOf<FakeEngine::Behaviour>()), Behaviour::kClassID);
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(ClassOf<Receiver>()), -1);

    struct Case
    {
        ScriptRuntime::Class* klass;
        int classID;
    } cases[] = {
        {ClassOf<Receiver>(), ScriptBehaviour::kClassID},
        {ClassOf<FakeEngine::ScriptBehaviourBase>(), ScriptBehaviour::kClassID},
        {ClassOf<FakeEngine::ScriptableObject>(), ScriptBehaviour::kClassID},
        {ClassOf<FakeEngine::Transform>(), Transform::kClassID},
        {ClassOf<FakeEngine::EngineObject>(), 0},
        {ClassOf<System::Object>(), -1},
        {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingManager::GetEngineClassIDForScriptingClass(c.klass), c.classID)
            << (c.klass ? ScriptingClassGetName(c.klass) : "null");
    EXPECT_EQ(m_Manager->AssemblyImageIndex(BridgeGame::Image()), 1);
    EXPECT_EQ(m_Manager->GetAssemblyImage(0), FakeEngine::Image());
}
} // namespace

namespace
{
// The manager's serialized form keeps its script registry and assembly names, in that order.
TEST_F(BridgeScriptAssets, ManagerSerializedFormRoundTrips)
{
    ScriptAsset* script = MakeAsset("Plain", "BridgeGame", "BridgeGame.dll");
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*m_Manager, bytes, 0);

    ScriptingManager* copy = CreateObjectFromCode<ScriptingManager>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_EQ(copy->GetAssemblyNames(), (std::vector<std::string>{"FakeEngine.dll", "BridgeGame.dll"}));
    ASSERT_EQ(copy->GetScriptSet().size(), 1u);
    EXPECT_EQ(copy->GetScriptSet().begin()->GetInstanceID(), script->GetInstanceID());
    // A new manager takes slot 5 when made; the fixture's goes back there.
    DestroyObjectNow(copy);
    SetManagerInSlot(kScriptingManagerSlot, m_Manager);
}
} // namespace

namespace
{
// With reporting off, a manager fills the same common class table without a message for what is missing.
TEST_F(BridgeScriptAssets, ManagerFillsCommonClassesQuietlyWhenAsked)
{
    for (const bool reports : {true, false})
    {
        SCOPED_TRACE(reports);
        ScriptingManager* manager = CreateObjectFromCode<ScriptingManager>();
        manager->SetAssemblyNames({"FakeEngine.dll", "BridgeGame.dll"});
        manager->SetReportsMissingCommonClasses(reports);
        LogCapture log;
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetLogPreHook(nullptr);
        EXPECT_EQ(manager->GetCommonClasses().scriptBehaviour, ClassOf<FakeEngine::ScriptBehaviourBase>());
        EXPECT_EQ(manager->GetCommonClasses().vector3, nullptr);
        EXPECT_EQ(log.ContainsPart("Unable to find type"), reports);
        EXPECT_EQ(log.ContainsPart("couldn't be found"), reports);
        DestroyObjectNow(manager);
    }
    // The fixture's manager goes back to its slot, with its images and tables.
    SetManagerInSlot(kScriptingManagerSlot, m_Manager);
    LogCapture quiet;
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetLogPreHook(nullptr);
}
} // namespace
