#include "Tests/Support/BehaviourTestSupport.h"
#include "Tests/Runtime/Scripting/TestAsyncOperation.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

#include <thread>

namespace SR = ScriptRuntime;
using Log = std::vector<std::string>;

namespace
{
class BehaviourCoroutineTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        behaviour = AddBehaviour("c", SR::ClassOf<Game::CoroutineProbe>());
        probe = InstanceOf<Game::CoroutineProbe>(behaviour);
        Frame();
        BehaviourLog().clear();
        baseline = GetLiveCoroutineRecordCount();
    }

    // Starts a coroutine from inside the next Update, as scripts do.
    void StartInUpdate(std::function<void(Game::CoroutineProbe&)> start)
    {
        Game::CoroutineProbe::s_OnUpdate = [start](Game::CoroutineProbe& p) {
            start(p);
            Game::CoroutineProbe::s_OnUpdate = nullptr;
        };
    }
    // The steps logged, without the probe's own Update lines.
    static Log Steps()
    {
        Log out;
        for (const std::string& line : BehaviourLog())
            if (line != "probe:Update")
                out.push_back(line);
        return out;
    }

    ScriptBehaviour* behaviour = nullptr;
    Game::CoroutineProbe* probe = nullptr;
    // Records a script Coroutine object still refers to stay until its finaliser; tests count from here.
    int baseline = 0;
};
} // namespace

// Each yielded value resumes the coroutine at its point of the frame: null and a zero wait in the pass after
// the next frame's Update, a wait in seconds once that time has passed, the end of frame in the same frame,
// a fixed-update wait in the next fixed step.
TEST_F(BehaviourCoroutineTest, YieldsResumeWhereTheyShould)
{
    StartInUpdate([](Game::CoroutineProbe& p) {
        p.Native()->StartCoroutineManaged("YieldNull", nullptr);
        p.Native()->StartCoroutineManaged("EndOfFrame", nullptr);
        p.Native()->StartCoroutineManaged("FixedStep", nullptr);
        p.Native()->StartCoroutineManaged("WaitSeconds", SR::Box(0.0f));
    });
    FrameWithMarks();
    FrameWithMarks();
    EXPECT_EQ(Steps(), (Log{"pass:FrameStart", "pass:Fixed", "pass:Update", "YieldNull:1", "EndOfFrame:1",
                            "FixedStep:1", "WaitSeconds:1", "pass:AfterUpdate", "pass:Late", "pass:AfterLate",
                            "pass:EndOfFrame", "EndOfFrame:2", "pass:FrameStart", "pass:Fixed", "FixedStep:2",
                            "pass:Update", "pass:AfterUpdate", "YieldNull:2", "WaitSeconds:2", "pass:Late",
                            "pass:AfterLate", "pass:EndOfFrame"}));

    BehaviourLog().clear();
    StartInUpdate([](Game::CoroutineProbe& p) { p.Native()->StartCoroutineManaged("WaitSeconds", SR::Box(0.15f)); });
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(Steps(), (Log{"WaitSeconds:1"}));
    Frame(0.1);
    EXPECT_EQ(Steps(), (Log{"WaitSeconds:1", "WaitSeconds:2"}));
}

// A coroutine that returns at once is gone after the start call, which answers null.
TEST_F(BehaviourCoroutineTest, ImmediateCoroutineLeavesNothing)
{
    EXPECT_EQ(behaviour->StartCoroutineByName("Immediate", nullptr), nullptr);
    EXPECT_TRUE(behaviour->GetCoroutines().empty());
    EXPECT_EQ(BehaviourLog(), (Log{"Immediate:1"}));
}

// A coroutine yielding another resumes inside the step in which the inner one finishes; a second waiter on
// the same coroutine is refused and never resumes; yielding a finished coroutine's handle continues at once.
TEST_F(BehaviourCoroutineTest, NestedCoroutines)
{
    LogCapture log;
    behaviour->StartCoroutineByName("Outer", nullptr);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Outer:1", "Inner:1", "probe:Update", "Inner:2", "Outer:2"}));
    EXPECT_TRUE(behaviour->GetCoroutines().empty());

    BehaviourLog().clear();
    ScriptingObjectPtr inner = behaviour->StartCoroutineManaged("Inner", nullptr);
    behaviour->StartCoroutineByName("WaitFor", inner);
    behaviour->StartCoroutineByName("WaitFor", inner);
    EXPECT_EQ(log.Count("Another coroutine is already waiting for this coroutine!"), 1);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Inner:1", "WaitFor:1", "WaitFor:1", "probe:Update", "Inner:2", "WaitFor:2"}));

    BehaviourLog().clear();
    behaviour->StartCoroutineByName("WaitFor", inner);
    EXPECT_EQ(BehaviourLog(), (Log{"WaitFor:1", "WaitFor:2"}));
    Coroutine::CleanupCoroutine(CoroutineFromHandle(inner));
}

// A coroutine waiting for an asynchronous operation resumes when it completes; a second coroutine yielding the
// same operation is told so and resumes next frame; one that is done already resumes next frame.
TEST_F(BehaviourCoroutineTest, AsyncOperation)
{
    LogCapture log;
    TestAsyncOperation operation;
    auto* script = SR::New<FakeEngine::AsyncOperation>();
    script->m_Ptr = &operation;
    behaviour->StartCoroutineByName("WaitOperation", reinterpret_cast<ScriptingObjectPtr>(script));
    EXPECT_EQ(operation.references, 1);
    behaviour->StartCoroutineByName("WaitOperation", reinterpret_cast<ScriptingObjectPtr>(script));
    EXPECT_EQ(log.Count("This asynchronous operation is already being yielded from another coroutine."), 1);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"WaitOperation:1", "WaitOperation:1", "probe:Update", "WaitOperation:2"}));
    operation.Complete();
    EXPECT_EQ(BehaviourLog().back(), "WaitOperation:2");
    EXPECT_EQ(BehaviourLog().size(), 5u);
    EXPECT_EQ(operation.references, 0);
    EXPECT_FALSE(operation.HasCoroutineCallback());

    BehaviourLog().clear();
    behaviour->StartCoroutineByName("WaitOperation", reinterpret_cast<ScriptingObjectPtr>(script));
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"WaitOperation:1", "probe:Update", "WaitOperation:2"}));
}

// Stopping by name stops the first coroutine of that name and cancels the pending resumes of all of them;
// by enumerator and by handle stop that one; stopping all empties the list. A coroutine started from an
// enumerator has no name to be stopped by.
TEST_F(BehaviourCoroutineTest, StopCoroutineInEachForm)
{
    behaviour->StartCoroutineByName("Forever", nullptr);
    behaviour->StartCoroutineByName("Forever", nullptr);
    behaviour->StopCoroutineByName("Forever");
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Forever:1", "Forever:1", "probe:Update"}));
    EXPECT_TRUE(behaviour->GetCoroutines().empty());

    BehaviourLog().clear();
    ScriptingObjectPtr enumerator = SR::ScriptObjectOf(probe->Forever());
    ScriptingObjectPtr unnamed = behaviour->StartCoroutineFromEnumeratorManaged(enumerator);
    behaviour->StopCoroutineByName("Forever");
    Frame();
    behaviour->StopCoroutineByEnumerator(enumerator);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Forever:1", "probe:Update", "Forever:2", "probe:Update"}));

    BehaviourLog().clear();
    ScriptingObjectPtr handle = behaviour->StartCoroutineManaged("Forever", nullptr);
    behaviour->StopCoroutineByHandle(CoroutineFromHandle(handle));
    behaviour->StartCoroutineByName("Forever", nullptr);
    behaviour->StartCoroutineByName("YieldNull", nullptr);
    behaviour->StopAllCoroutines();
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Forever:1", "Forever:1", "YieldNull:1", "probe:Update"}));
    EXPECT_TRUE(behaviour->GetCoroutines().empty());
    Coroutine::CleanupCoroutine(CoroutineFromHandle(handle));
    Coroutine::CleanupCoroutine(CoroutineFromHandle(unnamed));
    EXPECT_EQ(GetLiveCoroutineRecordCount(), baseline);
}

// Deactivating the game object stops every coroutine, and reactivating does not restart them; disabling the
// behaviour alone does not stop them. Destroying the behaviour ends them too.
TEST_F(BehaviourCoroutineTest, DeactivationDisablingAndDestruction)
{
    behaviour->StartCoroutineByName("Forever", nullptr);
    behaviour->SetEnabled(false);
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Forever:1", "Forever:2"}));
    behaviour->SetEnabled(true);
    behaviour->GetGameObjectPtr()->SetActive(false);
    behaviour->GetGameObjectPtr()->SetActive(true);
    BehaviourLog().clear();
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"probe:Update"}));

    behaviour->StartCoroutineByName("Forever", nullptr);
    behaviour->StartCoroutineByName("EndOfFrame", nullptr);
    DestroyObjectImmediately(behaviour->GetGameObjectPtr());
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
}

// Starting on an inactive game object, by a name the script lacks, or from an object that is no enumerator is
// refused with its message; an exception inside a step ends the coroutine and is logged.
TEST_F(BehaviourCoroutineTest, RefusalsAndFailures)
{
    LogCapture log;
    EXPECT_EQ(behaviour->StartCoroutineByName("Missing", nullptr), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'Missing' couldn't be started!"), 1);
    EXPECT_EQ(behaviour->StartCoroutine(SR::New<Game::PlainClass>(), kScriptingNoMethod), nullptr);
    EXPECT_EQ(log.Count("Coroutine couldn't be started!"), 1);

    {
        ScriptExceptionRecorder exceptions;
        behaviour->StartCoroutineByName("Throws", nullptr);
        Frame();
        EXPECT_TRUE(behaviour->GetCoroutines().empty());
        EXPECT_EQ(exceptions.All().size(), 1u);
    }

    behaviour->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(behaviour->StartCoroutineManaged("Forever", nullptr), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'Forever' couldn't be started because the the game object 'c' is inactive!"), 1);
    EXPECT_EQ(behaviour->StartCoroutineFromEnumeratorManaged(SR::ScriptObjectOf(probe->Forever())), nullptr);
    EXPECT_EQ(log.Count("Coroutine couldn't be started because the the game object 'c' is inactive!"), 1);
}

// The finaliser of a script Coroutine object frees a finished record; one still running is only unmarked.
// Off the main thread the work is queued and done on the main thread.
TEST_F(BehaviourCoroutineTest, FinaliserCleanup)
{
    ScriptingObjectPtr finished = behaviour->StartCoroutineManaged("YieldNull", nullptr);
    Frame();
    Coroutine* record = CoroutineFromHandle(finished);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->done);
    std::thread finaliser([record] {
        SR::AttachCurrentThread();
        ReleaseCoroutineFromFinalizer(record);
        SR::DetachThread(SR::GetCurrentThread());
    });
    finaliser.join();
    EXPECT_EQ(GetLiveCoroutineRecordCount(), baseline + 1);
    ProcessPendingCoroutineCleanups();
    EXPECT_EQ(GetLiveCoroutineRecordCount(), baseline);

    ScriptingObjectPtr running = behaviour->StartCoroutineManaged("Forever", nullptr);
    ReleaseCoroutineFromFinalizer(CoroutineFromHandle(running));
    EXPECT_EQ(GetLiveCoroutineRecordCount(), baseline + 1);
    behaviour->StopAllCoroutines();
    EXPECT_EQ(GetLiveCoroutineRecordCount(), baseline);
}

// A Start coroutine and a Main coroutine both run, Main first.
TEST_F(ScriptBehaviourTest, StartAndMainCoroutines)
{
    AddBehaviour("sm", SR::ClassOf<Game::StartMainCoroutines>());
    Frame();
    Frame();
    EXPECT_EQ(BehaviourLog(), (Log{"Main:1", "Start:1", "Main:2", "Start:2"}));
}
