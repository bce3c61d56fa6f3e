#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/Kit/BaseTransition.h"
#include "Game/Sequencer/Kit/StateMachine.h"
#include "Game/Sequencer/Kit/TransitionHelper.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/Support/LogCapture.h"

// The kit's camera transition and state machine.

namespace TransitionTests
{
ScriptRuntime::Image* Image();

std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

// A state that says what happens to it and hands over to its next one as soon as it is asked.
class NamedState : public System::Object, public RevuRizad::Shared::StateMachine::IState,
                   public RevuRizad::Shared::StateMachine::IUpdateable
{
    SCRIPT_CLASS(NamedState)
public:
    NamedState(const char* name, NamedState* next) : name(System::String::New(name)), next(next) {}
    void OnEnterState() { Seen().push_back("enter " + ScriptRuntime::ToUtf8(name)); }
    void OnExitState() { Seen().push_back("exit " + ScriptRuntime::ToUtf8(name)); }
    bool CanTransition() { return next != nullptr; }
    IState* GetNextState() { return next; }
    void Update() { Seen().push_back("update " + ScriptRuntime::ToUtf8(name)); }
    System::String* ToStringOverride() { return name; }

    System::String* name = nullptr;
    NamedState* next = nullptr;
};

void PopulateImage()
{
    ScriptRuntime::ClassOf<NamedState>();
}

SCRIPT_DEFINE_IMAGE(Image, "TransitionTests.dll", PopulateImage)
} // namespace TransitionTests

SCRIPT_DEFINE_CLASS(TransitionTests::NamedState, System::Object, "", "NamedState", TransitionTests::Image)
{
    using Self = TransitionTests::NamedState;
    builder.Implements<RevuRizad::Shared::StateMachine::IState>();
    builder.Implements<RevuRizad::Shared::StateMachine::IUpdateable>();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(next);
    SCRIPT_METHOD(OnEnterState);
    SCRIPT_METHOD(OnExitState);
    SCRIPT_METHOD(CanTransition);
    SCRIPT_METHOD(GetNextState);
    SCRIPT_METHOD(Update);
    builder.Override<&Self::ToStringOverride>("ToString");
}

namespace
{
using RevuRizad::Shared::BaseTransition;
using RevuRizad::Shared::TransitionHelper;
using RevuRizad::Shared::StateMachine::TypeOfTransition;
using Strings = std::vector<std::string>;

class TransitionTest : public SequencerTest
{
protected:
    OrrinEngine::Camera* MakeCamera(const char* name, bool enabled)
    {
        OrrinEngine::Camera* camera = Object(name)->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
        camera->set_enabled(enabled);
        return camera;
    }
};

// A cut takes no time and every other transition 2 s by default.
TEST_F(TransitionTest, DefaultLengths)
{
    EXPECT_FLOAT_EQ(TransitionHelper::DefaultTransitionTimeFor(TypeOfTransition::Cut), 0.0f);
    for (TypeOfTransition type : {TypeOfTransition::Dissolve, TypeOfTransition::WipeLeft, TypeOfTransition::WipeDown})
        EXPECT_FLOAT_EQ(TransitionHelper::DefaultTransitionTimeFor(type), 2.0f);
}

// Half a second into a 2 s transition the source weighs 0.75, both cameras render into their textures by hand;
// completing leaves the destination live and a revert gives both cameras the states recorded at set-up.
TEST_F(TransitionTest, BlendsCompletesAndReverts)
{
    OrrinEngine::Camera* source = MakeCamera("Source", true);
    OrrinEngine::Camera* destination = MakeCamera("Destination", false);
    ScriptRuntime::Ref<BaseTransition> transition(ScriptRuntime::New<BaseTransition>());
    LogCapture log;
    transition->InitializeTransition(source, destination, TypeOfTransition::Dissolve);
    // The test's scene has no transition materials.
    EXPECT_EQ(log.Errors(), Strings{"Couldn't load render material for Dissolve"});
    transition->ProcessEventFromNoneOnGUI(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(transition->ratio, 0.75f);
    EXPECT_FALSE(source->get_enabled());
    EXPECT_FALSE(destination->get_enabled());
    EXPECT_EQ(source->get_targetTexture(), transition->get_IntroRenderTexture());
    EXPECT_EQ(destination->get_targetTexture(), transition->get_OutroRenderTexture());
    transition->TransitionComplete();
    EXPECT_TRUE(destination->get_enabled());
    EXPECT_FALSE(source->get_enabled());
    EXPECT_EQ(destination->get_targetTexture(), nullptr);
    transition->RevertTransition();
    EXPECT_TRUE(source->get_enabled());
    EXPECT_FALSE(destination->get_enabled());
    EXPECT_EQ(source->get_targetTexture(), nullptr);
}

// A transition without both cameras says so and then fails on the missing one.
TEST_F(TransitionTest, MissingCameraIsAnError)
{
    OrrinEngine::Camera* source = MakeCamera("Source", true);
    ScriptRuntime::Ref<BaseTransition> transition(ScriptRuntime::New<BaseTransition>());
    LogCapture log;
    EXPECT_THROW(transition->InitializeTransition(source, nullptr, TypeOfTransition::WipeUp),
                 ScriptRuntime::ScriptException);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors()[0].find("Cannot create a transition with sourceCamera(Source"), 0u);
    EXPECT_NE(log.Errors()[0].find("and destinationCamera(null), one of them is null"), std::string::npos);
}

class StateMachineTest : public SequencerTest
{
};

// The machine enters its first state at once; a state that can hand over is left and its successor entered in
// one update, and the successor's own update waits for the next.
TEST_F(StateMachineTest, StatesHandOverOnceAnUpdate)
{
    using TransitionTests::NamedState;
    using TransitionTests::Seen;
    Seen().clear();
    ScriptRuntime::Ref<NamedState> last(ScriptRuntime::New<NamedState>("Last", nullptr));
    ScriptRuntime::Ref<NamedState> first(ScriptRuntime::New<NamedState>("First", last.Get()));
    LogCapture log;
    ScriptRuntime::Ref<RevuRizad::Shared::StateMachine::StateMachine> machine(
        ScriptRuntime::New<RevuRizad::Shared::StateMachine::StateMachine>(first.Get()));
    EXPECT_EQ(log.Messages(), (Strings{"Leaving State : ", "Entering State : First"}));
    machine->Update();
    machine->Update();
    EXPECT_EQ(Seen(), (Strings{"enter First", "update First", "exit First", "enter Last", "update Last"}));
}

} // namespace
