#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "ScriptApi/Core/Behaviour.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <map>
#include <string>

namespace NullTests
{
ScriptRuntime::Image* Image();

class Counter : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Counter)
public:
    int32_t updates = 0;
    void Update() { ++updates; }
};

// Its target is never set, and Update goes through it.
class Careless : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Careless)
public:
    ScriptRuntime::Ref<Counter> target;
    int32_t reached = 0;
    void Update()
    {
        SCRIPT_FRAME();
        target->updates += 1;
        ++reached;
    }
};

// The same fault in the other entries a frame calls: the first frame's Start, then every frame's FixedUpdate and
// LateUpdate.
class CarelessEntries : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CarelessEntries)
public:
    ScriptRuntime::Ref<Counter> target;
    void Start()
    {
        SCRIPT_FRAME();
        ++target->updates;
    }
    void FixedUpdate()
    {
        SCRIPT_FRAME();
        ++target->updates;
    }
    void LateUpdate()
    {
        SCRIPT_FRAME();
        ++target->updates;
    }
    // Called by name: through SendMessage and Invoke.
    void Poke()
    {
        SCRIPT_FRAME();
        ++target->updates;
    }
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<Counter>();
    ScriptRuntime::ClassOf<Careless>();
    ScriptRuntime::ClassOf<CarelessEntries>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "NullTests.dll", Populate)
}

// Update and the constructors register themselves.
SCRIPT_DEFINE_CLASS(NullTests::Counter, OrrinEngine::ScriptBehaviour, "NullTests", "Counter", NullTests::Image)
{
    SCRIPT_FIELD(updates);
}
SCRIPT_DEFINE_CLASS(NullTests::Careless, OrrinEngine::ScriptBehaviour, "NullTests", "Careless", NullTests::Image)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(reached);
}
SCRIPT_DEFINE_CLASS(NullTests::CarelessEntries, OrrinEngine::ScriptBehaviour, "NullTests", "CarelessEntries",
                    NullTests::Image)
{
    SCRIPT_FIELD(target);
    SCRIPT_METHOD(Poke);
}

namespace
{
using NullTests::Careless;
using NullTests::Counter;
using ScriptRuntime::ClassOf;

class NullReferenceTest : public BehaviourFrameTest
{
protected:
    void SetUp() override { SetUpWithImages({NullTests::Image()}); }
};

// A behaviour that dereferences a null reference in Update fails that call alone: the exception is logged with
// its script stack every frame, and the frame goes on, behaviours before and after it included.
TEST_F(NullReferenceTest, NullDereferenceInUpdateIsLoggedAndTheFrameGoesOn)
{
    Counter* before = InstanceOf<Counter>(AddBehaviour("Before", ClassOf<Counter>()));
    Careless* careless = InstanceOf<Careless>(AddBehaviour("Careless", ClassOf<Careless>()));
    Counter* after = InstanceOf<Counter>(AddBehaviour("After", ClassOf<Counter>()));
    LogCapture log;
    constexpr int kFrames = 3;
    for (int i = 0; i < kFrames; ++i)
        Frame();

    EXPECT_EQ(before->updates, kFrames);
    EXPECT_EQ(after->updates, kFrames);
    EXPECT_EQ(careless->reached, 0);
    int logged = 0;
    for (const LogCapture::Entry& entry : log.All())
    {
        if (entry.type != LogType_Exception)
            continue;
        ++logged;
        EXPECT_NE(entry.message.find("NullReferenceException"), std::string::npos) << entry.message;
        EXPECT_NE(entry.stackTrace.find("NullTests.Careless:Update()"), std::string::npos) << entry.stackTrace;
        EXPECT_NE(entry.stackTrace.find("NullReferenceTests.cpp"), std::string::npos) << entry.stackTrace;
    }
    EXPECT_EQ(logged, kFrames);
    EXPECT_EQ(ScriptRuntime::GetStackDepth(), 0);

    careless->target = before;
    Frame();
    EXPECT_EQ(careless->reached, 1);
    EXPECT_EQ(before->updates, kFrames + 2);
}

// Every entry the engine calls logs its uncaught exception once, with the script stack that names it, and the
// frame goes on: Start in the first frame, FixedUpdate and LateUpdate in each of three, as Update above, and a
// method called by name through SendMessage and through Invoke.
TEST_F(NullReferenceTest, EveryEntryLogsItsExceptionOnceWithItsStack)
{
    auto* careless =
        InstanceOf<NullTests::CarelessEntries>(AddBehaviour("Careless", ClassOf<NullTests::CarelessEntries>()));
    Counter* after = InstanceOf<Counter>(AddBehaviour("After", ClassOf<Counter>()));
    LogCapture log;
    Frame();
    careless->SendMessage(Str("Poke"));
    careless->Invoke(Str("Poke"), 0.05f);
    Frame();
    Frame();
    std::map<std::string, int> entries;
    for (const LogCapture::Entry& entry : log.All())
    {
        if (entry.type != LogType_Exception)
            continue;
        EXPECT_NE(entry.message.find("NullReferenceException"), std::string::npos) << entry.message;
        for (const char* name : {"Start", "FixedUpdate", "LateUpdate", "Poke"})
            if (entry.stackTrace.find(std::string("NullTests.CarelessEntries:") + name + "()") != std::string::npos)
                ++entries[name];
    }
    EXPECT_EQ(entries, (std::map<std::string, int>{{"FixedUpdate", 3}, {"LateUpdate", 3}, {"Poke", 2}, {"Start", 1}}));
    EXPECT_EQ(after->updates, 3);
    EXPECT_EQ(ScriptRuntime::GetStackDepth(), 0);
}

}
