/*
 * Calls probe methods through ScriptingInvocation and checks what comes back: the result, the
 * exception slot and the entries an exception recorder collects. A test picks a method by class,
 * by names or by setting it directly, adds arguments in parameter order, sets the object where one
 * is needed, then invokes. Failures do not cross into the test as C++ exceptions; they show as a
 * null result, a filled exception member and, unless logging is turned off, one recorded entry.
 * The recorder lives in the fixture and is rebuilt for each test, so counts start from zero.
 */
#include "Tests/Runtime/Scripting/ScriptingTestClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

#include <optional>

class ScriptingInvocationTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        // Built only once the runtime is up, and dropped before the base TearDown, so the recorder
        // never outlives the setup it listens to.
        m_Exceptions.emplace();
    }
    void TearDown() override
    {
        m_Exceptions.reset();
        ScriptingTest::TearDown();
    }
    // Returns a copy, so a test that invokes again must call this again to see new entries.
    std::vector<ScriptExceptionRecorder::Entry> Reported() const { return m_Exceptions->All(); }

    std::optional<ScriptExceptionRecorder> m_Exceptions;
    static ScriptingClassPtr ProbeClass() { return ScriptRuntime::ClassOf<BackendFake::Probe>(); }
};

// Arguments of each kind reach the method; value results come boxed; static methods take no object.
TEST_F(ScriptingInvocationTest, ArgumentsOfEachKind)
{
    ScriptingInvocation sum(ProbeClass(), "Sum");
    sum.arguments.AddInt(40);
    sum.arguments.AddInt(2);
    EXPECT_TRUE(sum.Check());
    EXPECT_EQ(ScriptRuntime::Unbox<int32_t>(sum.Invoke()), 42);

    // The lookup names "OrrinEngine.dll" although the probe image is called "BackendProbes.dll";
    // it finds Probe because the fixture installs that image first.
    ScriptingInvocation describe("OrrinEngine.dll", "OrrinEngine", "Probe", "Describe");
    describe.object = ScriptRuntime::New<BackendFake::Probe>();
    describe.arguments.AddString("text");
    describe.arguments.AddBoolean(true);
    // Describe converts the float to an int, which cuts 7.9 to 7 rather than rounding to 8.
    describe.arguments.AddFloat(7.9f);
    EXPECT_EQ(ScriptRuntime::ToUtf8(reinterpret_cast<System::String*>(describe.Invoke())), "text yes 7");
    EXPECT_EQ(describe.exception, nullptr);

    ScriptingInvocation positive(ProbeClass(), "IsPositive");
    positive.arguments.AddInt(3);
    EXPECT_TRUE(positive.InvokeBool());
    ScriptingInvocation pick(ProbeClass(), "Pick");
    // A null object is a valid argument and still counts as one, so Pick runs and returns 0
    // instead of failing the count check.
    pick.arguments.AddObject(nullptr);
    EXPECT_EQ(ScriptRuntime::Unbox<int32_t>(pick.Invoke()), 0);
    EXPECT_TRUE(Reported().empty());
}

// A throwing method: null result, the exception in both slots, one exception entry against the instance ID;
// nothing logged when logging is off.
TEST_F(ScriptingInvocationTest, ThrowingMethodIsLoggedOnce)
{
    ScriptingInvocation invocation(ProbeClass(), "Throw");
    invocation.objectInstanceID = 1234;
    ScriptingExceptionPtr slot = nullptr;
    EXPECT_EQ(invocation.InvokeWithException(&slot), nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot, invocation.exception);
    // An ASSERT, because the lines below index the first entry and must not run on an empty list.
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].instanceID, 1234);
    EXPECT_EQ(Reported()[0].mode, uint32_t(kLogScriptingException));
    EXPECT_EQ(LogTypeFromMode(Reported()[0].mode), LogType_Exception);
    EXPECT_EQ(Reported()[0].message, "InvalidOperationException: probe failed");

    ScriptingInvocation quiet(ProbeClass(), "Throw");
    quiet.logException = false;
    EXPECT_EQ(quiet.Invoke(), nullptr);
    EXPECT_NE(quiet.exception, nullptr);
    // Still the single entry from the first invocation; the quiet one set its exception member but
    // added nothing.
    EXPECT_EQ(Reported().size(), 1u);
    // The method throws again, so there is no boxed result to read and InvokeBool falls back to
    // false.
    EXPECT_FALSE(quiet.InvokeBool());
}

// Check compares the parameter count; AdjustArgumentCount drops what the method does not take.
TEST_F(ScriptingInvocationTest, CheckAndAdjust)
{
    ScriptingInvocation sum(ProbeClass(), "Sum");
    sum.arguments.AddInt(1);
    EXPECT_FALSE(sum.Check());
    // The same mistake through plain Invoke is recorded as a parameter count exception, as the
    // "too few" case below shows; InvokeChecked stops before that and stays silent.
    EXPECT_EQ(sum.InvokeChecked(), nullptr);
    EXPECT_TRUE(Reported().empty()); // not invoked at all

    ScriptingInvocation positive(ProbeClass(), "IsPositive");
    positive.arguments.AddInt(1);
    positive.arguments.AddInt(2);
    // Two arguments against one parameter: the count falls from 2 to 1, and the call then passes
    // where it would otherwise fail on the mismatch.
    positive.AdjustArgumentCount();
    EXPECT_EQ(positive.arguments.count, 1);
    EXPECT_TRUE(positive.InvokeBool());
    // An invocation with neither method nor arguments passes Check, so Check alone does not prove
    // that there is something to invoke.
    ScriptingInvocationNoArgs none;
    EXPECT_TRUE(none.Check());
}

// Wrong counts, wrong kinds, invalid text and missing methods become logged script exceptions, never crashes.
TEST_F(ScriptingInvocationTest, BadCallsAreReported)
{
    const struct
    {
        const char* name;
        // Fills an invocation that starts without a method. The lambdas capture nothing, which
        // lets them convert to this plain function pointer.
        void (*fill)(ScriptingInvocation&);
        const char* expected;
    } cases[] = {
        {"too few", [](ScriptingInvocation& i) { i.method = ScriptingClassFindMethod(ProbeClass(), "Sum", 2); i.arguments.AddInt(1); },
         "TargetParameterCountException: Parameter count mismatch."},
        {"float for int", [](ScriptingInvocation& i) { i.method = ScriptingClassFindMethod(ProbeClass(), "IsPositive", 1); i.arguments.AddFloat(1.f); },
         "ArgumentException: Argument 0 of OrrinEngine.Probe.IsPositive must be of type 'System.Int32', not a float value."},
        {"string for object", [](ScriptingInvocation& i) { i.method = ScriptingClassFindMethod(ProbeClass(), "Sum", 2); i.arguments.AddString("1"); i.arguments.AddInt(1); },
         "ArgumentException: Argument 0 of OrrinEngine.Probe.Sum must be of type 'System.Int32', not a string value."},
        {"invalid UTF-8", [](ScriptingInvocation& i) { i.method = ScriptingClassFindMethod(ProbeClass(), "Pick", 1); i.arguments.AddString("\xFF"); },
         "ArgumentException: A string argument is not valid UTF-8."},
        {"instance without object", [](ScriptingInvocation& i) { i.method = ScriptingClassFindMethod(ProbeClass(), "Describe", 3); i.arguments.AddString("a"); i.arguments.AddBoolean(false); i.arguments.AddFloat(0.f); },
         "TargetException: Non-static method requires a target."},
        {"no method", [](ScriptingInvocation&) {}, "ArgumentNullException: Value cannot be null.\nParameter name: method"},
    };
    for (const auto& c : cases)
    {
        // Each case expects exactly one entry, so those of the case before must go first.
        m_Exceptions->Clear();
        ScriptingInvocation invocation;
        c.fill(invocation);
        // The case name is streamed into every check, since the loop shares these lines and a
        // failure would otherwise not tell which case broke.
        EXPECT_EQ(invocation.Invoke(), nullptr) << c.name;
        EXPECT_NE(invocation.exception, nullptr) << c.name;
        ASSERT_EQ(Reported().size(), 1u) << c.name;
        EXPECT_EQ(Reported()[0].message, c.expected) << c.name;
    }
}
