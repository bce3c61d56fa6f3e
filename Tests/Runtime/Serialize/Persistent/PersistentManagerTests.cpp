#include "Runtime/Serialize/Persistent/PersistentManager.h"

#include <gtest/gtest.h>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Core/TransformLinks.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/LogCapture.h"

using Orrin::GameObject;

namespace
{
// Two samples that refer across files: level0 → sharedassets0.assets, and level1 → the same target.
void WriteCrossFileSamples(PersistentManagerTest& test, DataFileSet& builder, SampleObject*& first)
{
    SampleObject* target = test.Sample(2);
    first = test.Sample(1);
    SampleObject* second = test.Sample(3);
    first->m_Target = target;
    second->m_Target = target;
    builder.Add("level0", *first);
    builder.Add("sharedassets0.assets", *target);
    builder.Add("level1", *second);
}
} // namespace

// Paths differing only in letter case share one index and keep their first spelling; asking without create
// registers nothing.
TEST_F(PersistentManagerTest, PathTableFoldsCaseAndKeepsTheFirstForm)
{
    const int index = PM().InsertPathName("Data/Level1", true);
    EXPECT_EQ(PM().InsertPathName("data/LEVEL1", true), index);
    EXPECT_EQ(PM().FileIndexToPathName(index), "Data/Level1");
    const int count = PM().GetFileIndexCount();
    EXPECT_EQ(PM().InsertPathName("unknown", false), -1);
    EXPECT_EQ(PM().GetFileIndexCount(), count);
    EXPECT_EQ(PM().FileIndexToFileIdentifier(index).pathName, "Data/Level1");
}

// A remap is found in any letter case; a second remap of the path is ignored; an empty one removes it.
TEST_F(PersistentManagerTest, PathRemapsResolveIgnoringCase)
{
    PM().SetPathRemap("Library/Orrin Default Resources", "/builtin/a");
    PM().SetPathRemap("library/orrin default RESOURCES", "/builtin/b");
    EXPECT_EQ(PM().ResolveFilePath("LIBRARY/orrin default resources"), "/builtin/a");
    EXPECT_EQ(PM().ResolveFilePath("level0"), m_Folder / "level0");
    PM().SetPathRemap("never remapped", "");
    PM().SetPathRemap("library/orrin default resources", "");
    EXPECT_EQ(PM().ResolveFilePath("library/orrin default resources"), m_Folder / "library/orrin default resources");
}

// Objects load on demand by instance ID, references across files load their targets from the other file,
// and IDs count 2, 4, ... until the persistent range starts above 10000.
TEST_F(PersistentManagerTest, LoadsOnDemandAcrossFiles)
{
    DataFileSet builder;
    SampleObject* source = nullptr;
    WriteCrossFileSamples(*this, builder, source);
    WriteFiles(builder);

    const int firstID = PM().LookupInstanceID("level0", 1);
    EXPECT_EQ(firstID, 2);
    auto* first = static_cast<SampleObject*>(ResolveObjectPPtr(firstID));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Count, 1);
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_EQ(first->m_Target.GetInstanceID(), 4);
    EXPECT_FALSE(PM().IsFileOpen("sharedassets0.assets"));
    auto* target = static_cast<SampleObject*>(first->m_Target.Get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Count, 2);
    EXPECT_TRUE(PM().IsFileOpen("sharedassets0.assets"));
    EXPECT_EQ(ResolveObjectPPtr(firstID), first);

    // The second file names the same target as its own external: the same instance ID.
    auto* second = Load<SampleObject>("level1", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Target.Get(), target);

    PM().SetupInstanceIDRanges();
    EXPECT_EQ(PM().LookupInstanceID("level0", 99), 10002);
    EXPECT_LE(Object::GetInstanceIDCounter(), -10000);
}

// A scene hierarchy comes back with its links, component by component as they are followed.
TEST_F(PersistentManagerTest, LoadsAHierarchyThroughItsReferences)
{
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    T(child).SetLocalPosition(Vector3f(0, 2, 0));
    DataFileSet builder;
    builder.AddHierarchy("level0", *root);
    WriteFiles(builder);

    auto* loadedRoot = Load<GameObject>("level0", 1);
    ASSERT_NE(loadedRoot, nullptr);
    EXPECT_STREQ(loadedRoot->GetName(), "root");
    Transform* transform = loadedRoot->GetTransformComponent();
    ASSERT_NE(transform, nullptr);
    ASSERT_EQ(transform->GetChildrenCount(), 1);
    Transform* childTransform = transform->GetChild(0);
    ASSERT_NE(childTransform, nullptr);
    EXPECT_EQ(childTransform->GetParent(), transform);
    EXPECT_STREQ(childTransform->GetGameObject().GetName(), "child");
    EXPECT_EQ(childTransform->GetLocalPosition(), Vector3f(0, 2, 0));
}

// A missing file leaves nothing loadable and is opened once it appears.
TEST_F(PersistentManagerTest, MissingFileIsOpenedOnceItExists)
{
    const int id = PM().LookupInstanceID("late", 1);
    EXPECT_EQ(ResolveObjectPPtr(id), nullptr);
    EXPECT_FALSE(IsObjectAvailable(id));
    DataFileSet builder;
    builder.Add("late", *Sample(5));
    WriteFiles(builder);
    EXPECT_TRUE(IsObjectAvailable(id));
    auto* sample = static_cast<SampleObject*>(ResolveObjectPPtr(id));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->m_Count, 5);
}

// Only files opened on demand are closed; objects read from them stay, and the file reopens when needed.
TEST_F(PersistentManagerTest, UnloadUnusedStreamsKeepsStreamsAndMemoryFiles)
{
    DataFileSet builder;
    builder.Add("ondemand", *Sample(1));
    builder.Add("ondemand", *Sample(2));
    builder.Add("bundlefile", *Sample(3));
    builder.Add("memoryfile", *Sample(4));
    std::vector<uint8_t> memoryBytes;
    ASSERT_TRUE(builder.WriteToMemory("memoryfile", memoryBytes));
    WriteFiles(builder);
    MemoryFileBlocks blocks(memoryBytes);

    ASSERT_TRUE(PM().LoadStreamFromMemory("memoryfile", blocks.Blocks(), blocks.Size(), 0));
    ASSERT_TRUE(PM().LoadStream("bundlefile", m_Folder / "bundlefile"));
    EXPECT_TRUE(PM().IsStreamLoaded("bundlefile"));
    auto* kept = Load<SampleObject>("ondemand", 1);
    ASSERT_NE(kept, nullptr);
    {
        LogCapture console;
        PM().UnloadUnusedStreams();
        ASSERT_EQ(console.ConsoleLines().size(), 1u);
        EXPECT_EQ(console.ConsoleLines()[0],
                  "Unloading 1 Unused Serialized files (Serialized files now loaded: 2 / Dirty serialized files: 0)\n");
    }
    EXPECT_FALSE(PM().IsFileOpen("ondemand"));
    EXPECT_TRUE(PM().IsFileOpen("bundlefile"));
    EXPECT_EQ(Load<SampleObject>("ondemand", 1), kept);
    auto* other = Load<SampleObject>("ondemand", 2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Count, 2);
    EXPECT_EQ(Load<SampleObject>("memoryfile", 1)->m_Count, 4);

    const int bundleIndex = PM().InsertPathName("bundlefile", false);
    PM().UnloadStream("bundlefile");
    EXPECT_FALSE(PM().IsStreamLoaded("bundlefile"));
    EXPECT_EQ(PM().InsertPathName("bundlefile", false), bundleIndex);
}

// Loading a second file under a loaded stream's name closes the first one before the second is read.
TEST_F(PersistentManagerTest, LoadStreamIntoAnOccupiedSlotReplacesTheFile)
{
    DataFileSet builder;
    builder.Add("first.bundle", *Sample(10));
    builder.Add("second.bundle", *Sample(20));
    WriteFiles(builder);
    LogCapture log;
    ASSERT_TRUE(PM().LoadStream("CAB-stream", m_Folder / "first.bundle"));
    ASSERT_TRUE(PM().LoadStream("CAB-stream", m_Folder / "second.bundle"));
    EXPECT_EQ(log.Count("Tryng to load a stream which is already loaded."), 1);
    EXPECT_TRUE(PM().IsStreamLoaded("CAB-stream"));
    auto* sample = Load<SampleObject>("CAB-stream", 1);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->m_Count, 20);
}

// A file from outside the data folder may name only built-in and bundle files; otherwise it is not loaded.
TEST_F(PersistentManagerTest, OutsideFilesMayNameOnlyBuiltinOrBundleFiles)
{
    struct Case
    {
        const char* external;
        bool loads;
    };
    const Case cases[] = {{"CAB-other", true},
                          {"library/orrin default resources", true},
                          {"../mainData", false},
                          {"/etc/passwd", false},
                          {"level0", false}};
    int n = 0;
    for (const Case& c : cases)
    {
        DataFileSet builder;
        SampleObject* holder = Sample(1);
        holder->m_Target = Sample(2);
        const std::string name = "CAB-case" + std::to_string(n++);
        builder.Add(name, *holder);
        builder.Add(c.external, *static_cast<SampleObject*>(holder->m_Target.Get()));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(builder.WriteToMemory(name, bytes));
        builder.DestroyObjects();
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), int32_t(bytes.size()), m_Folder / name));
        MemoryFileBlocks blocks(bytes);

        LogCapture log;
        EXPECT_EQ(PM().LoadStream(name, m_Folder / name), c.loads) << c.external;
        EXPECT_EQ(PM().IsStreamLoaded(name), c.loads);
        EXPECT_EQ(PM().LoadStreamFromMemory(name + "m", blocks.Blocks(), blocks.Size(), 0), c.loads);
        EXPECT_EQ(PM().IsFileOpen(name + "m"), c.loads);
    }
}

// Stored references: path ID 0 and file IDs past the externals are null.
TEST_F(PersistentManagerTest, ReferenceConversionRefusesUnknownFileIDs)
{
    DataFileSet builder;
    SampleObject* first = nullptr;
    WriteCrossFileSamples(*this, builder, first);
    WriteFiles(builder);
    ASSERT_NE(Load<SampleObject>("level0", 1), nullptr);
    const int level0 = PM().InsertPathName("level0", false);
    EXPECT_EQ(PM().FileReferenceToInstanceIDInFile(level0, 1, 0), 0);
    EXPECT_EQ(PM().FileReferenceToInstanceIDInFile(level0, 2, 1), 0);
    EXPECT_EQ(PM().FileReferenceToInstanceIDInFile(level0, -3, 1), 0);
    EXPECT_EQ(PM().FileReferenceToInstanceIDInFile(level0, 1, 1), PM().LookupInstanceID("sharedassets0.assets", 1));
    EXPECT_EQ(PM().FileReferenceToInstanceID(1, 1), 0);
}

// Destroying a persistent object marks it destroyed in its file; forgetting a file's IDs hands out new ones.
TEST_F(PersistentManagerTest, DetachAndForget)
{
    DataFileSet builder;
    builder.Add("assets", *Sample(1));
    builder.Add("assets", *Sample(2));
    WriteFiles(builder);
    auto* first = Load<SampleObject>("assets", 1);
    ASSERT_NE(first, nullptr);
    const int firstID = first->GetInstanceID();
    DestroyObjectNow(first);
    EXPECT_FALSE(IsObjectAvailable(firstID));
    EXPECT_EQ(Load<SampleObject>("assets", 1), nullptr);

    const int secondID = PM().LookupInstanceID("assets", 2);
    EXPECT_TRUE(PM().RemoveInstanceIDsOfFile("assets"));
    EXPECT_NE(PM().LookupInstanceID("assets", 2), secondID);
    EXPECT_FALSE(PM().RemoveInstanceIDsOfFile("never registered"));
}

// The progress fraction moves by scale / total per step and stops at the scale.
TEST(LoadProgress, StepsTowardsTheScale)
{
    std::atomic<float> out = 0;
    LoadProgress progress;
    progress.progressOut = &out;
    progress.scale = 0.9f;
    progress.total = 4;
    for (float expected : {0.225f, 0.45f, 0.675f, 0.9f, 0.9f})
    {
        progress.Step();
        EXPECT_FLOAT_EQ(out.load(), expected);
    }
    LoadProgress empty;
    empty.progressOut = &out;
    empty.Step();
    EXPECT_EQ(out.load(), 1.0f);
}

// Only objects of registered, concrete classes are available; an abstract one is not.
TEST_F(PersistentManagerTest, AvailabilityNeedsAConcreteClass)
{
    DataFileSet builder;
    builder.Add("classes", *Sample(1));
    builder.GetFile("classes").AddObjectData(2, GameManager::kClassID, {});
    WriteFiles(builder);
    EXPECT_TRUE(IsObjectAvailable(PM().LookupInstanceID("classes", 1)));
    EXPECT_FALSE(IsObjectAvailable(PM().LookupInstanceID("classes", 2)));
    EXPECT_FALSE(IsObjectAvailable(PM().LookupInstanceID("classes", 3)));
    EXPECT_EQ(PM().GetSerializedClassID("classes", 2), GameManager::kClassID);
    EXPECT_EQ(PM().GetSerializedClassID("classes", 3), -1);
}

// Reloading reads the stored data into the same object; an object without a file says so.
TEST_F(PersistentManagerTest, ReloadReadsIntoTheSameObject)
{
    DataFileSet builder;
    builder.Add("reload", *Sample(8));
    WriteFiles(builder);
    auto* sample = Load<SampleObject>("reload", 1);
    ASSERT_NE(sample, nullptr);
    sample->m_Count = 99;
    EXPECT_TRUE(PM().ReloadObjectFromDisk(sample));
    EXPECT_EQ(sample->m_Count, 8);
    EXPECT_EQ(Load<SampleObject>("reload", 1), sample);

    LogCapture log;
    SampleObject* runtime = Sample(1);
    EXPECT_FALSE(PM().ReloadObjectFromDisk(runtime));
    EXPECT_EQ(log.Count("Trying to reload asset from disk that is not stored on disk"), 1);
}

// Reloading a transform whose stored parent is its own child made a loop that the loop check did not walk: the
// chains it had checked at load still ran through the old link, so walks up the hierarchy never ended. The
// reload cuts it with the load's error, and the old parent no longer lists the transform.
TEST_F(PersistentManagerTest, ReloadedTransformParentedToItsOwnChildIsCut)
{
    GameObject* root = Make("root");
    GameObject* middle = Make("middle", root);
    GameObject* leaf = Make("leaf", middle);
    const int leafID = T(leaf).GetInstanceID();
    DataFileSet builder;
    int localIDs[3] = {};
    int slot = 0;
    for (GameObject* gameObject : {root, middle, leaf})
    {
        builder.Add("reload", *gameObject);
        localIDs[slot++] = builder.Add("reload", T(gameObject));
    }
    SetTransformLinks(T(middle), leafID, {leafID});
    ASSERT_TRUE(builder.WriteAll(m_Folder.Path()));
    SetTransformLinks(T(middle), T(root).GetInstanceID(), {leafID});
    builder.DestroyObjects();

    Transform* loaded[3] = {};
    {
        LogCapture quiet;
        for (int i = 0; i < 3; ++i)
        {
            loaded[i] = Load<Transform>("reload", localIDs[i]);
            ASSERT_NE(loaded[i], nullptr);
        }
    }
    Transform& rootT = *loaded[0];
    Transform& middleT = *loaded[1];
    Transform& leafT = *loaded[2];
    middleT.SetParent(&rootT, Transform::kLocalPositionStays);
    leafT.SetParent(&middleT, Transform::kLocalPositionStays);
    ASSERT_EQ(leafT.GetParent(), &middleT);
    ASSERT_EQ(middleT.GetParent(), &rootT);

    LogCapture log;
    EXPECT_TRUE(PM().ReloadObjectFromDisk(&middleT));
    EXPECT_EQ(log.Count("Transform parent links form a loop; the parent link is removed"), 1);
    int depth = 0;
    for (Transform* walk = &leafT; walk != nullptr && depth < 8; walk = walk->GetParent())
        ++depth;
    EXPECT_LT(depth, 8);
    EXPECT_EQ(middleT.GetParent(), nullptr);
    EXPECT_EQ(leafT.GetParent(), &middleT);
    EXPECT_EQ(rootT.GetChildrenCount(), 0);
    if (depth >= 8)
        SetTransformLinks(middleT, 0, {leafT.GetInstanceID()});
}

// A reference resolved to an asset that was then unloaded (deleted and left in its file, as unused assets are)
// kept pointing at freed memory; its next use loads the asset again from its file, under the same ID.
TEST_F(PersistentManagerTest, ReferenceToAnUnloadedAssetLoadsItAgain)
{
    DataFileSet builder;
    SampleObject* source = nullptr;
    WriteCrossFileSamples(*this, builder, source);
    WriteFiles(builder);
    auto* first = Load<SampleObject>("level0", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->m_Target.Get(), nullptr);
    const int targetID = first->m_Target.GetInstanceID();
    DestroySingleObject(FindLoadedObject(targetID));
    ASSERT_EQ(FindLoadedObject(targetID), nullptr);

    auto* again = static_cast<SampleObject*>(first->m_Target.Get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), targetID);
    EXPECT_EQ(again->m_Count, 2);
}
