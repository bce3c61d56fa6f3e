#include "Runtime/Core/DelayedCallManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/RemapTables.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Support/VirtualClock.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

using Orrin::GameObject;

namespace
{
std::vector<std::string> s_Calls;
int s_Cleanups = 0;

// The user data is the call's label.
void RecordCall(Object*, void* userData)
{
    s_Calls.push_back(static_cast<const char*>(userData));
}
void CountCleanup(void*)
{
    ++s_Cleanups;
}

constexpr int kPassAfterUpdate = kRunDynamicFrameRate;
constexpr int kInvokeMode = kRunFixedFrameRate | kRunDynamicFrameRate;

class DelayedCallTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        s_Calls.clear();
        s_Cleanups = 0;
        VirtualClock::Install(10.0, 100);
        manager = CreateObjectFromCode<DelayedCallManager>();
        SetManagerInSlot(kDelayedCallManagerSlot, manager);
        owner = Make("owner");
    }
    void TearDown() override
    {
        DestroyObjectNow(manager);
        VirtualClock::Uninstall();
        SceneTest::TearDown();
    }

    std::vector<std::string> Pass(int mask)
    {
        s_Calls.clear();
        manager->Update(mask);
        return s_Calls;
    }

    DelayedCallManager* manager = nullptr;
    GameObject* owner = nullptr;
};

using Calls = std::vector<std::string>;
char kA[] = "a";
char kB[] = "b";
char kC[] = "c";
} // namespace

// Delay 0 means due at once, but only for a later pass whose mask shares a bit with the call's mode;
// calls due at the same time run in the order they were scheduled; a mask of 16 runs nothing.
TEST_F(DelayedCallTest, DueCallsRunInScheduleOrderInMatchingPasses)
{
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kA, 0, nullptr, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kB, 0, nullptr, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kC, 0, nullptr, kEndOfFrame);
    EXPECT_EQ(Pass(kAfterLoadingCompleted), Calls{});
    EXPECT_EQ(Pass(kRunStartupFrame), Calls{});
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"a", "b"}));
    EXPECT_EQ(Pass(kPassAfterUpdate), Calls{});
    EXPECT_EQ(Pass(kEndOfFrame), (Calls{"c"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// A call scheduled by a callback during a pass never runs in that pass, even when due.
TEST_F(DelayedCallTest, CallScheduledDuringPassWaits)
{
    struct Chain
    {
        static void Schedule(Object* object, void*)
        {
            s_Calls.push_back("first");
            GetDelayedCallManager().ScheduleCall(&RecordCall, object, 0.0f, kB, 0, nullptr, kInvokeMode);
        }
    };
    manager->ScheduleCall(&Chain::Schedule, owner, 0.0f, nullptr, 0, nullptr, kInvokeMode);
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"first"}));
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"b"}));
}

// With the next-frame bit a call scheduled in frame N does not run before frame N + 1.
TEST_F(DelayedCallTest, NextFrameBitWaitsForTheNextFrame)
{
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kA, 0, nullptr, kWaitForNextFrame | kPassAfterUpdate);
    EXPECT_EQ(Pass(kPassAfterUpdate), Calls{});
    VirtualClock::SetFrame(101);
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"a"}));
}

// Delays are measured on the clock: a call runs at the first matching pass at or after its due time.
TEST_F(DelayedCallTest, DelayIsMeasuredOnTheClock)
{
    manager->ScheduleCall(&RecordCall, owner, 1.5f, kA, 0, nullptr, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 0.5f, kB, 0, nullptr, kInvokeMode);
    VirtualClock::SetTime(10.4);
    EXPECT_EQ(Pass(kRunFixedFrameRate), Calls{});
    VirtualClock::SetTime(10.6);
    EXPECT_EQ(Pass(kRunFixedFrameRate), (Calls{"b"}));
    VirtualClock::SetTime(12.0);
    EXPECT_EQ(Pass(kRunFixedFrameRate), (Calls{"a"}));
}

// An overdue repeating call runs once per matching pass until its due time has caught up.
TEST_F(DelayedCallTest, OverdueRepeatingCallRunsOncePerPass)
{
    manager->ScheduleCall(&RecordCall, owner, 0.5f, kA, 0.5f, &CountCleanup, kInvokeMode);
    VirtualClock::SetTime(12.1);
    int runs = 0;
    for (int pass = 0; pass < 6; ++pass)
        runs += int(Pass(kPassAfterUpdate).size());
    // Due at 10.5, 11.0, 11.5, 12.0; the next repeat is at 12.5.
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(manager->GetCallCount(), 1u);
    EXPECT_EQ(s_Cleanups, 0);
    manager->ClearAll();
    EXPECT_EQ(s_Cleanups, 1);
}

// Cancelling a repeating call from inside its own callback stops it, and the clean-up runs once.
TEST_F(DelayedCallTest, RepeatingCallCancelledFromItsOwnCallback)
{
    struct SelfCancel
    {
        static void Run(Object* object, void*)
        {
            s_Calls.push_back("run");
            GetDelayedCallManager().CancelCalls(object, &SelfCancel::Run);
        }
    };
    manager->ScheduleCall(&SelfCancel::Run, owner, 0.0f, kA, 0.1f, &CountCleanup, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kB, 0, nullptr, kInvokeMode);
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"run", "b"}));
    VirtualClock::SetTime(11.0);
    EXPECT_EQ(Pass(kPassAfterUpdate), Calls{});
    EXPECT_EQ(s_Cleanups, 1);
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// Cancelling by predicate or by either of two callbacks removes exactly the matching calls of that object.
TEST_F(DelayedCallTest, CancelSelectsByObjectCallbackAndPredicate)
{
    struct Other
    {
        static void Run(Object*, void*) { s_Calls.push_back("other"); }
        static bool IsB(void* userData, void* predicateData) { return userData == predicateData; }
    };
    GameObject* stranger = Make("stranger");
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kA, 0, &CountCleanup, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kB, 0, &CountCleanup, kInvokeMode);
    manager->ScheduleCall(&RecordCall, stranger, 0.0f, kC, 0, &CountCleanup, kInvokeMode);
    manager->ScheduleCall(&Other::Run, owner, 0.0f, nullptr, 0, &CountCleanup, kInvokeMode);

    manager->CancelCalls(owner, &RecordCall, &Other::IsB, kB);
    EXPECT_EQ(s_Cleanups, 1);
    EXPECT_TRUE(manager->HasCall(owner, &RecordCall));
    manager->CancelCallsOfEither(owner, &RecordCall, &Other::Run);
    // The call without user data has nothing to clean up.
    EXPECT_EQ(s_Cleanups, 2);
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"c"}));
}

// A call whose object was destroyed vanishes at its first matching pass, running only its clean-up.
TEST_F(DelayedCallTest, CallOfDestroyedObjectOnlyCleansUp)
{
    GameObject* doomed = Make("doomed");
    manager->ScheduleCall(&RecordCall, doomed, 1.0f, kA, 0, &CountCleanup, kInvokeMode);
    manager->ScheduleCall(&RecordCall, nullptr, 0.0f, kB, 0, &CountCleanup, kInvokeMode);
    DestroyObjectImmediately(doomed);
    EXPECT_EQ(Pass(kPassAfterUpdate), Calls{});
    EXPECT_EQ(s_Cleanups, 1);
    EXPECT_EQ(Pass(kEndOfFrame), Calls{});
    VirtualClock::SetTime(11.0);
    EXPECT_EQ(Pass(kPassAfterUpdate), Calls{});
    EXPECT_EQ(s_Cleanups, 2);
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// A delay that is not a number would break the ordering of the calls; such a call is never due and
// does not hold back the calls after it.
TEST_F(DelayedCallTest, NotANumberDelayNeverRunsAndBlocksNothing)
{
    manager->ScheduleCall(&RecordCall, owner, std::nanf(""), kA, 0, &CountCleanup, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kB, 0, nullptr, kInvokeMode);
    manager->ScheduleCall(&RecordCall, owner, 1.0f, kC, std::nanf(""), nullptr, kInvokeMode);
    VirtualClock::SetTime(20.0);
    EXPECT_EQ(Pass(kPassAfterUpdate), (Calls{"b", "c"}));
    EXPECT_EQ(Pass(kPassAfterUpdate), Calls{});
    EXPECT_EQ(manager->GetCallCount(), 2u);
    DestroyObjectNow(manager);
    manager = CreateObjectFromCode<DelayedCallManager>();
    SetManagerInSlot(kDelayedCallManagerSlot, manager);
    EXPECT_EQ(s_Cleanups, 1);
}

// Delayed destruction with delay 0 happens in the next pass of bit 1 or 2, never immediately.
TEST_F(DelayedCallTest, DestroyObjectDelayed)
{
    GameObject* doomed = Make("doomed");
    int id = doomed->GetInstanceID();
    DestroyObjectDelayed(doomed, 0.0f);
    EXPECT_NE(FindLoadedObject(id), nullptr);
    manager->Update(kEndOfFrame);
    EXPECT_NE(FindLoadedObject(id), nullptr);
    manager->Update(kRunFixedFrameRate);
    EXPECT_EQ(FindLoadedObject(id), nullptr);

    // An object destroyed earlier by other means is skipped.
    GameObject* early = Make("early");
    DestroyObjectDelayed(early, 0.5f);
    DestroyObjectImmediately(early);
    VirtualClock::SetTime(11.0);
    manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// Call records live in pool blocks sized from the real tree node, which is larger than the 56 bytes of a
// 32-bit build on a 64-bit host.
TEST_F(DelayedCallTest, RecordsComeFromThePool)
{
    manager->ScheduleCall(&RecordCall, owner, 0.0f, kA, 0, nullptr, kInvokeMode);
    FixedBlockPool* pool = GetDelayedCallPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_GE(pool->GetBlockSize(), int32_t(sizeof(DelayedCallManager::Record) + 4 * sizeof(void*)));
    EXPECT_EQ(pool->GetBubbleSize(), 32768);
    EXPECT_EQ(pool->GetLabel(), kMemPoolAlloc);
}

// The manager stores nothing: its serialized form is empty and its type tree only the root.
TEST_F(DelayedCallTest, SerializedFormIsEmpty)
{
    manager->ScheduleCall(&RecordCall, owner, 1.0f, kA, 0, nullptr, kInvokeMode);
    EXPECT_TRUE(WriteBytes(0, [&](BinaryWriteTransfer& t) { manager->WriteBinary(t); }).empty());
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    manager->BuildTypeTree(builder);
    EXPECT_EQ(root.m_Type, "DelayedCallManager");
    EXPECT_TRUE(root.m_Children.empty());
    EXPECT_STREQ(manager->GetName(), "DelayedCallManager");
}
