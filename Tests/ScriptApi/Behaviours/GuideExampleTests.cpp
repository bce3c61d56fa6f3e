#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The example of the script runtime's guide (Platform/ScriptRuntime/README.md), compiled and run here; a test
// below keeps the guide's copy the same as this one.

// guide:begin
namespace Game
{
ScriptRuntime::Image* GuideImage();

// Moves its target down the lane a step each frame, blinks a few times after Start, and tells its listeners
// of every lane length crossed.
class Hopper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Hopper)
public:
    // Serialized: public fields with a field line.
    float step = 0.5f; // metres a frame
    float laneLength = 2.0f;
    int32_t blinks = 2;
    ScriptRuntime::Ref<OrrinEngine::Transform> target; // null until the scene sets it

    // Run-time state: registered, not serialized.
    float travelled = 0.0f;
    int32_t lanesCrossed = 0;
    int32_t blinked = 0;
    ScriptRuntime::Event<System::Action<int32_t>> laneCrossed;

    // Engine messages: registered by their names.
    void Start() { StartCoroutine(Blink()); }
    void Update()
    {
        SCRIPT_FRAME();
        // A null target raises System.NullReferenceException: this call fails and is logged, the frame goes on.
        target->Translate(0.0f, 0.0f, step);
        travelled += step;
        if (travelled >= laneLength)
        {
            travelled -= laneLength;
            laneCrossed.Invoke(++lanesCrossed);
        }
    }

    // A coroutine: each co_yield waits; null waits for the next frame.
    ScriptRuntime::Enumerator Blink()
    {
        for (int32_t i = 0; i < blinks; ++i)
        {
            ++blinked;
            co_yield nullptr;
        }
    }
};

namespace
{
void PopulateGuideImage()
{
    ScriptRuntime::ClassOf<Hopper>();
}
}
SCRIPT_DEFINE_IMAGE(GuideImage, "GuideExample.dll", PopulateGuideImage)
}

SCRIPT_DEFINE_CLASS(Game::Hopper, OrrinEngine::ScriptBehaviour, "Game", "Hopper", Game::GuideImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(step);
    SCRIPT_FIELD(laneLength);
    SCRIPT_FIELD(blinks);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(travelled, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(lanesCrossed, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(blinked, kFieldPublic | kFieldNotSerialized);
    builder.EventField<&Game::Hopper::laneCrossed>("laneCrossed");
    SCRIPT_METHOD(Blink);
}
// guide:end

namespace
{
using Game::Hopper;

std::vector<int32_t> s_Crossings;

class GuideExampleTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({Game::GuideImage()});
        s_Crossings.clear();
    }
};

// The example runs as the guide says: Start begins the coroutine, Update moves the target and raises the event,
// the coroutine steps once a frame; without a target, each Update fails on its own and is logged.
TEST_F(GuideExampleTest, TheExampleRuns)
{
    ScriptBehaviour* behaviour = AddBehaviour("Hopper", ScriptRuntime::ClassOf<Hopper>());
    Hopper* hopper = InstanceOf<Hopper>(behaviour);
    hopper->laneCrossed.add(System::Action<int32_t>::FromLambda([](int32_t lanes) { s_Crossings.push_back(lanes); }));
    {
        LogCapture log;
        Frame();
        EXPECT_TRUE(log.ContainsPart("NullReferenceException"));
    }
    EXPECT_EQ(hopper->travelled, 0.0f);

    OrrinEngine::Transform* lane = hopper->get_transform();
    hopper->target = lane;
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_FLOAT_EQ(lane->get_position().z, 4.0f);
    EXPECT_EQ(s_Crossings, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(hopper->blinked, hopper->blinks);
}

// The serialized fields are the public ones without the flag; the rest are in the metadata all the same.
TEST_F(GuideExampleTest, TheSerializedFieldsAreTheMarkedOnes)
{
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Hopper>();
    klass->EnsureReady();
    std::vector<std::string> serialized;
    for (ScriptRuntime::FieldInfo* field : klass->fields)
        if (!(field->flags & ScriptRuntime::kFieldNotSerialized) &&
            (field->flags & ScriptRuntime::kFieldAccessMask) == ScriptRuntime::kFieldPublic)
            serialized.push_back(field->name);
    EXPECT_EQ(serialized, (std::vector<std::string>{"step", "laneLength", "blinks", "target"}));
    EXPECT_TRUE(ScriptRuntime::FindUnregisteredBytes(klass).empty());
    EXPECT_NE(ScriptRuntime::FindMethod(klass, "Update", 0, ScriptRuntime::kFindDeclaredOnly), nullptr);
    EXPECT_NE(ScriptRuntime::FindMethod(klass, "Start", 0, ScriptRuntime::kFindDeclaredOnly), nullptr);
}

std::string Between(const std::string& text, const std::string& begin, const std::string& end)
{
    const size_t from = text.find(begin);
    if (from == std::string::npos)
        return "(no " + begin + ")";
    const size_t start = text.find('\n', from) + 1;
    const size_t to = text.find(end, start);
    if (to == std::string::npos)
        return "(no " + end + ")";
    return text.substr(start, to - start);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The guide shows exactly the code compiled here.
TEST(GuideExample, TheGuideShowsThisCode)
{
    // The source folder, not __FILE__: a compiler cache may compile with relative paths.
    const std::filesystem::path root = GRUM_SOURCE_DIR;
    const std::string source = ReadFile((root / "Tests/ScriptApi/Behaviours/GuideExampleTests.cpp").string());
    const std::string guide = ReadFile((root / "Platform/ScriptRuntime/README.md").string());
    EXPECT_EQ(Between(guide, "```cpp", "```"), Between(source, "// guide:" "begin", "// guide:" "end"));
}

}
