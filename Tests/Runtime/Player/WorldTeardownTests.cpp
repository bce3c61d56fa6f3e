#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/SceneDestruction.h"
#include "Runtime/Player/WorldTeardown.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Tests/Support/ChildProcessTest.h"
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
    ASSERT_TRUE(GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Register(&CountLevelUnloaded));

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
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Unregister(&CountLevelUnloaded);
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

namespace
{
EngineMessage s_ProbeMessage = {"WorldTeardownProbe", nullptr, -1, 0, 0};

struct Singleton
{
    const char* step;
    bool (*alive)();
};
// In the order the teardown releases them.
const Singleton kSingletons[] = {
    {"engine messages",
     []
     {
         const EngineMessageList& list = GetEngineMessageList();
         return std::find(list.begin(), list.end(), &s_ProbeMessage) != list.end();
     }},
    {"class cleanups", [] { return s_ClassCleanups == 0; }},
    {"shader runtime", [] { return Tintora::GetGlobalProperties() != nullptr; }},
    {"render buffer manager", [] { return GetRenderBufferManagerPtr() != nullptr; }},
    {"procedural material queue", [] { return GetProceduralMaterialQueue() != nullptr; }},
    {"job scheduler", [] { return GetJobScheduler() != nullptr; }},
    {"screen manager", [] { return GetScreenManagerPtr() != nullptr; }},
    {"command line", [] { return GetArgc() > 0; }},
};
// The steps before the releases: the device, the text cache, the objects, the script finalisers.
constexpr size_t kStepsBeforeReleases = 4;

std::vector<std::string> s_Steps;
std::vector<std::string> s_Faults;
int s_SceneID = 0;

// Each step finds the singletons of the releases before it gone, and its own and the later ones there.
void CheckStep(const char* step)
{
    s_Steps.push_back(step);
    const size_t released = s_Steps.size() <= kStepsBeforeReleases + 1 ? 0 : s_Steps.size() - kStepsBeforeReleases - 1;
    for (size_t i = 0; i < std::size(kSingletons); ++i)
        if (kSingletons[i].alive() != (i >= released))
            s_Faults.push_back(std::string(kSingletons[i].step) + " wrong at " + step);
    if ((FindLoadedObject(s_SceneID) != nullptr) != (s_Steps.size() <= 3))
        s_Faults.push_back(std::string("the scene wrong at ") + step);
}

// Makes every singleton, then shuts down.
void ShutdownWithEverySingleton()
{
    DefineEngineMessage(s_ProbeMessage);
    constexpr int kUnusedClassID = 215; // no class of this program has it
    ClassRegistry::AddClassRegistration(kUnusedClassID, &RegisterNothing, nullptr, nullptr, &RecordClassCleanup);
    Tintora::InitializeShaderSystem();
    InitRenderBufferManager();
    CreateProceduralMaterialQueue();
    if (GetJobScheduler() == nullptr)
        CreateJobScheduler();
    InitScreenManager();
    const char* argv[] = {"grum", "-batchmode"};
    SetupArgv(2, argv);
    SetWorldTeardownListener(&CheckStep);
    {
        LogCapture quiet;
        ShutdownEngineWorld();
    }
    SetWorldTeardownListener(nullptr);
}
} // namespace

// At shutdown the engine-wide singletons go one by one, after the objects and the script finalisers, in a fixed
// order; the class clean-ups (which end the physics scenes and the behaviour managers) run once, with the job
// scheduler alive. In a child process, so that this one keeps its class registrations and singletons; the child
// ends without the fixture's tear-down, which needs the class registrations.
TEST_F(WorldTeardownTest, ShutdownReleasesTheEngineSingletonsInOrder)
{
    if (RanInChildProcess("GRUM_WORLD_TEARDOWN_ORDER_CHILD"))
        return;
    s_SceneID = Make("Scene")->GetInstanceID();
    ShutdownWithEverySingleton();

    const std::vector<std::string> expected = {
        "finish rendering",          "text cache",     "objects",        "script finalisers",
        "engine messages",           "class cleanups", "shader runtime", "render buffer manager",
        "procedural material queue", "job scheduler",  "screen manager", "command line"};
    EXPECT_EQ(s_Steps, expected);
    EXPECT_EQ(s_Faults, std::vector<std::string>());
    for (const Singleton& singleton : kSingletons)
        EXPECT_FALSE(singleton.alive()) << singleton.step << " outlived the teardown";
    EXPECT_EQ(s_ClassCleanups, 1);
    EXPECT_TRUE(s_SchedulerAliveAtCleanup);
    EXPECT_TRUE(IsInteractiveSession()) << "the command line's batch mode outlived the teardown";
    fflush(stdout);
    std::_Exit(HasFailure() ? 1 : 0);
}
