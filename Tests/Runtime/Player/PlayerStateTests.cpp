#include <cstdlib>

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Files/File.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Player/LevelLoadCompletion.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Runtime/Player/PlayerLoopTestSupport.h"

using Orrin::GameObject;

namespace
{
using PlayerStateTest = PlayerLoopTest;

// A level load spares the kept objects and everything they hold, leaves their own hide flags as they were,
// destroys the rest, and records the level; a kept object destroyed meanwhile leaves the keep list.
TEST_F(PlayerStateTest, LevelLoadKeepsWhatWasKept)
{
    LogCapture quiet;
    ResetLoadedLevel(0);
    GameObject* kept = Make("Kept");
    GameObject* child = Make("Kept Child", kept);
    child->SetHideFlags(kDontSave);
    GameObject* gone = Make("Gone");
    GameObject* destroyed = Make("Destroyed");
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(destroyed);
    DestroyObjectImmediately(destroyed);
    const int keptID = kept->GetInstanceID();
    const int childID = child->GetInstanceID();
    const int goneID = gone->GetInstanceID();

    LoadedObjectQueues queues;
    CompleteLevelLoad(1, "level1", queues);
    EXPECT_EQ(FindLoadedObject(goneID), nullptr);
    ASSERT_NE(FindLoadedObject(keptID), nullptr);
    ASSERT_NE(FindLoadedObject(childID), nullptr);
    EXPECT_EQ(kept->GetHideFlags(), 0);
    EXPECT_EQ(child->GetHideFlags(), kDontSave);
    EXPECT_EQ(GetLoadedLevelInfo().keepList, std::vector<int32_t>({keptID}));
    EXPECT_EQ(GetLoadedLevelInfo().levelIndex, 1);

    // A level loaded by name only reports its name.
    GetLoadedLevelInfo().pendingName = "Bonus";
    CompleteLevelLoad(-1, "BuildPlayer-Bonus", queues);
    EXPECT_EQ(GetLoadedLevelName(), "Bonus");
    EXPECT_TRUE(GetLoadedLevelInfo().pendingName.empty());
    ResetLoadedLevel(0);
}

// Levels are found by index or by name in the build settings and read from their data files in the data
// folder; a name the build does not hold, or a level whose file is missing, is refused with the level error.
TEST_F(PlayerStateTest, LevelPaths)
{
    TempFolder folder;
    folder.Write("mainData", "x");
    SetBaseDirectory(folder.Path());
    build->levels = {"Assets/Scenes/one.scene", "Assets/Scenes/missing.scene"};
    build->AwakeFromLoad(kDefaultAwakeFromLoad);
    std::string path, shared;
    int index = -2;
    EXPECT_TRUE(GetLevelAndAssetPath("", 0, path, shared, index));
    EXPECT_EQ(path, "mainData");
    EXPECT_EQ(shared, "sharedassets0.assets");
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(GetLevelAndAssetPath("one", -1, path, shared, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(GetLevelCount(), 2);

    LogCapture log;
    EXPECT_FALSE(GetLevelAndAssetPath("missing", -1, path, shared, index));
    EXPECT_FALSE(GetLevelAndAssetPath("nope", -1, path, shared, index));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(index, -1);
    EXPECT_EQ(log.Count("Level 'nope' (-1) couldn't be loaded because it has not been added to the build settings."), 1);
    EXPECT_EQ(log.Count("Level 'missing' (1) couldn't be loaded"), 1);
    ClearBaseDirectory();
}

// A data folder without "mainData" is refused before anything is created.
TEST(PlayerStartupTest, NoMainDataFailsFirst)
{
    TempFolder folder;
    ASSERT_EQ(GetPersistentManager(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.Path(), folder.Path()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No mainData file was found, quitting player!\n");
    EXPECT_EQ(GetPersistentManager(), nullptr);
    EXPECT_TRUE(GetPlayerDataFolder().empty());
}

// The run-time clean-up runs once after the start-up and shuts the allocation manager down, and a block made
// before it is still freed after it. In a child process, so that this one keeps its manager.
TEST(PlayerStartupDeathTest, RuntimeCleanupShutsTheAllocationManagerDownOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RuntimeInitialize();
            void* early = LabeledMalloc(32, 16, kMemDefault, 0, __FILE__, __LINE__);
            BaseAllocator* owner = GetAllocationManager().FindAllocatorContaining(early);
            RuntimeCleanup();
            RuntimeCleanup();
            LabeledFree(early, kMemDefault);
            const bool sound = !IsRuntimeInitialized() && !GetAllocationManager().IsActive() && owner != nullptr &&
                               !owner->Contains(early);
            std::_Exit(sound ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
