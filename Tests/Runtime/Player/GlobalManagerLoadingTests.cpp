/*
 * Writes small data files holding chosen manager classes, loads them through the preload or the
 * full global load, and checks which manager ends up in which slot and what error text comes back.
 * The fixture registers the classes, sets up the slot table and clears all managers around each
 * test, because slots and live managers are process-wide state. A test first writes its file, then
 * loads it; the level test runs the full global load before it fills the level slots. Success is
 * an empty error string.
 */
#include "Runtime/Core/GlobalManagerLoading.h"

#include <gtest/gtest.h>

#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"
#include "Tests/Support/LogCapture.h"

// Stand-ins for the settings managers of other subsystems, under their slot names.
namespace manager_test
{
#define DECLARE_TEST_MANAGER(Name, Base, ID)                                       \
    class Name : public Base                                                       \
    {                                                                              \
        DECLARE_OBJECT_CLASS(Name, Base, ID)                                       \
        DECLARE_TRANSFER_FUNCTIONS()                                               \
        Name(MemLabelId label, ObjectCreationMode mode) : Base(label, mode) {}     \
    };                                                                             \
    IMPLEMENT_OBJECT_CLASS(Name)                                                   \
    template <class TransferFunction>                                              \
    void Name::Transfer(TransferFunction& transfer)                                \
    {                                                                              \
        Super::Transfer(transfer);                                                 \
    }                                                                              \
    IMPLEMENT_TRANSFER_FUNCTIONS(Name)

// The tests ask for these classes by number, so the IDs here must agree with the lists given to
// WriteMainData and with the expected messages.
DECLARE_TEST_MANAGER(PlayerSettings, GlobalGameManager, 129)
DECLARE_TEST_MANAGER(BuildSettings, GlobalGameManager, 141)
DECLARE_TEST_MANAGER(GraphicsSettings, GlobalGameManager, 30)
DECLARE_TEST_MANAGER(QualitySettings, GlobalGameManager, 47)
DECLARE_TEST_MANAGER(NavMeshSettings, LevelGameManager, 196)
#undef DECLARE_TEST_MANAGER
} // namespace manager_test

namespace
{
class GlobalManagerLoadingTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        // Registration has to precede any WriteMainData, which creates its objects from bare class
        // IDs.
        RegisterTestClasses<manager_test::PlayerSettings, manager_test::BuildSettings, manager_test::GraphicsSettings,
                            manager_test::QualitySettings, manager_test::NavMeshSettings, InputManager, TimeManager,
                            TagManager, DelayedCallManager>();
        // The table is set up before the clearing, so each test starts with known slots and no
        // manager left over from earlier code.
        InitializeManagerSlots();
        DestroyAllManagers();
    }
    void TearDown() override
    {
        // Managers go while the base fixture is still up; its own teardown comes last.
        DestroyAllManagers();
        // Reading tag managers fills the process-wide tag tables.
        CleanupTagManagerTables();
        PersistentManagerTest::TearDown();
    }
    // Collects the managers into a list first, so destroying them cannot disturb the search, then
    // nulls every slot so that none keeps a pointer to a destroyed object.
    static void DestroyAllManagers()
    {
        std::vector<Object*> managers;
        Object::CollectObjectsOfClass(GameManager::kClassID, &managers, false);
        for (Object* manager : managers)
            DestroyObjectNow(manager);
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            SetManagerInSlot(slot, nullptr);
    }
    // A data file ("mainData" unless named) with one manager of each class given.
    void WriteMainData(const std::vector<int>& classIDs, const std::string& path = "mainData")
    {
        DataFileSet builder;
        // Objects are added in the order of the list, one per entry, so a repeated ID would put
        // two managers of that class in the file.
        for (int classID : classIDs)
            builder.Add(path, *Object::CreateByClassID(classID, 0, kMemManager, kCreateObjectRegistered));
        WriteFiles(builder);
    }
};

// Leaving out one ID gives a file that lacks just that manager. 129 and 13 come before 141 in the
// preload too, which is why a missing 141 is reported as i=2, counted from zero.
const std::vector<int> kAllGlobals = {129, 13, 141, 30, 47, 78, 5, 98};
} // namespace

// The preload stops at the first of its five managers that the file lacks, naming its slot and position, and
// on the next line the file and what it lacks.
TEST_F(GlobalManagerLoadingTest, PreloadFailsWithoutBuildSettings)
{
    WriteMainData({129, 13, 30, 47});
    EXPECT_EQ(PreloadGlobalManagers("mainData"), "Could..... not preload global game manager #10   i=2\n"
                                                 "mainData: it holds no BuildSettings (class 141)");
    // The two managers ahead of the missing one stay in their slots: a failed preload does not
    // undo what it has loaded.
    EXPECT_NE(GetManagerFromSlot(kPlayerSettingsSlot), nullptr);
    EXPECT_NE(GetManagerFromSlot(kInputManagerSlot), nullptr);

    // Without this, managers from the failed attempt could satisfy the checks on the second file.
    DestroyAllManagers();
    WriteMainData(kAllGlobals, "complete");
    EXPECT_EQ(PreloadGlobalManagers("complete"), "");
    EXPECT_EQ(GetManagerFromSlot(kQualitySettingsSlot)->GetClassID(), 47);
}

// A global manager the file lacks is made from code; after the load the ID ranges start.
TEST_F(GlobalManagerLoadingTest, FullLoadCreatesMissingManagersFromCode)
{
    // Only class 5, the time manager, is left out.
    WriteMainData({129, 13, 141, 30, 47, 78, 98});
    std::string error;
    std::vector<std::string> lines;
    {
        // The capture lives just for the load; its lines are copied out before it ends.
        LogCapture console;
        error = PlayerLoadGlobalManagers("mainData");
        lines = console.ConsoleLines();
    }
    EXPECT_EQ(error, "");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Loading manager failed, creating from code 5\n"), lines.end());
    Object* time = GetManagerFromSlot(kTimeManagerSlot);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetClassID(), TimeManager::kClassID);
    EXPECT_STREQ(time->GetName(), "TimeManager");
    EXPECT_TRUE(GetManagerFromSlot(kTagManagerSlot)->IsPersistent());
    // An empty slot is not always an error: these two stay null although the load succeeded.
    EXPECT_EQ(GetManagerFromSlot(kNetworkManagerSlot), nullptr);
    EXPECT_EQ(GetManagerFromSlot(kMasterServerInterfaceSlot), nullptr);
    // IDs of objects made from code count downwards and those of file objects upwards, so the two
    // ranges start on opposite sides of zero.
    EXPECT_LE(Object::GetInstanceIDCounter(), -10000);
    EXPECT_GT(PM().LookupInstanceID("level0", 1), 10000);
}

// Two managers of one global class fail the full load with the verification's text.
TEST_F(GlobalManagerLoadingTest, FullLoadRefusesDuplicateManagers)
{
    WriteMainData(kAllGlobals);
    // This instance exists before the load, and the file brings a second one of class 78.
    Object* extra = CreateManagerFromCode(TagManager::kClassID);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "PlayerLoadGlobalManagers:  Too many instances of TagManager\n");
}

// A level without its managers gets them from code; destroying the level managers empties their slots.
TEST_F(GlobalManagerLoadingTest, LevelLoadFillsEverySlot)
{
    WriteMainData(kAllGlobals);
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    Object* tags = GetManagerFromSlot(kTagManagerSlot);
    LoadedObjectQueues queues;
    // The queues are empty, as no level was read, so the level managers checked below cannot come
    // from a file.
    LoadManagersIntoSlots(queues);
    EXPECT_EQ(GetManagerFromSlot(kTagManagerSlot), tags);
    Object* navMesh = GetManagerFromSlot(kNavMeshSettingsSlot);
    ASSERT_NE(navMesh, nullptr);
    EXPECT_EQ(navMesh->GetClassID(), 196);
    // The ID is kept because the pointer is no longer valid once the level managers are destroyed.
    const int navMeshID = navMesh->GetInstanceID();
    Object* renderSettings = GetManagerFromSlot(kRenderSettingsSlot);
    ASSERT_NE(renderSettings, nullptr);
    Object* halos = GetManagerFromSlot(kHaloManagerSlot);
    ASSERT_NE(halos, nullptr);
    EXPECT_EQ(halos->GetClassID(), 127);
    Object* lightmaps = GetManagerFromSlot(kLightmapSettingsSlot);
    ASSERT_NE(lightmaps, nullptr);
    Object* sceneSettings = GetManagerFromSlot(kSceneSettingsSlot);
    ASSERT_NE(sceneSettings, nullptr);
    // The vectors are compared element by element, so the order matters too: scene, render, halo,
    // lightmap, then nav mesh settings.
    const std::vector<int> levelManagers = {sceneSettings->GetInstanceID(), renderSettings->GetInstanceID(),
                                            halos->GetInstanceID(), lightmaps->GetInstanceID(), navMeshID};
    EXPECT_EQ(CollectLevelManagerIDs(), levelManagers);

    DestroyLevelManagers();
    EXPECT_EQ(GetManagerFromSlot(kNavMeshSettingsSlot), nullptr);
    EXPECT_EQ(GetManagerFromSlot(kRenderSettingsSlot), nullptr);
    EXPECT_EQ(GetManagerFromSlot(kHaloManagerSlot), nullptr);
    EXPECT_EQ(GetManagerFromSlot(kSceneSettingsSlot), nullptr);
    // An empty slot alone would not show that the object is gone; the lookup by ID does.
    EXPECT_EQ(FindLoadedObject(navMeshID), nullptr);
    EXPECT_EQ(GetManagerFromSlot(kTagManagerSlot), tags);
}
