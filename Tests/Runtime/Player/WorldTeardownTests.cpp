#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/SceneDestruction.h"
#include "Runtime/Player/WorldTeardown.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::GameObject;

// Managers that report their deletion, by the slot they were put in.
namespace world_teardown_test
{
std::vector<int>& DeletedSlots()
{
    static std::vector<int> slots;
    return slots;
}

#define DECLARE_ORDERED_MANAGER(Name, Base, ID)                                \
    class Name : public Base                                                   \
    {                                                                          \
        DECLARE_OBJECT_CLASS(Name, Base, ID)                                   \
        Name(MemLabelId label, ObjectCreationMode mode) : Base(label, mode) {} \
        ~Name() override { DeletedSlots().push_back(slot); }                   \
        int slot = -1;                                                         \
    };                                                                         \
    IMPLEMENT_OBJECT_CLASS(Name)

DECLARE_ORDERED_MANAGER(OrderedLevelManager, LevelGameManager, 204)
DECLARE_ORDERED_MANAGER(OrderedGlobalManager, GlobalGameManager, 206)
#undef DECLARE_ORDERED_MANAGER
} // namespace world_teardown_test

using world_teardown_test::DeletedSlots;
using world_teardown_test::OrderedGlobalManager;
using world_teardown_test::OrderedLevelManager;

namespace
{
int s_ClassCleanups = 0;
bool s_SchedulerAliveAtCleanup = false;
void RegisterNothing()
{
}
void RecordClassCleanup()
{
    ++s_ClassCleanups;
    s_SchedulerAliveAtCleanup = GetJobScheduler() != nullptr;
}

int s_LevelUnloaded = 0;
void CountLevelUnloaded()
{
    ++s_LevelUnloaded;
}

class WorldTeardownTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RegisterTestClasses<OrderedLevelManager, OrderedGlobalManager>();
        DeletedSlots().clear();
    }
    void TearDown() override
    {
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            if (Object* manager = GetManagerFromSlot(slot))
                DestroyObjectNow(manager);
        SceneTest::TearDown();
    }
    template <class T>
    T* PutInSlot(int slot)
    {
        T* manager = CreateObjectFromCode<T>();
        manager->slot = slot;
        SetManagerInSlot(slot, manager);
        return manager;
    }
    static bool Alive(int id) { return FindLoadedObject(id) != nullptr; }
};
} // namespace

// A scene change keeps what is marked do-not-save with everything marked below it, and persistent game
// objects; a listed game object below a kept parent goes in the second pass. Level managers go, global ones
// stay, and the level-unloaded callbacks run once.
TEST_F(WorldTeardownTest, SceneDestructionKeepsTheMarked)
{
    GameObject* kept = Make("Kept");
    GameObject* keptChild = Make("Kept Child", kept);
    GameObject* holder = Make("Holder");
    GameObject* unmarkedChild = Make("Unmarked Child", holder);
    GameObject* prefab = Make("Prefab");
    GameObject* scene = Make("Scene");
    GameObject* sceneChild = Make("Scene Child", scene);
    for (GameObject* marked : {kept, keptChild, holder})
        marked->SetHideFlags(kDontSave);
    prefab->SetIsPersistent(true);
    OrderedLevelManager* level = PutInSlot<OrderedLevelManager>(kRenderSettingsSlot);
    OrderedGlobalManager* global = PutInSlot<OrderedGlobalManager>(kTimeManagerSlot);
    const int levelID = level->GetInstanceID();
    s_LevelUnloaded = 0;
    ASSERT_TRUE(GetGlobalCallbacks()[kCallbackLevelUnloaded].Register(&CountLevelUnloaded));

    struct Case
    {
        const char* name;
        int id;
        bool survives;
    };
    const std::vector<Case> cases = {{"kept", kept->GetInstanceID(), true},
                                     {"kept child", keptChild->GetInstanceID(), true},
                                     {"holder", holder->GetInstanceID(), true},
                                     {"unmarked child", unmarkedChild->GetInstanceID(), false},
                                     {"prefab", prefab->GetInstanceID(), true},
                                     {"scene", scene->GetInstanceID(), false},
                                     {"scene child", sceneChild->GetInstanceID(), false}};
    {
        LogCapture quiet;
        DestroySceneObjects();
    }
    GetGlobalCallbacks()[kCallbackLevelUnloaded].Unregister(&CountLevelUnloaded);
    for (const Case& c : cases)
        EXPECT_EQ(Alive(c.id), c.survives) << c.name;
    EXPECT_EQ(T(kept).GetChildrenCount(), 1);
    EXPECT_EQ(T(holder).GetChildrenCount(), 0);
    EXPECT_FALSE(Alive(levelID));
    EXPECT_EQ(GetManagerFromSlot(kRenderSettingsSlot), nullptr);
    EXPECT_EQ(GetManagerFromSlot(kTimeManagerSlot), global);
    EXPECT_EQ(s_LevelUnloaded, 1);

    prefab->SetIsPersistent(false);
    for (GameObject* marked : {kept, holder})
        marked->SetHideFlags(0);
}

// At shutdown every object goes, do-not-save and persistent ones too; the managers go last, slot 21 down to
// slot 1, and the player settings' slot 0 after them.
TEST_F(WorldTeardownTest, ShutdownDeletesManagersFromTheLastSlot)
{
    PutInSlot<OrderedGlobalManager>(kPlayerSettingsSlot);
    PutInSlot<OrderedGlobalManager>(kScriptingManagerSlot);
    PutInSlot<OrderedLevelManager>(kLightmapSettingsSlot);
    PutInSlot<OrderedGlobalManager>(kBuildSettingsSlot);
    GameObject* scene = Make("Scene");
    GameObject* kept = Make("Kept");
    kept->SetHideFlags(kDontSave);
    auto* asset = CreateObjectFromCode<TestNamedAsset>();
    asset->SetIsPersistent(true);
    const std::vector<int> ids = {scene->GetInstanceID(), kept->GetInstanceID(), asset->GetInstanceID()};

    {
        LogCapture quiet;
        DestroyAllObjects();
    }
    for (int id : ids)
        EXPECT_FALSE(Alive(id)) << id;
    EXPECT_EQ(DeletedSlots(), (std::vector<int>{kLightmapSettingsSlot, kBuildSettingsSlot, kScriptingManagerSlot,
                                                kPlayerSettingsSlot}));
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        EXPECT_EQ(GetManagerFromSlot(slot), nullptr) << slot;
}

// At shutdown every class's clean-up runs once, after the objects are gone and before the job scheduler goes
// (where a clean-up never ran, the physics scenes and the behaviour managers outlived the engine). In a child
// process, so that this one keeps its class registrations.
TEST_F(WorldTeardownTest, ShutdownRunsTheClassCleanupsBeforeTheSchedulerGoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (GetJobScheduler() == nullptr)
                CreateJobScheduler();
            constexpr int kUnusedClassID = 215; // no class of this program has it
            ClassRegistry::AddClassRegistration(kUnusedClassID, &RegisterNothing, nullptr, nullptr,
                                                &RecordClassCleanup);
            const int scene = Make("Scene")->GetInstanceID();
            {
                LogCapture quiet;
                ShutdownEngineWorld();
            }
            const bool sound = s_ClassCleanups == 1 && s_SchedulerAliveAtCleanup && GetJobScheduler() == nullptr &&
                               !Alive(scene);
            std::_Exit(sound ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
