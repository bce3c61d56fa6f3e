#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Misc/DownloadEstimate.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::string g_Calls;

void CallA()
{
    g_Calls += "a";
}
void CallB()
{
    g_Calls += "b";
}

// A seventh callback used to vanish without a word, leaving its module unhooked.
TEST(CallbackArray, ASeventhFunctionIsRefusedAloud)
{
    LogCapture log;
    CallbackArray callbacks;
    for (int i = 0; i < CallbackArray::kCapacity; ++i)
        EXPECT_TRUE(callbacks.Register(i % 2 ? &CallA : &CallB));
    EXPECT_FALSE(callbacks.Register(&CallA));
    EXPECT_EQ(log.Errors().size(), 1u);
    g_Calls.clear();
    callbacks.Invoke();
    EXPECT_EQ(g_Calls, "bababa");
}

TEST(CallbackArray, UnregisterClearsEverySlotOfTheFunction)
{
    CallbackArray callbacks;
    callbacks.Register(&CallA);
    callbacks.Register(&CallB);
    callbacks.Register(&CallA);
    callbacks.Unregister(&CallA);
    EXPECT_EQ(callbacks.GetCount(), 1);
    g_Calls.clear();
    callbacks.Invoke();
    EXPECT_EQ(g_Calls, "b");
    // The freed slot is taken again first.
    callbacks.Register(&CallA);
    g_Calls.clear();
    callbacks.Invoke();
    EXPECT_EQ(g_Calls, "ab");
}

TEST(CallbackArray, GlobalArraysAreEightInARow)
{
    CallbackArray* arrays = GetGlobalCallbacks();
    arrays[kCallbackAfterGraphicsInitialized].Register(&CallA);
    g_Calls.clear();
    for (int i = 0; i < kGlobalCallbackCount; ++i)
        arrays[i].Invoke();
    EXPECT_EQ(g_Calls, "a");
    arrays[kCallbackAfterGraphicsInitialized].Unregister(&CallA);
}

void RegisterTwoModules()
{
    g_Calls += "r";
    RegisterStaticModule({nullptr, &CallB});
    RegisterStaticModule({&CallB, &CallA});
}

// The built-in modules register only into an empty table, before any start-up function runs; a second start of the
// runtime neither adds their records again nor skips their start-up functions.
TEST(StaticModuleTable, BuiltInModulesFillAnEmptyTableOnce)
{
    ClearStaticModules();
    g_Calls.clear();
    RunStaticModuleRegistrations(&RegisterTwoModules);
    EXPECT_EQ(g_Calls, "rba");
    g_Calls.clear();
    RunStaticModuleRegistrations(&RegisterTwoModules);
    EXPECT_EQ(g_Calls, "ba");
    EXPECT_EQ(GetStaticModuleCount(), 2);
    ClearStaticModules();
}

TEST(StaticModuleTable, RunsEveryAfterRegistrationInOrderAndRefusesAnEleventh)
{
    LogCapture log;
    ClearStaticModules();
    EXPECT_EQ(RegisterStaticModule({nullptr, &CallA}), 1);
    EXPECT_EQ(RegisterStaticModule({&CallA, nullptr}), 2);
    EXPECT_EQ(RegisterStaticModule({nullptr, &CallB}), 3);
    g_Calls.clear();
    RunStaticModuleRegistrations(&RegisterTwoModules);
    EXPECT_EQ(g_Calls, "ab");
    for (int i = 3; i < kMaxStaticModules; ++i)
        RegisterStaticModule({nullptr, nullptr});
    EXPECT_EQ(RegisterStaticModule({nullptr, &CallA}), kMaxStaticModules);
    EXPECT_EQ(log.Errors().size(), 1u);
    ClearStaticModules();
}

TEST(EstimateDownloadTimeRemaining, RateSinceTheStart)
{
    EXPECT_TRUE(std::isinf(EstimateDownloadTimeRemaining(0, 100, 0.0, 5.0)));
    EXPECT_EQ(EstimateDownloadTimeRemaining(200, 100, 0.0, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(EstimateDownloadTimeRemaining(50, 100, 1.0, 3.0), 2.0);
    // Less than a tenth of a second counts as a tenth.
    EXPECT_DOUBLE_EQ(EstimateDownloadTimeRemaining(10, 20, 1.0, 1.0), 0.1);
}
} // namespace
