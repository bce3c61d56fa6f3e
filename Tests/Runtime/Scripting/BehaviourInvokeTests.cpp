#include "Tests/Support/BehaviourTestSupport.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptBehaviourCalls.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Tests/Support/LogCapture.h"

namespace SR = ScriptRuntime;
using Log = std::vector<std::string>;

namespace
{
class BehaviourInvokeTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        behaviour = AddBehaviour("i", SR::ClassOf<Game::LifecycleProbe>());
        Frame();
        BehaviourLog().clear();
    }
    // Only the lines of the invoked method.
    static Log Pings() { return BehaviourLogWith("i:Ping"); }
    // Runs the engine's call with the script exception it raises, if any.
    bool Raises(float rate)
    {
        try
        {
            behaviour->InvokeDelayed(SR::Str("Ping"), 0.0f, rate);
        }
        catch (const SR::ScriptException&)
        {
            return true;
        }
        return false;
    }

    ScriptBehaviour* behaviour = nullptr;
};
} // namespace

// Invoke with time 0 from an Update runs in the pass right after that Update; a delay waits its time.
TEST_F(BehaviourInvokeTest, InvokeOnceAfterDelay)
{
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe&, const std::string& entry) {
        if (entry == "Update")
        {
            behaviour->InvokeDelayed(SR::Str("Ping"), 0.0f, 0.0f);
            Game::LifecycleProbe::s_Hook = nullptr;
        }
    };
    FrameWithMarks();
    Log log = BehaviourLog();
    auto ping = std::find(log.begin(), log.end(), "i:Ping");
    ASSERT_NE(ping, log.end());
    EXPECT_EQ(*(ping - 1), "pass:AfterUpdate");
    EXPECT_EQ(Pings().size(), 1u);

    BehaviourLog().clear();
    behaviour->InvokeDelayed(SR::Str("Ping"), 0.25f, 0.0f);
    Frame(0.1);
    Frame(0.1);
    EXPECT_TRUE(Pings().empty());
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(Pings().size(), 1u);
}

// A repeating call fires every rate seconds until cancelled, also on a disabled behaviour, and ends with it;
// rates of 0 or below the limit are refused with the script exception and schedule nothing.
TEST_F(BehaviourInvokeTest, RepeatAndCancel)
{
    behaviour->InvokeDelayed(SR::Str("Ping"), 0.05f, 0.1f);
    behaviour->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        Frame(0.1);
    EXPECT_EQ(Pings().size(), 3u);
    EXPECT_TRUE(behaviour->IsInvoking("Ping"));
    behaviour->CancelInvoke(SR::Str("Ping"));
    Frame(0.1);
    EXPECT_EQ(Pings().size(), 3u);
    EXPECT_FALSE(behaviour->IsInvoking(nullptr));

    EXPECT_TRUE(Raises(0.000001f));
    EXPECT_TRUE(Raises(-1.0f));
    EXPECT_FALSE(Raises(0.00002f));
    EXPECT_EQ(m_Calls->GetCallCount(), 1u);
    DestroyObjectImmediately(behaviour->GetGameObjectPtr());
    Frame(0.1);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
}

// Two invokes of one name are two entries and one cancel removes both; cancelling an unknown name or all
// names leaves the other callbacks alone; a name the script lacks keeps firing quietly.
TEST_F(BehaviourInvokeTest, CancelByNameAndAll)
{
    behaviour->InvokeDelayed(SR::Str("Ping"), 1.0f, 0.0f);
    behaviour->InvokeDelayed(SR::Str("Ping"), 2.0f, 0.0f);
    behaviour->InvokeDelayed(SR::Str("Missing"), 0.0f, 0.1f);
    behaviour->CancelInvoke(SR::Str("Never"));
    EXPECT_EQ(m_Calls->GetCallCount(), 3u);
    behaviour->CancelInvoke(SR::Str("Ping"));
    EXPECT_EQ(m_Calls->GetCallCount(), 1u);
    Frame();
    Frame();
    EXPECT_EQ(m_Calls->GetCallCount(), 1u);
    behaviour->CancelInvokeAll();
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
}

// The checked call converts the one argument where the engine can (a float to an int parameter truncates),
// falls back to the late binding for the rest, and refuses a wrong argument count with its message.
TEST_F(BehaviourInvokeTest, CheckedCallArguments)
{
    LogCapture log;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingMethodPtr takesInt = behaviour->FindMethod("TakesInt");
    CallScriptMethodChecked(*behaviour, takesInt, SR::Box(2.9f), &exception);
    EXPECT_EQ(exception, nullptr);
    CallScriptMethodChecked(*behaviour, takesInt, SR::Box(7.0), &exception);
    CallScriptMethodChecked(*behaviour, takesInt, SR::Box(int32_t(4)), &exception);
    EXPECT_EQ(BehaviourLogWith("i:TakesInt"), (Log{"i:TakesInt:2", "i:TakesInt:7", "i:TakesInt:4"}));

    CallScriptMethodChecked(*behaviour, takesInt, reinterpret_cast<ScriptingObjectPtr>(SR::Str("text")), &exception);
    EXPECT_NE(exception, nullptr);

    CallScriptMethodChecked(*behaviour, behaviour->FindMethod("TakesTwo"), SR::Box(1), &exception);
    EXPECT_EQ(log.Count("Failed to call function TakesTwo of class LifecycleProbe\nCalling function TakesTwo with 1 "
                        "parameter but the function requires 2."),
              1);
    CallScriptMethodChecked(*behaviour, takesInt, nullptr, &exception);
    EXPECT_EQ(log.Count("Calling function TakesInt with no parameters but the function requires 1."), 1);
    EXPECT_TRUE(BehaviourLogWith("i:TakesTwo").empty());

    CallScriptMethodChecked(*behaviour, behaviour->FindMethod("Ping"), SR::Box(1), &exception);
    EXPECT_EQ(Pings().size(), 1u);
}
