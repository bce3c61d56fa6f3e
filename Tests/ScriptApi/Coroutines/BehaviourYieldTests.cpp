#include <algorithm>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "Tests/Runtime/Scripting/TestAsyncOperation.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

namespace SR = ScriptRuntime;
using Log = std::vector<std::string>;

namespace YieldTests
{
Log s_Log;
System::Object* s_Operation = nullptr;
System::Object* s_Held = nullptr;

// Each routine logs "<routine>:<step>" around the one value it yields.
class Yielder : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Yielder)
public:
    Yielder() {}
    System::Object* m_Held = nullptr;
    void Update() { s_Log.push_back("Update"); }
    void LateUpdate() { s_Log.push_back("LateUpdate"); }
    SR::Enumerator Seconds()
    {
        s_Log.push_back("Seconds:1");
        co_yield SR::New<OrrinEngine::WaitForSeconds>(0.25f);
        s_Log.push_back("Seconds:2");
    }
    SR::Enumerator ZeroSeconds()
    {
        s_Log.push_back("ZeroSeconds:1");
        co_yield SR::New<OrrinEngine::WaitForSeconds>(0.0f);
        s_Log.push_back("ZeroSeconds:2");
    }
    SR::Enumerator Fixed()
    {
        s_Log.push_back("Fixed:1");
        co_yield SR::New<OrrinEngine::WaitForFixedUpdate>();
        s_Log.push_back("Fixed:2");
    }
    SR::Enumerator EndOfFrame()
    {
        s_Log.push_back("EndOfFrame:1");
        co_yield SR::New<OrrinEngine::WaitForEndOfFrame>();
        s_Log.push_back("EndOfFrame:2");
    }
    // Holds the object as its current value until it is stepped again.
    SR::Enumerator Holds()
    {
        System::Object* held = s_Held;
        s_Held = nullptr;
        co_yield held;
        s_Log.push_back("Holds:2");
    }
    SR::Enumerator Operation()
    {
        s_Log.push_back("Operation:1");
        co_yield s_Operation;
        s_Log.push_back("Operation:2");
    }
};

void Populate()
{
    SR::ClassOf<Yielder>();
}
SCRIPT_DEFINE_IMAGE(Image, "YieldTests.dll", Populate)
} // namespace YieldTests

SCRIPT_DEFINE_CLASS(YieldTests::Yielder, OrrinEngine::ScriptBehaviour, "Game", "Yielder", YieldTests::Image)
{
    using YieldTests::Yielder;
    builder.Constructor<>();
    builder.Method<&Yielder::Update>("Update");
    builder.Method<&Yielder::LateUpdate>("LateUpdate");
    builder.Method<&Yielder::Seconds>("Seconds");
    builder.Method<&Yielder::ZeroSeconds>("ZeroSeconds");
    builder.Method<&Yielder::Fixed>("Fixed");
    builder.Method<&Yielder::EndOfFrame>("EndOfFrame");
    builder.Method<&Yielder::Operation>("Operation");
    builder.Method<&Yielder::Holds>("Holds");
    builder.Field<&Yielder::m_Held>("m_Held");
}

namespace
{
// A Yielder behaviour stepped through the frames, with the passes named in the log.
class BehaviourYieldTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({YieldTests::Image()});
        YieldTests::s_Log.clear();
        m_Behaviour = AddBehaviour("yielder", SR::ClassOf<YieldTests::Yielder>());
        m_Script = InstanceOf<YieldTests::Yielder>(m_Behaviour);
        Frame();
        YieldTests::s_Log.clear();
    }
    void TearDown() override
    {
        YieldTests::s_Operation = nullptr;
        BehaviourFrameTest::TearDown();
    }
    void Mark(const char* pass) override { YieldTests::s_Log.push_back(std::string("|") + pass); }

    void Start(const char* routine) { m_Script->StartCoroutine(SR::Str(routine), nullptr); }

    ScriptBehaviour* m_Behaviour = nullptr;
    YieldTests::Yielder* m_Script = nullptr;
};
} // namespace

// The wait counts game time from the yield and resumes in the pass after Update; a zero wait still waits for
// the next frame.
TEST_F(BehaviourYieldTest, WaitForSecondsResumesOnceTheTimeHasPassed)
{
    Start("Seconds");
    Start("ZeroSeconds");
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(YieldTests::s_Log, (Log{"Seconds:1", "ZeroSeconds:1", "|Fixed", "Update", "ZeroSeconds:2", "LateUpdate",
                                      "|EndOfFrame", "|Fixed", "Update", "LateUpdate", "|EndOfFrame"}));
    YieldTests::s_Log.clear();
    Frame(0.1);
    EXPECT_EQ(YieldTests::s_Log, (Log{"|Fixed", "Update", "Seconds:2", "LateUpdate", "|EndOfFrame"}));
}

// A fixed-step wait resumes in the next fixed pass, before Update; an end-of-frame wait in the frame's last pass.
TEST_F(BehaviourYieldTest, FixedUpdateAndEndOfFrameResumeInTheirPasses)
{
    Start("Fixed");
    Start("EndOfFrame");
    Frame();
    EXPECT_EQ(YieldTests::s_Log,
              (Log{"Fixed:1", "EndOfFrame:1", "|Fixed", "Fixed:2", "Update", "LateUpdate", "|EndOfFrame",
                   "EndOfFrame:2"}));
}

// A coroutine yielding the script AsyncOperation waits for the engine operation behind its m_Ptr, holding one
// reference on it until then; finalizing the handle drops the handle's own reference.
TEST_F(BehaviourYieldTest, AsyncOperationResumesOnCompletion)
{
    TestAsyncOperation operation(1); // the script handle's reference
    auto* handle = SR::New<OrrinEngine::AsyncOperation>();
    handle->m_Ptr = &operation;
    YieldTests::s_Operation = handle;
    Start("Operation");
    EXPECT_EQ(operation.references, 2);
    Frame();
    Frame();
    EXPECT_EQ(std::count(YieldTests::s_Log.begin(), YieldTests::s_Log.end(), "Operation:2"), 0);
    operation.Complete();
    EXPECT_EQ(YieldTests::s_Log.back(), "Operation:2");
    EXPECT_EQ(operation.references, 1);
    handle->FinalizeOverride();
    EXPECT_EQ(operation.references, 0);
    // Finalized already; a second finalisation by the collector in a later test would raise there.
    SR::SuppressFinalize(handle);
}

// What only a running coroutine still holds is kept by the unused-asset collection that follows scripts.
TEST_F(BehaviourYieldTest, CoroutineStateKeepsItsAssetLoaded)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    const int id = texture->GetInstanceID();
    YieldTests::s_Held = reinterpret_cast<System::Object*>(GetOrCreateScriptingWrapper(texture));
    Start("Holds");
    CollectUnusedAssets(true);
    EXPECT_NE(FindLoadedObject(id), nullptr);
    Frame();
    EXPECT_NE(std::find(YieldTests::s_Log.begin(), YieldTests::s_Log.end(), "Holds:2"), YieldTests::s_Log.end());
    CollectUnusedAssets(true);
    EXPECT_EQ(FindLoadedObject(id), nullptr);
}

// A behaviour's script is kept with it, and what its fields hold is found on the script side.
TEST_F(BehaviourYieldTest, FieldsKeepTheirAssetsLoaded)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    const int id = texture->GetInstanceID();
    m_Script->m_Held = reinterpret_cast<System::Object*>(GetOrCreateScriptingWrapper(texture));
    CollectUnusedAssets(true);
    EXPECT_NE(FindLoadedObject(id), nullptr);
    m_Script->m_Held = nullptr;
    CollectUnusedAssets(true);
    EXPECT_EQ(FindLoadedObject(id), nullptr);
}
