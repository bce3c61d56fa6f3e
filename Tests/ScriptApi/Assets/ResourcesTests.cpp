#include <string>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Files/File.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleBindings.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceBindings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/CoroutineResourceBindings.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "ScriptApi/Assets/AssetBundle.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"

namespace SR = ScriptRuntime;
using OrrinEngine::Resources;

namespace
{
const std::string kGreeting("Hello, Grum!\0tail", 17);

// A resources file with a text asset under "config/greeting" and a prefab under "prefabs/pickup", listed by a
// resource manager in slot 12, on the process's persistent manager over a fresh data folder.
class ResourcesTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTestClasses<ResourceManager, AssetBundle>();
        RegisterResourceBindings();
        RegisterCoroutineResourceBindings();
        RegisterAssetBundleBindings();
        m_PreviousBase = GetBaseDirectory();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();

        DataFileSet builder;
        auto* text = CreateObjectFromCode<TextAsset>();
        text->SetName("Greeting");
        text->SetScriptTextRaw(kGreeting);
        builder.Add("resources.assets", *text);
        Orrin::GameObject* prefab = CreateGameObjectWithTransform("Pickup", false);
        prefab->SetIsPersistent(true);
        builder.AddHierarchy("resources.assets", *prefab);
        // A bundle listing both, the prefab first, under one name with capitals in the asked name only.
        auto* bundle = CreateObjectFromCode<AssetBundle>();
        AssetInfo prefabInfo;
        prefabInfo.asset = PPtr<Object>(prefab);
        AssetInfo textInfo;
        textInfo.asset = PPtr<Object>(text);
        bundle->m_Container.emplace("things/both", prefabInfo);
        bundle->m_Container.emplace("things/both", textInfo);
        bundle->m_MainAsset = textInfo;
        builder.Add("bundle.assets", *bundle);
        ASSERT_TRUE(builder.WriteAll(m_Folder.Path()));
        builder.DestroyObjects();

        m_Resources = CreateObjectFromCode<ResourceManager>();
        m_Resources->AddResource("config/greeting", Lookup(1));
        m_Resources->AddResource("prefabs/pickup", Lookup(2));
        SetManagerInSlot(kResourceManagerSlot, m_Resources);
    }
    void TearDown() override
    {
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Resources);
        {
            LogCapture quiet;
            std::vector<Object*> texts;
            Object::CollectObjectsOfClass(TextAsset::kClassID, &texts, false);
            for (Object* object : texts)
                if (object->IsPersistent())
                    DestroyObjectNow(object);
        }
        CoreApiTest::TearDown();
        DeletePersistentManager();
        if (m_PreviousBase.empty())
            ClearBaseDirectory();
        else
            SetBaseDirectory(m_PreviousBase);
    }
    static int Lookup(int localID) { return GetPersistentManager()->LookupInstanceID("resources.assets", localID); }
    static OrrinEngine::TextAsset* LoadGreeting(const char* path)
    {
        return Resources::Load<OrrinEngine::TextAsset>(SR::Str(path));
    }

    TempFolder m_Folder{"orrin-resources"};
    std::string m_PreviousBase;
    ResourceManager* m_Resources = nullptr;
};
} // namespace

// The path is found in any letter case; a text asset reads as text up to its zero byte and as every byte.
TEST_F(ResourcesTest, LoadsATextAssetFromItsFile)
{
    OrrinEngine::TextAsset* greeting = LoadGreeting("Config/Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting, LoadGreeting("config/greeting"));
    EXPECT_EQ(greeting, Resources::Load(SR::Str("CONFIG/GREETING")));
    EXPECT_EQ(SR::ToUtf8(greeting->get_text()), "Hello, Grum!");
    EXPECT_EQ(SR::ToUtf8(greeting->ToStringOverride()), "Hello, Grum!");
    SR::ArrayOf<uint8_t>* bytes = greeting->get_bytes();
    ASSERT_EQ(bytes->get_Length(), int32_t(kGreeting.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->Data()), kGreeting.size()), kGreeting);
    EXPECT_EQ(SR::ToUtf8(greeting->get_name()), "Greeting");
}

// A game object asked for a component type gives that component; asked for a type it neither is nor has, or
// at a path that is not listed, null; a null type raises.
TEST_F(ResourcesTest, PrefabAnswersForItsComponents)
{
    auto* transform = Resources::Load<OrrinEngine::Transform>(SR::Str("Prefabs/Pickup"));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(SR::ToUtf8(transform->get_gameObject()->get_name()), "Pickup");
    auto* gameObject = Resources::Load<OrrinEngine::GameObject>(SR::Str("prefabs/pickup"));
    EXPECT_EQ(gameObject, transform->get_gameObject());
    EXPECT_EQ(Resources::Load<OrrinEngine::TextAsset>(SR::Str("Prefabs/Pickup")), nullptr);
    EXPECT_EQ(Resources::Load<OrrinEngine::Transform>(SR::Str("Config/Greeting")), nullptr);
    EXPECT_EQ(Resources::Load(SR::Str("prefabs")), nullptr);
    EXPECT_EQ(RaisedMessage([] { Resources::Load(SR::Str("Prefabs/Pickup"), nullptr); }), "(null)");
}

// Two assets under one path: the first in table order whose type (or a component of which) matches is returned.
TEST_F(ResourcesTest, SharedPathPicksTheFirstMatchInTableOrder)
{
    m_Resources->AddResource("shared", Lookup(2));
    m_Resources->AddResource("shared", Lookup(1));
    EXPECT_EQ(Resources::Load<OrrinEngine::TextAsset>(SR::Str("Shared")), LoadGreeting("config/greeting"));
    EXPECT_NE(Resources::Load<OrrinEngine::Transform>(SR::Str("Shared")), nullptr);
    EXPECT_EQ(Resources::Load(SR::Str("Shared")), Resources::Load<OrrinEngine::GameObject>(SR::Str("prefabs/pickup")));
}

// An unloaded asset leaves memory but not its file: the next load, or the next use of an old handle, reads it
// again under the same ID.
TEST_F(ResourcesTest, UnloadAssetThenLoadAgain)
{
    OrrinEngine::TextAsset* greeting = LoadGreeting("Config/Greeting");
    ASSERT_NE(greeting, nullptr);
    const int id = greeting->GetInstanceID();
    Resources::UnloadAsset(greeting);
    EXPECT_EQ(FindLoadedObject(id), nullptr);
    OrrinEngine::TextAsset* again = LoadGreeting("config/greeting");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), id);
    EXPECT_EQ(SR::ToUtf8(again->get_text()), "Hello, Grum!");
    Resources::UnloadAsset(again);
    EXPECT_EQ(SR::ToUtf8(greeting->get_text()), "Hello, Grum!");
    EXPECT_NE(FindLoadedObject(id), nullptr);
    EXPECT_EQ(RaisedMessage([] { Resources::UnloadAsset(nullptr); }), "(nothing raised)");
}

// The unused-asset pass runs on the main thread once the loading thread hands it over, and frees an asset that
// only the path table lists.
TEST_F(ResourcesTest, UnloadUnusedAssetsCompletesItsOperation)
{
    OrrinEngine::TextAsset* greeting = LoadGreeting("Config/Greeting");
    ASSERT_NE(greeting, nullptr);
    const int id = greeting->GetInstanceID();
    OrrinEngine::AsyncOperation* operation = Resources::UnloadUnusedAssets();
    ASSERT_NE(operation, nullptr);
    auto* engineOperation = static_cast<PreloadManagerOperation*>(static_cast<CoroutineAsyncOperation*>(operation->m_Ptr));
    ASSERT_NE(engineOperation, nullptr);
    EXPECT_FALSE(engineOperation->IsDone());
    EXPECT_NE(FindLoadedObject(id), nullptr);
    {
        LogCapture quiet;
        GetPreloadManager().Drain();
    }
    EXPECT_TRUE(engineOperation->IsDone());
    EXPECT_EQ(FindLoadedObject(id), nullptr);
    EXPECT_NE(LoadGreeting("Config/Greeting"), nullptr);
    operation->FinalizeOverride();
    // Finalized here; the collector running it again in a later test would raise there.
    SR::SuppressFinalize(operation);
}

// Built-in resources: an empty path raises, a name the table does not hold under that class gives null.
TEST_F(ResourcesTest, BuiltinResourceArguments)
{
    EXPECT_EQ(RaisedMessage([] { Resources::GetBuiltinResource(SR::TypeObjectOf<OrrinEngine::TextAsset>(), SR::Str("")); }),
              "Invalid path");
    EXPECT_EQ(RaisedMessage([] { Resources::GetBuiltinResource(nullptr, SR::Str("Arial.ttf")); }), "(null)");
    EXPECT_EQ(Resources::GetBuiltinResource(SR::TypeObjectOf<OrrinEngine::TextAsset>(), SR::Str("Terrain")), nullptr);
}

// A bundle answers by lower-cased name in stored order, a game object for its component, and its main asset;
// unloading it without its objects keeps what was loaded and destroys the bundle, whose handle then raises.
TEST_F(ResourcesTest, AssetBundleLoadsByNameAndType)
{
    auto* native = static_cast<AssetBundle*>(ResolveObjectPPtr(GetPersistentManager()->LookupInstanceID("bundle.assets", 1)));
    ASSERT_NE(native, nullptr);
    native->SetFiles({"bundle.assets"});
    auto* bundle = static_cast<OrrinEngine::AssetBundle*>(GetOrCreateScriptingWrapper(native));
    ASSERT_NE(bundle, nullptr);
    auto* text = static_cast<OrrinEngine::TextAsset*>(bundle->Load(SR::Str("Things/Both"), SR::TypeObjectOf<OrrinEngine::TextAsset>()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SR::ToUtf8(text->get_text()), "Hello, Grum!");
    auto* transform = bundle->Load(SR::Str("things/both"), SR::TypeObjectOf<OrrinEngine::Transform>());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(SR::ToUtf8(transform->get_name()), "Pickup");
    EXPECT_EQ(bundle->Load(SR::Str("things/both")), Resources::Load<OrrinEngine::GameObject>(SR::Str("prefabs/pickup")));
    EXPECT_EQ(bundle->Load(SR::Str("things")), nullptr);
    EXPECT_EQ(bundle->get_mainAsset(), text);
    EXPECT_EQ(RaisedMessage([&] { bundle->Load(SR::Str("things/both"), nullptr); }), "(null)");

    auto* request = SR::New<OrrinEngine::AssetBundleRequest>();
    request->m_AssetBundle = bundle;
    request->m_Path = SR::Str("THINGS/BOTH");
    request->m_Type = SR::TypeObjectOf<OrrinEngine::TextAsset>();
    EXPECT_EQ(request->get_asset(), text);
    request->m_AssetBundle = nullptr;
    EXPECT_EQ(RaisedClass([&] { request->get_asset(); }), "System.NullReferenceException");
    // Bound to no operation, its finaliser would raise in whatever later test the collector ran it.
    SR::SuppressFinalize(request);

    const int textID = text->GetInstanceID();
    bundle->Unload(false);
    EXPECT_NE(FindLoadedObject(textID), nullptr);
    EXPECT_TRUE(OrrinEngine::Object::op_Equality(bundle, nullptr));
    EXPECT_EQ(RaisedClass([&] { bundle->Unload(false); }), "System.NullReferenceException");
}

// The generic conversion keeps null, casts each element into a new array of the type, and refuses an element of
// another type.
TEST_F(ResourcesTest, ConvertObjectsCastsEveryElement)
{
    EXPECT_EQ(Resources::ConvertObjects<OrrinEngine::TextAsset>(nullptr), nullptr);
    OrrinEngine::TextAsset* greeting = LoadGreeting("config/greeting");
    ASSERT_NE(greeting, nullptr);
    auto* objects = SR::ArrayOf<OrrinEngine::Object*>::New(1);
    (*objects)[0] = greeting;
    SR::ArrayOf<OrrinEngine::TextAsset*>* texts = Resources::ConvertObjects<OrrinEngine::TextAsset>(objects);
    ASSERT_EQ(texts->get_Length(), 1);
    EXPECT_EQ((*texts)[0], greeting);
    EXPECT_THROW(Resources::ConvertObjects<OrrinEngine::Transform>(objects), SR::ScriptException);
}
