#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Misc/ResourceBindings.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/CoroutineResourceBindings.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace SR = ScriptRuntime;
using namespace OrrinEngine;

namespace
{
class CountedOperation : public CoroutineAsyncOperation
{
public:
    bool IsDone() const override { return false; }
    void Retain() override { ++references; }
    void Release() override { --references; }
    bool HasCoroutineCallback() const override { return false; }
    void SetCoroutineCallback(Callback, ::Object*, void*, Cleanup) override {}
    int references = 1;
};

class CoroutineClassesTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        RegisterCoroutineInternalCalls();
        RegisterCoroutineResourceBindings();
        RegisterResourceBindings();
        ResetBehaviourScriptClasses();
    }
    void TearDown() override
    {
        ResetBehaviourScriptClasses();
        BindingTest::TearDown();
    }

    template <class T>
    static T FieldValue(System::Object* object, ScriptingFieldPtr field)
    {
        return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field));
    }
};
} // namespace

// The engine steps coroutines by reading these classes and fields by name; each must be found and read back
// what the script side stored, a request subclass included.
TEST_F(CoroutineClassesTest, EngineFindsTheYieldClassesAndTheirFields)
{
    const BehaviourScriptClasses& c = GetBehaviourScriptClasses();
    ASSERT_NE(c.waitForSeconds, nullptr);
    ASSERT_NE(c.waitForSecondsSeconds, nullptr);
    ASSERT_NE(c.coroutinePtrField, nullptr);
    ASSERT_NE(c.asyncOperationPtrField, nullptr);
    EXPECT_EQ(c.waitForFixedUpdate, SR::ClassOf<WaitForFixedUpdate>());
    EXPECT_EQ(c.waitForEndOfFrame, SR::ClassOf<WaitForEndOfFrame>());
    EXPECT_EQ(c.coroutine, SR::ClassOf<OrrinEngine::Coroutine>());

    EXPECT_EQ(FieldValue<float>(SR::New<WaitForSeconds>(2.5f), c.waitForSecondsSeconds), 2.5f);
    CountedOperation operation;
    auto* request = SR::New<ResourceRequest>();
    request->m_Ptr = &operation;
    EXPECT_EQ(FieldValue<void*>(request, c.asyncOperationPtrField), &operation);
    EXPECT_TRUE(ScriptingIsSubclassOf(SR::ClassOf<ResourceRequest>(), c.asyncOperation));
    // Guards against a later test's collection finalizing the request, whose operation was on this stack.
    SR::SuppressFinalize(request);
}

// Finalizing an operation's handle drops its one reference; a handle with nothing left raises.
TEST_F(CoroutineClassesTest, AsyncOperationFinalizeReleasesOnce)
{
    CountedOperation operation;
    auto* handle = SR::New<AsyncOperation>();
    handle->m_Ptr = &operation;
    handle->FinalizeOverride();
    EXPECT_EQ(operation.references, 0);
    EXPECT_EQ(handle->m_Ptr, nullptr);
    EXPECT_EQ(RaisedMessage([&] { handle->FinalizeOverride(); }), "GetRef");
    EXPECT_EQ(operation.references, 0);
    // The handle is finalized already; the collector must not run it again in a later test.
    SR::SuppressFinalize(handle);
}

// A coroutine handle the engine never bound is finalized quietly.
TEST_F(CoroutineClassesTest, UnboundCoroutineFinalizesQuietly)
{
    const int live = GetLiveCoroutineRecordCount();
    auto* handle = SR::New<OrrinEngine::Coroutine>();
    EXPECT_EQ(RaisedMessage([&] { handle->FinalizeOverride(); }), "(nothing raised)");
    EXPECT_EQ(GetLiveCoroutineRecordCount(), live);
}

// Null types raise; paths that name nothing give null; a null asset is ignored.
TEST_F(CoroutineClassesTest, ResourcesArgumentRules)
{
    LogCapture log;
    EXPECT_EQ(RaisedMessage([] { Resources::Load(SR::Str("Levels/Track"), nullptr); }), "(null)");
    EXPECT_EQ(RaisedMessage([] { Resources::GetBuiltinResource(nullptr, SR::Str("Arial.ttf")); }), "(null)");
    EXPECT_EQ(Resources::Load(SR::Str("Levels/Track")), nullptr);
    EXPECT_EQ(Resources::Load<OrrinEngine::Object>(SR::Str("levels/track")), nullptr);
    auto* request = SR::New<ResourceRequest>();
    request->m_Path = SR::Str("Levels/Track");
    request->m_Type = SR::TypeObjectOf<OrrinEngine::Object>();
    EXPECT_EQ(request->get_asset(), nullptr);
    // Bound to no operation, its finaliser would raise in whatever later test the collector ran it.
    SR::SuppressFinalize(request);
    EXPECT_EQ(RaisedMessage([] { Resources::UnloadAsset(nullptr); }), "(nothing raised)");
    EXPECT_TRUE(log.All().empty());
}
