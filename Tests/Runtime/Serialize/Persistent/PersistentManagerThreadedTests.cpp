#include "Runtime/Serialize/Persistent/PersistentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"

using Orrin::GameObject;

namespace
{
// An asset that notes how it was woken, in order, and whether the loading thread's awake ran.
class LoadProbe : public EditorExtension
{
    DECLARE_OBJECT_CLASS(LoadProbe, EditorExtension, 218)
    DECLARE_TRANSFER_FUNCTIONS()

    LoadProbe(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Awakes().push_back({GetInstanceID(), int(mode)});
        // Every object of the same load is findable by the time any of them wakes.
        if (m_Other.GetInstanceID() != 0)
            otherFoundAtAwake = FindLoadedObject(m_Other.GetInstanceID()) != nullptr;
        if (m_Value == SlowWakeValue())
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++WakesReturned();
    }
    // The value of the probe whose wake takes a while (none when 0); the wakes that have returned.
    static int& SlowWakeValue()
    {
        static int value = 0;
        return value;
    }
    static std::atomic<int>& WakesReturned()
    {
        static std::atomic<int> count{0};
        return count;
    }
    void ThreadAwake() override
    {
        threadAwoken = true;
        // As a script field does, which asks for its target's instance while its behaviour is read.
        if (FollowOnRead())
            ResolveObjectPPtr(m_Other.GetInstanceID());
    }
    static bool& FollowOnRead()
    {
        static bool follow = false;
        return follow;
    }

    static std::vector<std::pair<int, int>>& Awakes()
    {
        static std::vector<std::pair<int, int>> awakes;
        return awakes;
    }

    int32_t m_Value = 0;
    PPtr<EditorExtension> m_Other;
    bool threadAwoken = false;
    bool otherFoundAtAwake = false;
};

IMPLEMENT_OBJECT_CLASS(LoadProbe)

template <class TransferFunction>
void LoadProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Other);
}

IMPLEMENT_TRANSFER_FUNCTIONS(LoadProbe)

class PersistentThreadedTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<LoadProbe>();
        LoadProbe::Awakes().clear();
        LoadProbe::FollowOnRead() = false;
        LoadProbe::SlowWakeValue() = 0;
        LoadProbe::WakesReturned() = 0;
    }
    void TearDown() override
    {
        PM().IntegrateAllThreadedObjects();
        std::vector<Object*> probes;
        Object::CollectObjectsOfClass(LoadProbe::kClassID, &probes, false);
        for (Object* probe : probes)
            DestroyObjectNow(probe);
        PersistentManagerTest::TearDown();
    }
    // A file of probes under the given local IDs; each refers to the next one.
    void WriteProbes(const std::string& path, const std::vector<int>& localIDs)
    {
        DataFileSet builder;
        std::vector<LoadProbe*> probes;
        for (int localID : localIDs)
        {
            probes.push_back(CreateObjectFromCode<LoadProbe>());
            probes.back()->m_Value = localID * 10;
        }
        for (size_t i = 0; i + 1 < probes.size(); ++i)
            probes[i]->m_Other = probes[i + 1];
        for (size_t i = 0; i < probes.size(); ++i)
            builder.Add(path, *probes[i], localIDs[i]);
        WriteFiles(builder);
    }
};
} // namespace

// A preallocated bulk read lends the file one range: IDs first + 2 * local ID, forgotten afterwards; the
// objects stay out of the registry until integrated, and all are registered before any wakes.
TEST_F(PersistentThreadedTest, PreallocatedBatchNumbersByLocalID)
{
    WriteProbes("level1", {1, 2, 5});
    PM().SetupInstanceIDRanges();
    const int localIDs[] = {1, 2, 5};
    int ids[3] = {};
    EXPECT_FALSE(PM().LoadFileCompletelyThreaded("level1", localIDs, ids, 3, true, nullptr));
    EXPECT_EQ(ids[0], 10004);
    EXPECT_EQ(ids[1], 10006);
    EXPECT_EQ(ids[2], 10012);
    EXPECT_EQ(PM().LookupInstanceID("elsewhere", 1), 10014);
    int file = 0, local = 0;
    EXPECT_FALSE(PM().InstanceIDToPlace(10006, file, local));

    EXPECT_EQ(FindLoadedObject(10004), nullptr);
    EXPECT_TRUE(PM().HasPendingIntegration());
    auto* pending = static_cast<LoadProbe*>(PM().FindThreadLoadedObject(10004));
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(pending->threadAwoken);
    EXPECT_FALSE(pending->IsPersistent());
    EXPECT_EQ(pending->m_Other.GetInstanceID(), 10006);

    // Per-frame integration does nothing while no loading thread waits for it.
    PM().IntegrateThreadedObjects(1.0f);
    EXPECT_TRUE(PM().HasPendingIntegration());

    PM().IntegrateAllThreadedObjects();
    EXPECT_FALSE(PM().HasPendingIntegration());
    EXPECT_EQ(FindLoadedObject(10004), pending);
    EXPECT_TRUE(pending->otherFoundAtAwake);
    EXPECT_EQ(LoadProbe::Awakes(), (std::vector<std::pair<int, int>>{{10004, 3}, {10006, 3}, {10012, 3}}));
}

// Without preallocation an object already loaded is skipped, its slot 0; a pending read is handed over by
// the main-thread load with mode 3.
TEST_F(PersistentThreadedTest, PlainBulkReadSkipsLoadedObjectsAndHandsPendingOnesOver)
{
    WriteProbes("assets", {1, 2, 3});
    auto* loaded = Load<LoadProbe>("assets", 2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LoadProbe::Awakes().back().second, 1);
    EXPECT_TRUE(loaded->IsPersistent());

    std::atomic<float> out = 0;
    LoadProgress progress;
    progress.progressOut = &out;
    int ids[3] = {};
    EXPECT_FALSE(PM().LoadFileCompletelyThreaded("assets", nullptr, ids, -1, false, &progress));
    EXPECT_EQ(progress.total, 3.0f);
    EXPECT_EQ(out.load(), 1.0f);
    EXPECT_EQ(ids[1], 0);
    EXPECT_NE(ids[0], 0);
    EXPECT_TRUE(PM().LoadFileCompletelyThreaded("no such file", nullptr, nullptr, -1, false, nullptr));

    Object* pending = PM().ReadObjectThreaded(ids[0]);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(PM().ReadObjectThreaded(ids[0]), pending);
    LoadProbe::Awakes().clear();
    EXPECT_EQ(ResolveObjectPPtr(ids[0]), pending);
    EXPECT_EQ(LoadProbe::Awakes(), (std::vector<std::pair<int, int>>{{ids[0], 3}}));
    EXPECT_TRUE(PM().IsThreadLoadedOrPending(ids[2]));
    EXPECT_FALSE(PM().IsThreadLoadedOrPending(ids[0]));
}

// An object read on demand while an earlier one of the same bulk read was read is not read a second time,
// plain or preallocated: two objects under one ID would leave a game object listing the other copy.
TEST_F(PersistentThreadedTest, BulkReadSkipsObjectsReadOnDemandMeanwhile)
{
    for (const bool preallocate : {false, true})
    {
        SCOPED_TRACE(preallocate ? "preallocated" : "plain");
        const std::string path = preallocate ? "chain2" : "chain1";
        WriteProbes(path, {1, 2});
        if (preallocate)
            PM().SetupInstanceIDRanges();
        LoadProbe::FollowOnRead() = true;
        int ids[2] = {};
        EXPECT_FALSE(PM().LoadFileCompletelyThreaded(path, nullptr, ids, -1, preallocate, nullptr));
        PM().IntegrateAllThreadedObjects();
        std::vector<int> woken;
        for (const auto& awake : LoadProbe::Awakes())
            woken.push_back(awake.first);
        std::sort(woken.begin(), woken.end());
        EXPECT_EQ(woken, (std::vector<int>{std::min(ids[0], ids[1]), std::max(ids[0], ids[1])}));
        LoadProbe::Awakes().clear();
    }
}

// The handshake with a real loading thread: while it waits, each frame's integration takes finished reads in
// order, exactly one for a negative budget; the thread returns once everything is integrated.
TEST_F(PersistentThreadedTest, LoadingThreadWaitsForTimeSlicedIntegration)
{
    WriteProbes("level2", {1, 2, 3, 4, 5, 6});
    std::atomic<bool> finished{false};
    std::thread loader([&] {
        PM().LoadFileCompletelyThreaded("level2", nullptr, nullptr, -1, false, nullptr);
        PM().WaitUntilIntegrated();
        finished = true;
    });
    while (!PM().IsIntegrationAllowed())
        std::this_thread::yield();
    const int before = Object::GetLoadedObjectCount();
    PM().IntegrateThreadedObjects(-1.0f);
    EXPECT_EQ(Object::GetLoadedObjectCount(), before + 1);
    while (!finished)
        PM().IntegrateThreadedObjects(0.010f);
    loader.join();
    EXPECT_FALSE(PM().HasPendingIntegration());
    EXPECT_FALSE(PM().IsIntegrationAllowed());
    ASSERT_EQ(LoadProbe::Awakes().size(), 6u);
    for (size_t i = 1; i < LoadProbe::Awakes().size(); ++i)
        EXPECT_LT(LoadProbe::Awakes()[i - 1].first, LoadProbe::Awakes()[i].first);
    EXPECT_EQ(Load<LoadProbe>("level2", 6)->m_Value, 60);
}

// The loading thread goes on only once the last integrated object's wake has returned, not when it is taken
// off the list: a wake names the objects it refers to, and the thread reading beside it would make the order of
// namings, and so the instance IDs, change from run to run.
TEST_F(PersistentThreadedTest, LoadingThreadWaitsForTheLastWakeToReturn)
{
    WriteProbes("level2", {1, 2, 3});
    LoadProbe::SlowWakeValue() = 30;
    std::atomic<int> returnedWhenItWentOn{-1};
    std::thread loader([&] {
        PM().LoadFileCompletelyThreaded("level2", nullptr, nullptr, -1, false, nullptr);
        PM().WaitUntilIntegrated();
        returnedWhenItWentOn = LoadProbe::WakesReturned().load();
    });
    while (returnedWhenItWentOn < 0)
        PM().IntegrateThreadedObjects(0.010f);
    loader.join();
    EXPECT_EQ(returnedWhenItWentOn, 3);
}

// A level's scene objects go to the caller's queues, which it registers and awakes at once.
TEST_F(PersistentThreadedTest, MovePendingToQueuesHandsTheLevelOver)
{
    WriteProbes("level3", {1, 2});
    PM().Lock();
    PM().LoadFileCompletelyThreaded("level3", nullptr, nullptr, -1, true, nullptr);
    LoadedObjectQueues queues;
    PM().MovePendingToQueues(queues);
    PM().Unlock();
    EXPECT_FALSE(PM().HasPendingIntegration());
    EXPECT_EQ(queues.GetGroup(1).size(), 2u);
    PersistentManager::RegisterLoadedObjectQueues(queues);
    PM().AwakeLoadedObjectQueues(queues);
    EXPECT_EQ(LoadProbe::Awakes().size(), 2u);
}

TEST(IntegrationBudget, FollowsTheLoadingThreadPriority)
{
    EXPECT_FLOAT_EQ(GetIntegrationBudgetForPriority(0), 0.002f);
    EXPECT_FLOAT_EQ(GetIntegrationBudgetForPriority(1), 0.004f);
    EXPECT_FLOAT_EQ(GetIntegrationBudgetForPriority(2), 0.010f);
    EXPECT_FLOAT_EQ(GetIntegrationBudgetForPriority(3), 0.004f);
    EXPECT_FLOAT_EQ(GetIntegrationBudgetForPriority(4), 0.050f);
}

// The level-load handshake over files that refer to each other: the shared assets are read and integrated a
// slice at a time, then the level's scene objects are read into a lent ID range and handed over in queues.
// References across the files and inside the level's hierarchy come out as on the synchronous path.
TEST_F(PersistentThreadedTest, LevelHandshakeKeepsReferencesAcrossFiles)
{
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    T(child).SetLocalPosition(Vector3f(0, 3, 0));
    SampleObject* asset = Sample(7);
    SampleObject* user = Sample(1);
    user->m_Target = asset;
    DataFileSet builder;
    builder.AddHierarchy("level4", *root);
    builder.Add("level4", *user);
    builder.Add("sharedassets4.assets", *asset);
    WriteFiles(builder);
    PM().SetupInstanceIDRanges();

    LoadedObjectQueues queues;
    std::atomic<bool> finished{false};
    std::thread loader([&] {
        PM().LoadFileCompletelyThreaded("sharedassets4.assets", nullptr, nullptr, -1, false, nullptr);
        PM().WaitUntilIntegrated();
        PM().Lock();
        PM().LoadFileCompletelyThreaded("level4", nullptr, nullptr, -1, true, nullptr);
        PM().MovePendingToQueues(queues);
        PM().Unlock();
        finished = true;
    });
    while (!finished)
        PM().IntegrateThreadedObjects(GetIntegrationBudgetForPriority(int(ThreadPriority::Normal)));
    loader.join();
    PersistentManager::RegisterLoadedObjectQueues(queues);
    PM().AwakeLoadedObjectQueues(queues);

    auto* sharedAsset = Load<SampleObject>("sharedassets4.assets", 1);
    ASSERT_NE(sharedAsset, nullptr);
    EXPECT_TRUE(sharedAsset->IsPersistent());
    SampleObject* loadedUser = nullptr;
    GameObject* loadedRoot = nullptr;
    for (int group = 0; group < LoadedObjectQueues::kGroupCount; ++group)
        for (const LoadedObjectQueues::Item& item : queues.GetGroup(group))
        {
            if (item.classID == SampleObject::kClassID)
                loadedUser = static_cast<SampleObject*>(item.object);
            if (item.classID == GameObject::kClassID && std::string(item.object->GetName()) == "root")
                loadedRoot = static_cast<GameObject*>(item.object);
        }
    ASSERT_NE(loadedUser, nullptr);
    EXPECT_GT(loadedUser->GetInstanceID(), 10000);
    EXPECT_FALSE(loadedUser->IsPersistent());
    EXPECT_EQ(loadedUser->m_Target.Get(), sharedAsset);
    ASSERT_NE(loadedRoot, nullptr);
    Transform* transform = loadedRoot->GetTransformComponent();
    ASSERT_NE(transform, nullptr);
    ASSERT_EQ(transform->GetChildrenCount(), 1);
    EXPECT_EQ(transform->GetChild(0)->GetLocalPosition(), Vector3f(0, 3, 0));
    EXPECT_STREQ(transform->GetChild(0)->GetGameObject().GetName(), "child");
}
