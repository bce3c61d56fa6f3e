#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Assets of one file: 1 -> 2 (a chain), 3 alone, 4 listed only by the resource manager.
class UnloadUnusedAssetsTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<ResourceManager>();
        DataFileSet builder;
        SampleObject* samples[4];
        for (int i = 0; i < 4; ++i)
        {
            samples[i] = Sample(i + 1);
            builder.Add("assets", *samples[i]);
        }
        samples[0]->m_Target = samples[1];
        WriteFiles(builder);
        for (int i = 0; i < 4; ++i)
            m_IDs[i] = PM().LookupInstanceID("assets", i + 1);
        m_Resources = CreateObjectFromCode<ResourceManager>();
        m_Resources->AddResource("four", m_IDs[3]);
        SetManagerInSlot(kResourceManagerSlot, m_Resources);
    }
    void TearDown() override
    {
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Resources);
        PersistentManagerTest::TearDown();
    }
    void LoadAll()
    {
        for (int id : m_IDs)
            ASSERT_NE(ResolveObjectPPtr(id), nullptr);
    }
    bool Loaded(int index) const { return FindLoadedObject(m_IDs[index]) != nullptr; }

    int m_IDs[4] = {};
    ResourceManager* m_Resources = nullptr;
};
} // namespace

// What a live root reaches stays; an asset reached by nothing, or only through the resource manager's path
// table, is unloaded, and so is a run-time object nothing refers to. Unloaded assets come back from their file
// under the same ID. The count printed is the number unloaded.
TEST_F(UnloadUnusedAssetsTest, KeepsWhatRootsReachAndUnloadsTheRest)
{
    struct Case
    {
        const char* name;
        // An extra do-not-save object with an ID past the direct table puts every ID through the hash map.
        bool largeID;
    };
    for (const Case& c : {Case{"direct table", false}, Case{"hash map", true}})
    {
        SCOPED_TRACE(c.name);
        LoadAll();
        SampleObject* root = Sample(0);
        root->SetHideFlags(kDontSave);
        root->m_Target = PPtr<EditorExtension>::FromInstanceID(m_IDs[0]);
        SampleObject* orphan = Sample(0);
        const int orphanID = orphan->GetInstanceID();
        Object* large = nullptr;
        if (c.largeID)
        {
            large = Object::CreateByClassID(SampleObject::kClassID, 64000, kMemBaseObject, kCreateObjectRegistered);
            large->SetHideFlags(kDontSave);
        }

        LogCapture console;
        EXPECT_EQ(CollectUnusedAssets(false), 3);
        EXPECT_TRUE(Loaded(0));
        EXPECT_TRUE(Loaded(1));
        EXPECT_FALSE(Loaded(2));
        EXPECT_FALSE(Loaded(3));
        EXPECT_EQ(FindLoadedObject(orphanID), nullptr);
        EXPECT_EQ(FindLoadedObject(m_Resources->GetInstanceID()), m_Resources);
        // The unused serialized files are reported first, as they are closed before the summary.
        const std::vector<std::string>& lines = console.ConsoleLines();
        auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("\nUnloading 3 unused Assets to reduce memory usage. Loaded Objects now: ", 0) == 0;
        });
        ASSERT_NE(summary, lines.end());
        ASSERT_NE(summary + 1, lines.end());
        EXPECT_EQ((summary + 1)->rfind("Total: ", 0), 0u);

        auto* reloaded = static_cast<SampleObject*>(ResolveObjectPPtr(m_IDs[2]));
        ASSERT_NE(reloaded, nullptr);
        EXPECT_EQ(reloaded->m_Count, 3);
        DestroyObjectNow(root);
        if (large != nullptr)
            DestroyObjectNow(large);
    }
}

// Preload data names what a level reads first, not what stays loaded: the asset it lists is unloaded like any
// other, while the list itself, held as a root, stays.
TEST_F(UnloadUnusedAssetsTest, PreloadDataKeepsNothingLoaded)
{
    RegisterTestClasses<PreloadData>();
    LoadAll();
    auto* preload = CreateObjectFromCode<PreloadData>();
    preload->SetHideFlags(kDontSave);
    preload->m_Assets = {PPtr<Object>::FromInstanceID(m_IDs[2])};
    LogCapture quiet;
    CollectUnusedAssets(false);
    EXPECT_FALSE(Loaded(2));
    EXPECT_EQ(FindLoadedObject(preload->GetInstanceID()), preload);
    DestroyObjectNow(preload);
}

// The pass queued on the preload manager runs on the main thread once the loading thread has parked it, after
// which the operation reports done with progress 1; once delivered, its creator's reference is the last one left.
TEST_F(UnloadUnusedAssetsTest, QueuedOperationRunsInThePreloadStep)
{
    LoadAll();
    LogCapture console;
    UnloadUnusedAssetsOperation* operation = UnloadUnusedAssetsOperation::Create();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 0.0f);
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    EXPECT_TRUE(Loaded(2));
    GetPreloadManager().Drain();
    GetPreloadManager().Step(false);
    EXPECT_FALSE(GetPreloadManager().IsBusy());
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_FALSE(Loaded(2));
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Release();
}

namespace
{
struct CallbackLog
{
    int completions = 0;
    int cleanups = 0;
    Object* target = nullptr;
};

void Completed(Object* target, void* log)
{
    static_cast<CallbackLog*>(log)->completions++;
    static_cast<CallbackLog*>(log)->target = target;
}

void Cleaned(void* log)
{
    static_cast<CallbackLog*>(log)->cleanups++;
}

class NothingOperation : public PreloadManagerOperation
{
public:
    explicit NothingOperation(int* destroyed) : m_Destroyed(destroyed) {}
    void Perform() override { MarkDone(); }

protected:
    ~NothingOperation() override { ++*m_Destroyed; }

private:
    int* m_Destroyed;
};
} // namespace

// Callbacks run once: a second run and a cancel afterwards call nothing; a target destroyed meanwhile gets no
// completion but the cleanup still runs; a cancelled operation runs only the cleanup. The last release deletes.
TEST_F(UnloadUnusedAssetsTest, CompletionCallbacksRunOnce)
{
    int destroyed = 0;
    auto* operation = new NothingOperation(&destroyed);
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->SetAllowSceneActivation(false);
    EXPECT_TRUE(operation->GetAllowSceneActivation());

    SampleObject* target = Sample(0);
    CallbackLog log;
    operation->SetCoroutineCallback(&Completed, target, &log, &Cleaned);
    EXPECT_TRUE(operation->HasCoroutineCallback());
    GetPreloadManager().Enqueue(operation);
    GetPreloadManager().Drain();
    GetPreloadManager().Step(false);
    operation->RunCompletionCallbacks();
    operation->CancelCompletionCallbacks();
    EXPECT_EQ(log.completions, 1);
    EXPECT_EQ(log.cleanups, 1);
    EXPECT_EQ(log.target, target);
    EXPECT_FALSE(operation->HasCoroutineCallback());

    CallbackLog gone;
    operation->SetCoroutineCallback(&Completed, target, &gone, &Cleaned);
    DestroyObjectNow(target);
    operation->RunCompletionCallbacks();
    EXPECT_EQ(gone.completions, 0);
    EXPECT_EQ(gone.cleanups, 1);

    CallbackLog cancelled;
    operation->SetCoroutineCallback(&Completed, nullptr, &cancelled, &Cleaned);
    // Queued while the thread is stopped, so shutting down finds it still queued.
    GetPreloadManager().Shutdown();
    GetPreloadManager().Enqueue(operation);
    GetPreloadManager().Shutdown();
    EXPECT_EQ(cancelled.completions, 0);
    EXPECT_EQ(cancelled.cleanups, 1);

    EXPECT_EQ(destroyed, 0);
    operation->Release();
    EXPECT_EQ(destroyed, 1);
}
