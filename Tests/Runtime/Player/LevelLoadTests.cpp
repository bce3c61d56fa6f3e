#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"

using Orrin::GameObject;

// Objects that report their wake as a scene event: an asset, a level manager and a global manager.
namespace level_load_test
{
class WakeProbe : public EditorExtension
{
    DECLARE_OBJECT_CLASS(WakeProbe, EditorExtension, 201)
    DECLARE_TRANSFER_FUNCTIONS()
    WakeProbe(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Super::AwakeFromLoad(mode);
        RecordSceneEvent("wake " + m_Label);
    }
    std::string m_Label;
    PPtr<EditorExtension> m_Target;
};
IMPLEMENT_OBJECT_CLASS(WakeProbe)
template <class TransferFunction>
void WakeProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Label);
    TRANSFER(m_Target);
}
IMPLEMENT_TRANSFER_FUNCTIONS(WakeProbe)

#define DECLARE_WAKE_MANAGER(Name, Base, ID, Label)                            \
    class Name : public Base                                                   \
    {                                                                          \
        DECLARE_OBJECT_CLASS(Name, Base, ID)                                   \
        DECLARE_TRANSFER_FUNCTIONS()                                           \
        Name(MemLabelId label, ObjectCreationMode mode) : Base(label, mode) {} \
        void AwakeFromLoad(AwakeFromLoadMode mode) override                    \
        {                                                                      \
            Super::AwakeFromLoad(mode);                                        \
            RecordSceneEvent("wake " Label);                                   \
        }                                                                      \
    };                                                                         \
    IMPLEMENT_OBJECT_CLASS(Name)                                               \
    template <class TransferFunction>                                          \
    void Name::Transfer(TransferFunction& transfer)                            \
    {                                                                          \
        Super::Transfer(transfer);                                             \
    }                                                                          \
    IMPLEMENT_TRANSFER_FUNCTIONS(Name)

DECLARE_WAKE_MANAGER(WakeLevelManager, LevelGameManager, 202, "level manager")
DECLARE_WAKE_MANAGER(WakeGlobalManager, GlobalGameManager, 203, "global manager")
#undef DECLARE_WAKE_MANAGER
} // namespace level_load_test

using level_load_test::WakeGlobalManager;
using level_load_test::WakeLevelManager;
using level_load_test::WakeProbe;

namespace
{
// What a test level holds beyond its fixed objects: its lightmaps and the lightmap indices of its renderers.
struct LevelContent
{
    int lightmaps = 0;
    int lightmapsMode = 1;
    std::vector<int> rendererIndices;
    float ambient = 0.5f;
};

// Levels as the data builder writes them, loaded through the preload manager. A level "levelN" with its
// "sharedassetsN.assets": the shared file starts with preload data listing an asset of "resourcesN", then an
// asset the level refers to and one nothing refers to; the level holds a wake-reporting level manager and
// global manager, render and lightmap settings, an asset, and "Root N" with a recorder and one renderer per
// lightmap index. Only the render and lightmap settings slots are in use.
class LevelLoadTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<WakeProbe, WakeLevelManager, WakeGlobalManager>();
        InitializeManagerSlots();
        ManagerSlotTable& table = GetManagerSlotTable();
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            if (slot != kRenderSettingsSlot && slot != kLightmapSettingsSlot)
                table.classIDs[slot] = -1;
        ResetLoadedLevel(0);
    }
    void TearDown() override
    {
        ReleasePreloadManager();
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            SetManagerInSlot(slot, nullptr);
        for (int classID : {WakeProbe::kClassID, GameManager::kClassID, PreloadData::kClassID})
        {
            std::vector<Object*> objects;
            Object::CollectObjectsOfClass(classID, &objects, false);
            for (Object* object : objects)
                DestroyObjectNow(object);
        }
        InitializeManagerSlots();
        ResetLoadedLevel(0);
        PersistentManagerTest::TearDown();
    }

    static WakeProbe* Probe(const std::string& label)
    {
        auto* probe = CreateObjectFromCode<WakeProbe>();
        probe->m_Label = label;
        return probe;
    }
    static std::string LevelFile(int index) { return "level" + std::to_string(index); }
    static std::string SharedFile(int index) { return "sharedassets" + std::to_string(index) + ".assets"; }

    void WriteLevel(int index, const LevelContent& content)
    {
        DataFileSet builder;
        const std::string level = LevelFile(index);
        const std::string shared = SharedFile(index);
        WakeProbe* listed = Probe("listed " + std::to_string(index));
        builder.Add("resources" + std::to_string(index), *listed);
        auto* preload = CreateObjectFromCode<PreloadData>();
        preload->m_Assets.push_back(PPtr<Object>::FromInstanceID(listed->GetInstanceID()));
        builder.Add(shared, *preload, kPreloadDataLocalID);
        WakeProbe* used = Probe("shared " + std::to_string(index));
        builder.Add(shared, *used);
        builder.Add(shared, *Probe("unused shared " + std::to_string(index)));

        builder.Add(level, *CreateObjectFromCode<WakeLevelManager>());
        builder.Add(level, *CreateObjectFromCode<WakeGlobalManager>());
        auto* render = CreateObjectFromCode<RenderSettings>();
        render->m_AmbientLight = ColorRGBAf(content.ambient, 0, 0, 1);
        builder.Add(level, *render);
        auto* lightmaps = CreateObjectFromCode<LightmapSettings>();
        lightmaps->m_Lightmaps.resize(size_t(content.lightmaps));
        lightmaps->m_LightmapsMode = content.lightmapsMode;
        builder.Add(level, *lightmaps);
        WakeProbe* levelAsset = Probe("level " + std::to_string(index));
        levelAsset->m_Target = used;
        builder.Add(level, *levelAsset);
        GameObject* root = Make(("Root " + std::to_string(index)).c_str());
        AddRecorder(root);
        for (size_t i = 0; i < content.rendererIndices.size(); ++i)
        {
            GameObject* lit = Make(("Renderer " + std::to_string(index) + "." + std::to_string(i)).c_str(), root);
            Add<MeshRenderer>(lit)->SetLightmapIndex(content.rendererIndices[i]);
        }
        builder.AddHierarchy(level, *root);
        WriteFiles(builder);
    }

    // Queues the load of level n; a must-complete load is in place after one frame's update.
    void Load(int index, PreloadLevelOperation::LoadType type)
    {
        PreloadLevelOperation* operation =
            PreloadLevelOperation::Create(LevelFile(index), SharedFile(index), index, type, true);
        ASSERT_NE(operation, nullptr);
        GetPreloadManager().UpdateFrame();
        EXPECT_TRUE(operation->IsDone());
        operation->Release();
    }

    static GameObject* Find(const std::string& name)
    {
        std::vector<Object*> objects;
        Object::CollectObjectsOfClass(GameObject::kClassID, &objects, false);
        for (Object* object : objects)
            if (name == static_cast<GameObject*>(object)->GetName())
                return static_cast<GameObject*>(object);
        return nullptr;
    }
    static int LightmapIndexOf(const std::string& name)
    {
        GameObject* object = Find(name);
        return object != nullptr ? object->QueryComponent<MeshRenderer>()->GetLightmapIndex() : -2;
    }
    static int CountLoaded(int classID)
    {
        std::vector<Object*> objects;
        Object::CollectObjectsOfClass(classID, &objects, false);
        return int(objects.size());
    }
    static bool ProbeLoaded(const std::string& label)
    {
        std::vector<Object*> objects;
        Object::CollectObjectsOfClass(WakeProbe::kClassID, &objects, false);
        return std::any_of(objects.begin(), objects.end(),
                           [&](Object* object) { return static_cast<WakeProbe*>(object)->m_Label == label; });
    }
};
} // namespace

// A single level replaces the scene. The preload list and the shared assets are woken before the level is
// read; the level then wakes managers first, then assets, then game objects and their components. Global
// managers in a level file are never read. The level's managers take their slots, its file is closed, the
// assets nothing uses any more are unloaded, and the progress stays at or below 0.9 until the finish, which
// sets it to 1 with the done flag.
TEST_F(LevelLoadTest, SingleLoadReplacesTheScene)
{
    LogCapture quiet;
    WriteLevel(1, {});
    GameObject* old = Make("Old");
    const int oldID = old->GetInstanceID();
    SceneEvents().clear();

    PreloadLevelOperation* operation =
        PreloadLevelOperation::Create(LevelFile(1), SharedFile(1), 1, PreloadLevelOperation::kLoadLevel, false);
    ASSERT_NE(operation, nullptr);
    std::vector<std::pair<float, bool>> samples;
    for (int step = 0; step < 2000 && !operation->IsDone(); ++step)
    {
        samples.emplace_back(operation->GetProgress(), operation->IsDone());
        GetPreloadManager().Step(false);
        samples.emplace_back(operation->GetProgress(), operation->IsDone());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation->IsDone());
    for (const auto& sample : samples)
    {
        if (!sample.second)
        {
            EXPECT_LE(sample.first, 0.9f);
        }
    }
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();

    EXPECT_EQ(SceneEventsWith("wake "), (std::vector<std::string>{"wake listed 1", "wake shared 1", "wake unused shared 1",
                                                                  "wake level manager", "wake level 1"}));
    const std::vector<std::string> events = SceneEvents();
    const auto levelAsset = std::find(events.begin(), events.end(), "wake level 1");
    const auto recorder = std::find(events.begin(), events.end(), "Root 1:Awake3");
    EXPECT_LT(levelAsset, recorder);
    EXPECT_NE(recorder, events.end());
    EXPECT_EQ(CountLoaded(WakeGlobalManager::kClassID), 0);

    EXPECT_EQ(FindLoadedObject(oldID), nullptr);
    ASSERT_NE(Find("Root 1"), nullptr);
    auto* render = static_cast<RenderSettings*>(GetManagerFromSlot(kRenderSettingsSlot));
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->m_AmbientLight.r, 0.5f);
    EXPECT_NE(GetManagerFromSlot(kLightmapSettingsSlot), nullptr);
    EXPECT_EQ(GetLoadedLevelInfo().levelIndex, 1);
    EXPECT_FALSE(PM().IsStreamLoaded(LevelFile(1)));
    // No scene object refers to the assets; the preload list keeps nothing either.
    EXPECT_FALSE(ProbeLoaded("unused shared 1"));
    EXPECT_FALSE(ProbeLoaded("level 1"));
    EXPECT_FALSE(ProbeLoaded("listed 1"));
}

// An added level joins the scene: none of its level managers takes a slot, but the first lightmap settings'
// lightmaps are appended to the current ones, with the level's lightmapped renderers shifted past those
// present (254 and 255 stay). The loaded lightmap settings are destroyed, the level stays the loaded one and
// nothing is unloaded. A mode that differs from the current one is warned about and the current one kept.
TEST_F(LevelLoadTest, AdditiveLoadMergesLightmaps)
{
    struct Case
    {
        int present;
        int loaded;
        int loadedMode;
        std::vector<int> shifted;
    };
    const std::vector<int> indices = {0, 3, 254, 255};
    int level = 10;
    for (const Case& c : {Case{2, 4, 1, {2, 5, 254, -1}}, Case{0, 4, 1, {0, 3, 254, -1}}, Case{3, 0, 1, {0, 3, 254, -1}},
                          Case{1, 2, 0, {1, 4, 254, -1}}})
    {
        ++level;
        const std::string suffix = std::to_string(level);
        SCOPED_TRACE(std::to_string(c.present) + " present, " + std::to_string(c.loaded) + " loaded");
        auto* current = CreateObjectFromCode<LightmapSettings>();
        current->m_Lightmaps.resize(size_t(c.present));
        SetManagerInSlot(kLightmapSettingsSlot, current);
        auto* render = CreateObjectFromCode<RenderSettings>();
        SetManagerInSlot(kRenderSettingsSlot, render);
        GameObject* scene = Make("Scene");
        WriteLevel(level, {c.loaded, c.loadedMode, indices, 0.25f});

        LogCapture log;
        Load(level, PreloadLevelOperation::kLoadAdditiveLevel);
        EXPECT_NE(Find("Root " + suffix), nullptr);
        EXPECT_EQ(FindLoadedObject(scene->GetInstanceID()), scene);
        std::vector<int> read;
        for (size_t i = 0; i < indices.size(); ++i)
            read.push_back(LightmapIndexOf("Renderer " + suffix + "." + std::to_string(i)));
        EXPECT_EQ(read, c.shifted);
        EXPECT_EQ(GetManagerFromSlot(kLightmapSettingsSlot), current);
        EXPECT_EQ(current->m_Lightmaps.size(), size_t(c.present + c.loaded));
        EXPECT_EQ(current->m_LightmapsMode, 1);
        EXPECT_EQ(CountLoaded(LightmapSettings::kClassID), 1);
        EXPECT_EQ(GetManagerFromSlot(kRenderSettingsSlot), render);
        EXPECT_EQ(CountLoaded(RenderSettings::kClassID), 1);
        EXPECT_EQ(CountLoaded(WakeLevelManager::kClassID), 0);
        EXPECT_EQ(GetLoadedLevelInfo().levelIndex, 0);
        EXPECT_TRUE(ProbeLoaded("unused shared " + suffix));
        EXPECT_EQ(log.Count("The loaded level has a different lightmaps mode than the current one. Current: Dual "
                            "Lightmaps. Loaded: Single Lightmaps. Will use: Dual Lightmaps."),
                  c.loadedMode != 1 && c.loaded > 0 ? 1 : 0);

        DestroyAllGameObjects();
        DestroyObjectNow(current);
        DestroyObjectNow(render);
    }
}

// A level load opens a generation of procedural work of its own, which it waits for before its scene wakes;
// the scene before's work (an older stamp) does not hold it up.
TEST_F(LevelLoadTest, LoadOpensAProceduralGeneration)
{
    LogCapture quiet;
    const bool made = GetProceduralMaterialQueue() == nullptr;
    if (made)
        CreateProceduralMaterialQueue();
    ProceduralMaterialQueue& queue = *GetProceduralMaterialQueue();
    const int32_t before = queue.GetGenerationStamp();
    WriteLevel(1, {});
    Load(1, PreloadLevelOperation::kLoadLevel);
    EXPECT_EQ(queue.GetGenerationStamp(), before + 1);
    EXPECT_NE(Find("Root 1"), nullptr);
    if (made)
        DestroyProceduralMaterialQueue();
}

// Two level loads queued in one frame run in queue order within that frame's update: the single level first,
// then the added one beside it; the other order would have destroyed the added level's objects.
TEST_F(LevelLoadTest, TwoLoadsInOneFrameRunInOrder)
{
    LogCapture quiet;
    WriteLevel(1, {});
    WriteLevel(2, {});
    PreloadLevelOperation* single =
        PreloadLevelOperation::Create(LevelFile(1), SharedFile(1), 1, PreloadLevelOperation::kLoadLevel, true);
    PreloadLevelOperation* added =
        PreloadLevelOperation::Create(LevelFile(2), SharedFile(2), 2, PreloadLevelOperation::kLoadAdditiveLevel, true);
    GetPreloadManager().UpdateFrame();
    EXPECT_TRUE(single->IsDone());
    EXPECT_TRUE(added->IsDone());
    EXPECT_NE(Find("Root 1"), nullptr);
    EXPECT_NE(Find("Root 2"), nullptr);
    EXPECT_EQ(GetLoadedLevelInfo().levelIndex, 1);
    single->Release();
    added->Release();
}

// A load without a level file would change nothing and finish without the main thread: it is refused before
// anything is queued.
TEST_F(LevelLoadTest, EmptyLevelPathRefused)
{
    LogCapture log;
    EXPECT_EQ(PreloadLevelOperation::Create("", SharedFile(1), 1, PreloadLevelOperation::kLoadLevel, true), nullptr);
    EXPECT_EQ(log.Count("A level load needs the path of its level file."), 1);
    EXPECT_FALSE(GetPreloadManager().IsBusy());
}

// A level file damaged after start-up loads as an empty level, with a message naming the file: a single load
// still clears the scene it replaces (the menu), an added one leaves it. Damaged shared assets give no preload
// list and no message, and the level's own objects load all the same.
TEST_F(LevelLoadTest, DamagedLevelLoadsAsAnEmptyLevel)
{
    int index = 0;
    for (const bool damageShared : {false, true})
        for (const auto type : {PreloadLevelOperation::kLoadLevel, PreloadLevelOperation::kLoadAdditiveLevel})
        {
            ++index;
            SCOPED_TRACE(testing::Message() << (damageShared ? "shared assets" : "level file") << ", type " << type);
            WriteLevel(index, {});
            const std::string damaged = damageShared ? SharedFile(index) : LevelFile(index);
            std::filesystem::resize_file(m_Folder / damaged, 40);
            GameObject* menu = Make("Menu");
            const int menuID = menu->GetInstanceID();
            LogCapture log;
            Load(index, type);
            const bool single = type == PreloadLevelOperation::kLoadLevel;
            EXPECT_EQ(log.ContainsPart("The level '" + LevelFile(index) + "' could not be loaded: '" + damaged +
                                       "': the header gives "),
                      !damageShared)
                << testing::PrintToString(log.Messages());
            EXPECT_EQ(FindLoadedObject(menuID) == menu, !single);
            EXPECT_EQ(Find("Root " + std::to_string(index)) != nullptr, damageShared);
            if (single)
                EXPECT_EQ(GetLoadedLevelInfo().levelIndex, index);
            else
                DestroyObjectNow(menu);
            if (GameObject* root = Find("Root " + std::to_string(index)))
                DestroyObjectNow(root);
        }
}
