#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Support/SceneTestSupport.h"

namespace
{
// What one probe operation went through; the loading thread writes some of it.
struct ProbeLog
{
    std::mutex lock;
    std::vector<int> performed;
    std::atomic<int> finishedOnMain{0};
    std::atomic<bool> performing{false};
    // Perform spins until this is set when it starts out false.
    std::atomic<bool> release{true};
    int completions = 0;
    int cleanups = 0;

    size_t PerformedCount()
    {
        std::lock_guard<std::mutex> guard(lock);
        return performed.size();
    }
};

void CountProbeCompletion(Object*, void* log)
{
    static_cast<ProbeLog*>(log)->completions++;
}

void CountProbeCleanup(void* log)
{
    static_cast<ProbeLog*>(log)->cleanups++;
}

class ProbeOperation : public PreloadManagerOperation
{
public:
    struct Options
    {
        int tag = 0;
        int priority = 0;
        bool needsMainThreadFinish = false;
        bool mustComplete = false;
        bool allowActivation = true;
    };
    ProbeOperation(ProbeLog& log, const Options& options, Object* target) : m_Log(log), m_Options(options)
    {
        SetPriority(options.priority);
        SetCoroutineCallback(&CountProbeCompletion, target, &log, &CountProbeCleanup);
    }

    void Perform() override
    {
        m_Log.performing = true;
        while (!m_Log.release.load())
            std::this_thread::yield();
        {
            std::lock_guard<std::mutex> guard(m_Log.lock);
            m_Log.performed.push_back(m_Options.tag);
        }
        m_Log.performing = false;
        if (!m_Options.needsMainThreadFinish)
            MarkDone();
    }
    void FinishOnMainThread() override
    {
        m_Log.finishedOnMain++;
        MarkDone();
    }
    bool NeedsMainThreadFinish() const override { return m_Options.needsMainThreadFinish; }
    bool MustCompleteNextFrame() const override { return m_Options.mustComplete; }
    bool GetAllowSceneActivation() const override { return m_Options.allowActivation; }
    void SetAllowSceneActivation(bool allow) override { m_Options.allowActivation = allow; }

private:
    ProbeLog& m_Log;
    Options m_Options;
};

template <class Condition>
bool WaitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
// Completion callbacks need a live target: one asset stands in for the waiting behaviour.
class PreloadManagerTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_Target = CreateObjectFromCode<TestNamedAsset>();
    }
    void TearDown() override
    {
        DestroyObjectNow(m_Target);
        SceneTest::TearDown();
    }
    // Queues a probe; the test keeps the creator's reference.
    ProbeOperation* Queue(PreloadManager& manager, ProbeLog& log, const ProbeOperation::Options& options)
    {
        auto* operation = new ProbeOperation(log, options, m_Target);
        manager.Enqueue(operation);
        return operation;
    }

    TestNamedAsset* m_Target = nullptr;
};
} // namespace

// The thread starts with the first step that finds work, not before; it then takes the highest priority
// first and the earliest among equals.
TEST_F(PreloadManagerTest, RunsByPriorityThenQueueOrder)
{
    struct Case
    {
        std::vector<int> priorities;
        std::vector<int> order;
    };
    for (const Case& c : {Case{{0, 5, 5}, {2, 3, 1}}, Case{{1, 1, 1}, {1, 2, 3}}, Case{{0, 1, 2}, {3, 2, 1}},
                          Case{{-1, 0, -1}, {2, 1, 3}}})
    {
        PreloadManager manager;
        manager.Step(false);
        EXPECT_FALSE(manager.IsLoadingThreadRunning());
        ProbeLog log;
        std::vector<ProbeOperation*> operations;
        for (size_t i = 0; i < c.priorities.size(); ++i)
            operations.push_back(Queue(manager, log, {int(i) + 1, c.priorities[i]}));
        EXPECT_FALSE(manager.IsLoadingThreadRunning());
        manager.Drain();
        EXPECT_TRUE(manager.IsLoadingThreadRunning());
        EXPECT_EQ(log.performed, c.order);
        for (ProbeOperation* operation : operations)
            operation->Release();
    }
}

// The integration budget of a step follows the loading thread's priority; a value between the named ones gets
// the 4 ms of the unnamed ones.
TEST_F(PreloadManagerTest, IntegrationBudgetByThreadPriority)
{
    struct Case
    {
        int priority;
        float budget;
    };
    for (const Case& c : {Case{0, 0.002f}, Case{1, 0.004f}, Case{2, 0.010f}, Case{3, 0.004f}, Case{4, 0.050f},
                          Case{7, 0.004f}})
        EXPECT_EQ(GetIntegrationBudgetForPriority(c.priority), c.budget) << c.priority;
    PreloadManager manager;
    EXPECT_EQ(manager.GetLoadingThreadPriority(), ThreadPriority::Normal);
}

// An operation that must complete turns the frame's update into a drain: it returns with nothing queued,
// nothing current and the thread idle. An operation the main thread finishes is delivered in the step that
// finishes it; one the thread finishes alone reaches its waiters by the next step at the latest.
TEST_F(PreloadManagerTest, MustCompleteDrainsWithinTheFrame)
{
    for (bool mainThreadFinish : {false, true})
    {
        SCOPED_TRACE(mainThreadFinish ? "finished on the main thread" : "finished by the thread");
        PreloadManager manager;
        ProbeLog log;
        ProbeOperation::Options options;
        options.needsMainThreadFinish = mainThreadFinish;
        options.mustComplete = true;
        ProbeOperation* operation = Queue(manager, log, options);
        manager.UpdateFrame();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FALSE(manager.IsBusy());
        EXPECT_EQ(log.finishedOnMain, mainThreadFinish ? 1 : 0);
        if (mainThreadFinish)
        {
            EXPECT_EQ(log.completions, 1);
        }
        manager.Step(false);
        EXPECT_EQ(log.completions, 1);
        EXPECT_EQ(log.cleanups, 1);
        EXPECT_EQ(operation->GetReferenceCount(), 1);
        operation->Release();
    }
}

// Each step uploads what the loading thread read, then integrates a load's procedural generation, before it
// finishes a parked operation: a level's textures and generated images are on the device when it wakes. Only a
// forced step (shutdown) cancels the generation's queued work.
TEST_F(PreloadManagerTest, StepsUploadAndIntegrateBeforeFinishing)
{
    static ProbeLog* s_Log = nullptr;
    static std::vector<std::string> s_Steps;
    s_Steps.clear();
    SetPlayerLoopService(kServiceUploadThreadLoadedTextures, [] {
        s_Steps.push_back("upload " + std::to_string(s_Log->PerformedCount()) + std::to_string(s_Log->finishedOnMain));
    });
    PreloadManager::SetLoadGenerationIntegrator([](bool force) {
        s_Steps.push_back(std::string(force ? "cancel " : "integrate ") + std::to_string(s_Log->finishedOnMain));
    });
    PreloadManager manager;
    ProbeLog log;
    s_Log = &log;
    ProbeOperation::Options options;
    options.needsMainThreadFinish = true;
    options.mustComplete = true;
    ProbeOperation* operation = Queue(manager, log, options);
    manager.UpdateFrame();
    EXPECT_EQ(log.finishedOnMain, 1);
    ASSERT_GE(s_Steps.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(s_Steps.end() - 2, s_Steps.end()),
              (std::vector<std::string>{"upload 10", "integrate 0"}));
    s_Steps.clear();
    manager.Shutdown();
    SetPlayerLoopService(kServiceUploadThreadLoadedTextures, nullptr);
    PreloadManager::SetLoadGenerationIntegrator(nullptr);
    EXPECT_NE(std::find(s_Steps.begin(), s_Steps.end(), "cancel 1"), s_Steps.end()) << testing::PrintToString(s_Steps);
    operation->Release();
}

// A parked operation that may not activate stays parked across steps, with the manager busy; shutting down
// finishes it all the same and delivers it, while what was queued behind it gets only its cleanup.
TEST_F(PreloadManagerTest, ShutdownFinishesTheParkedAndCancelsTheQueued)
{
    PreloadManager manager;
    ProbeLog parkedLog;
    ProbeOperation::Options parked;
    parked.needsMainThreadFinish = true;
    parked.allowActivation = false;
    ProbeOperation* first = Queue(manager, parkedLog, parked);
    manager.Step(false);
    ASSERT_TRUE(WaitFor([&] { return parkedLog.PerformedCount() == 1; }));
    ProbeLog queuedLog;
    ProbeOperation* second = Queue(manager, queuedLog, {2});
    for (int i = 0; i < 5; ++i)
    {
        manager.Step(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(manager.IsBusy());
    EXPECT_EQ(parkedLog.finishedOnMain, 0);

    manager.Shutdown();
    EXPECT_FALSE(manager.IsLoadingThreadRunning());
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(parkedLog.finishedOnMain, 1);
    EXPECT_EQ(parkedLog.completions, 1);
    EXPECT_TRUE(queuedLog.performed.empty());
    EXPECT_EQ(queuedLog.completions, 0);
    EXPECT_EQ(queuedLog.cleanups, 1);
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 1);
    first->Release();
    second->Release();

    // A later step with work starts the thread again.
    ProbeLog againLog;
    ProbeOperation* again = Queue(manager, againLog, {3});
    manager.Drain();
    EXPECT_EQ(againLog.performed, std::vector<int>{3});
    again->Release();
}

// The manager reads as busy while the thread performs, with the queue empty. Suspending returns once the
// thread is between operations and keeps it from starting another until loading resumes.
TEST_F(PreloadManagerTest, BusyWhilePerformingAndSuspendable)
{
    PreloadManager manager;
    ProbeLog firstLog;
    firstLog.release = false;
    ProbeOperation* first = Queue(manager, firstLog, {1});
    manager.Step(false);
    ASSERT_TRUE(WaitFor([&] { return firstLog.performing.load(); }));
    EXPECT_TRUE(manager.IsBusy());

    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        firstLog.release = true;
    });
    manager.SuspendLoading();
    releaser.join();
    EXPECT_EQ(firstLog.PerformedCount(), 1u);
    ProbeLog secondLog;
    ProbeOperation* second = Queue(manager, secondLog, {2});
    for (int i = 0; i < 5; ++i)
    {
        manager.Step(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    EXPECT_EQ(secondLog.PerformedCount(), 0u);
    manager.ResumeLoading();
    manager.Drain();
    EXPECT_EQ(secondLog.PerformedCount(), 1u);
    first->Release();
    second->Release();
}
