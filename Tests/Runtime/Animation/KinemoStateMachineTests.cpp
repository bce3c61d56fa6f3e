#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimatorRuntimeMemory.h"
#include "Runtime/Animation/BlendTree.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"

namespace kinemo
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Parameters "F" (float), "I" (int), "B" (bool), "T" (trigger), in that order.
struct Parameters
{
    explicit Parameters(memory::Allocator& allocator)
    {
        const uint32_t types[] = {kFloatType, kIntType, kBoolType, kTriggerType};
        const char* names[] = {"F", "I", "B", "T"};
        constant = CreateValueArrayConstant(types, 4, allocator);
        for (uint32_t i = 0; i < 4; ++i)
            constant->m_ValueArray[i].m_ID = StringToHash(names[i]);
        values = CreateValueArray(*constant, allocator);
    }
    float& F() { return values->m_FloatValues.Get()[0]; }
    int32_t& I() { return values->m_IntValues.Get()[0]; }
    uint8_t& B() { return values->m_BoolValues.Get()[0]; }
    uint8_t& T() { return values->m_BoolValues.Get()[1]; }

    ValueArrayConstant* constant;
    ValueArray* values;
};

ConditionConstant* Condition(memory::Allocator& allocator, uint32_t mode, const char* parameter, float threshold,
                             float exitTime = 0)
{
    auto* c = AllocateRecord<ConditionConstant>(allocator);
    *c = ConditionConstant{mode, parameter != nullptr ? StringToHash(parameter) : 0, threshold, exitTime};
    return c;
}

TransitionConstant* Transition(memory::Allocator& allocator, uint32_t destination, float duration,
                               std::vector<ConditionConstant*> conditions, bool atomic = true, float offset = 0)
{
    auto* t = AllocateRecord<TransitionConstant>(allocator);
    AllocateArray(allocator, t->m_ConditionConstantArray, uint32_t(conditions.size()));
    for (uint32_t i = 0; i < conditions.size(); ++i)
        t->m_ConditionConstantArray[i].Set(conditions[i]);
    t->m_DestinationState = destination;
    t->m_TransitionDuration = duration;
    t->m_TransitionOffset = offset;
    t->m_Atomic = atomic;
    return t;
}

// States playing one clip each (state i plays clip record i, of the length given), one motion set, stepped
// one frame at a time.
struct Machine
{
    struct StateRow
    {
        float length = 1;
        float speed = 1;
        std::vector<TransitionConstant*> transitions;
    };

    memory::ChainedAllocator allocator{1 << 16};
    Parameters parameters{allocator};
    std::vector<std::unique_ptr<ClipMuscleConstant>> clips;
    std::unique_ptr<AnimationSetClip[]> records;
    std::vector<int32_t> motions;
    AnimationSet set{};
    StateMachineConstant* constant = nullptr;
    StateMachineMemory* memory = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    StateMachineOutput* output = nullptr;
    uint8_t consumed[2] = {};
    TriggerResetFlags flags{consumed, 2};
    GotoStateRequest request{};
    float timing[1] = {1};

    void Build(const std::vector<StateRow>& rows, std::vector<TransitionConstant*> any = {})
    {
        std::vector<StateConstant*> states;
        for (uint32_t i = 0; i < rows.size(); ++i)
        {
            clips.push_back(std::make_unique<ClipMuscleConstant>());
            clips.back()->m_StopTime = rows[i].length;
            BlendTreeConstant* tree = CreateSingleClipBlendTree(i, allocator);
            StateConstant* state = CreateStateConstant(
                rows[i].transitions.data(), uint32_t(rows[i].transitions.size()), rows[i].speed, true, false, 0,
                &tree, 1, StringToHash(("S" + std::to_string(i)).c_str()), 0, 0, true, allocator);
            state->m_LeafInfoArray.Get()[0].m_IndexOffset = i;
            states.push_back(state);
        }
        records.reset(new AnimationSetClip[clips.size()]());
        for (size_t i = 0; i < clips.size(); ++i)
        {
            records[i].m_Clip = clips[i].get();
            records[i].m_ClipIndex = int32_t(i);
            motions.push_back(int32_t(i));
        }
        set.m_ClipCount = uint32_t(clips.size());
        set.m_Entries = records.get();
        set.m_MotionCount = uint32_t(motions.size());
        set.m_MotionClips = motions.data();
        constant = CreateStateMachineConstant(states.data(), uint32_t(states.size()), 0, any.data(),
                                              uint32_t(any.size()), 1, allocator);
        memory = CreateStateMachineMemory(*constant, allocator);
        workspace = CreateStateMachineWorkspace(*constant, 4, allocator);
        workspace->m_ValueArrayConstant = parameters.constant;
        workspace->m_TriggerResetFlags = &flags;
        output = CreateStateMachineOutput(*constant, 4, allocator);
    }
    void Step(float deltaTime)
    {
        const StateMachineInput input{deltaTime, parameters.values, timing, &request};
        EvaluateStateMachine(*constant, input, *output, *memory, *workspace, &set);
    }
};

struct ConditionCase
{
    const char* name;
    uint32_t mode;
    const char* parameter;
    float threshold;
    float exitTime;
    float previous, time;
    bool passes;
    float overshoot;
};

// Each condition mode against the parameter it reads, and the exit-time test within a loop and past the
// first cycle; a fault here takes or misses transitions silently.
TEST(KinemoTransitionConditions, EveryModeAndTheExitTimeTest)
{
    const ConditionCase cases[] = {
        {"exit time wrapped: second test, overshoot", 5, nullptr, 0, 0.75f, 1.7f, 2.2f, true, 0.45f},
        {"exit time within a loop", 5, nullptr, 0, 0.5f, 0.4f, 0.6f, true, 0.1f},
        {"exit time not reached", 5, nullptr, 0, 0.75f, 0.2f, 0.5f, false, 0},
        {"absolute exit time in the crossing frame", 5, nullptr, 0, 2.5f, 2.4f, 2.6f, true, 0.1f},
        {"absolute exit time after the crossing", 5, nullptr, 0, 2.5f, 2.6f, 2.8f, false, 0},
        {"absolute exit time a loop later", 5, nullptr, 0, 2.5f, 3.4f, 3.6f, false, 0},
        {"NaN time", 5, nullptr, 0, 0.5f, kNaN, kNaN, false, 0},
        {"bool set", 1, "B", 0, 0, 0, 0, true, 0},
        {"bool clear on a set bool", 2, "B", 0, 0, 0, 0, false, 0},
        {"float greater", 3, "F", 0.5f, 0, 0, 0, true, 0},
        {"float less", 4, "F", 0.5f, 0, 0, 0, false, 0},
        {"int greater, as float", 3, "I", 2.5f, 0, 0, 0, true, 0},
        {"greater on a bool fails", 3, "B", 0, 0, 0, 0, false, 0},
        {"int equal", 6, "I", 3, 0, 0, 0, true, 0},
        {"int not equal", 7, "I", 3, 0, 0, 0, false, 0},
        {"missing parameter", 1, "Nope", 0, 0, 0, 0, false, 0},
        {"mode 0", 0, "B", 0, 0, 0, 0, false, 0},
        {"mode 8", 8, "B", 0, 0, 0, 0, false, 0},
    };
    memory::ChainedAllocator allocator(1 << 14);
    Parameters parameters(allocator);
    parameters.F() = 0.75f;
    parameters.I() = 3;
    parameters.B() = 1;
    for (const ConditionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TransitionConstant* t =
            Transition(allocator, 0, 0, {Condition(allocator, c.mode, c.parameter, c.threshold, c.exitTime)});
        ConditionResult result{false, 0};
        EvaluateTransitionConditions(*t, ConditionInput{parameters.values, c.time, c.previous}, result,
                                     parameters.constant);
        EXPECT_EQ(result.m_Passed, c.passes);
        EXPECT_NEAR(result.m_ExitTimeOvershoot, c.overshoot, 1e-5f);
    }
    // A transition without conditions never passes.
    ConditionResult result{true, 0};
    EvaluateTransitionConditions(*Transition(allocator, 0, 0, {}), ConditionInput{parameters.values, 1, 0}, result,
                                 parameters.constant);
    EXPECT_FALSE(result.m_Passed);
}

// A transition of duration 0 completes in the frame it starts, with blend factor 1, the destination current.
TEST(KinemoStateMachine, AZeroDurationTransitionCompletesAtOnce)
{
    Machine m;
    Machine::StateRow a, b;
    a.transitions = {Transition(m.allocator, 1, 0, {Condition(m.allocator, 1, "B", 0)})};
    m.Build({a, b});
    m.parameters.B() = 1;
    m.Step(0.1f);
    EXPECT_FLOAT_EQ(m.output->m_BlendFactor, 1.0f);
    EXPECT_FALSE(m.memory->m_InTransition);
    EXPECT_EQ(m.memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(m.output->m_Right.m_MotionSetLeafListArray[0].m_Count, 1u);
}

// Speed 0 makes the duration infinite: the normalized time stays where it is.
TEST(KinemoStateMachine, SpeedZeroFreezesNormalizedTime)
{
    Machine m;
    Machine::StateRow still;
    still.speed = 0;
    m.Build({still});
    m.memory->m_CurrentStatePreviousTime = 0.3f;
    for (int i = 0; i < 3; ++i)
        m.Step(0.25f);
    EXPECT_FLOAT_EQ(m.output->m_Left.m_Time, 0.3f);
    EXPECT_FLOAT_EQ(m.memory->m_CurrentStatePreviousTime, 0.3f);
}

// A passing transition back to the current state is skipped without m_CanTransitionToSelf, and the search goes
// on to the next one.
TEST(KinemoStateMachine, NoSelfTransitionWithoutPermission)
{
    Machine m;
    Machine::StateRow a, b;
    a.transitions = {Transition(m.allocator, 0, 0.5f, {Condition(m.allocator, 1, "B", 0)}),
                     Transition(m.allocator, 1, 0.5f, {Condition(m.allocator, 1, "B", 0)})};
    m.Build({a, b});
    m.parameters.B() = 1;
    m.Step(0.1f);
    EXPECT_TRUE(m.memory->m_InTransition);
    EXPECT_EQ(m.memory->m_NextStateIndex, 1u);
    EXPECT_EQ(m.memory->m_TransitionId, 1u);

    Machine self;
    Machine::StateRow loop;
    loop.transitions = {Transition(self.allocator, 0, 0.5f, {Condition(self.allocator, 1, "B", 0)})};
    loop.transitions[0]->m_CanTransitionToSelf = true;
    self.Build({loop});
    self.parameters.B() = 1;
    self.Step(0.1f);
    EXPECT_TRUE(self.memory->m_InTransition);
    EXPECT_EQ(self.memory->m_NextStateIndex, 0u);
}

// While the any-state transition at position 2 runs (not atomic), only any-state transitions 0 and 1 may
// interrupt it; the state's own transitions are not tested.
TEST(KinemoStateMachine, OnlyEarlierAnyStateTransitionsInterrupt)
{
    Machine m;
    Machine::StateRow a, b, c, d;
    a.transitions = {Transition(m.allocator, 3, 1, {Condition(m.allocator, 1, "B", 0)})};
    auto* first = Transition(m.allocator, 1, 1, {Condition(m.allocator, 3, "I", 5)}, false);
    auto* second = Transition(m.allocator, 2, 1, {Condition(m.allocator, 3, "F", 5)}, false);
    auto* third = Transition(m.allocator, 3, 1, {Condition(m.allocator, 6, "I", 0)}, false);
    m.Build({a, b, c, d}, {first, second, third});
    m.Step(0.1f);
    ASSERT_TRUE(m.memory->m_InTransition);
    EXPECT_EQ(m.memory->m_TransitionId, 20002u);
    m.parameters.B() = 1; // the state's own transition now passes, but is not tested
    m.Step(0.1f);
    EXPECT_EQ(m.memory->m_TransitionId, 20002u);
    m.parameters.F() = 6; // any-state transition 1 interrupts
    m.Step(0.1f);
    EXPECT_EQ(m.memory->m_TransitionId, 20001u);
    EXPECT_EQ(m.memory->m_NextStateIndex, 2u);
    EXPECT_TRUE(m.memory->m_InInterruptedTransition);
}

// Taken from an exit-time overshoot, the destination starts at its offset plus the overshoot in seconds over
// its own duration.
TEST(KinemoStateMachine, TheDestinationStartsFromTheOvershoot)
{
    Machine m;
    Machine::StateRow a, b;
    a.length = 2;
    b.length = 1;
    a.transitions = {Transition(m.allocator, 1, 0.5f, {Condition(m.allocator, 5, nullptr, 0, 0.75f)}, true, 0.3f)};
    m.Build({a, b});
    m.memory->m_CurrentStatePreviousTime = 0.7f;
    m.Step(0.2f); // 0.7 -> 0.8 of a 2 s state: overshoot 0.05, 0.1 s
    ASSERT_TRUE(m.memory->m_InTransition);
    EXPECT_NEAR(m.output->m_Right.m_Time, 0.3f + 0.1f / 1.0f, 1e-5f);
    EXPECT_NEAR(m.memory->m_TransitionTime, 0.05f / 0.5f, 1e-5f);
}

// A goto request starts an uninterruptible transition; one naming no state stays pending.
TEST(KinemoStateMachine, GotoRequestsStartAGotoTransition)
{
    Machine m;
    Machine::StateRow a, b;
    a.transitions = {Transition(m.allocator, 0, 0.5f, {Condition(m.allocator, 1, "B", 0)})};
    m.Build({a, b});
    m.memory->m_ActiveGotoState = true;
    m.request = GotoStateRequest{StringToHash("Nowhere"), 0, 0.5f, 0, 0};
    m.Step(0.1f);
    EXPECT_TRUE(m.memory->m_ActiveGotoState);
    EXPECT_FALSE(m.memory->m_InTransition);
    m.request = GotoStateRequest{StringToHash("S1"), 0.25f, 0.5f, 0, 0};
    m.Step(0.1f);
    EXPECT_TRUE(m.memory->m_InTransition);
    EXPECT_EQ(m.memory->m_TransitionId, 30000u);
    EXPECT_NEAR(m.output->m_Right.m_Time, 0.25f + 0.1f, 1e-5f);
}

// A trigger is consumed when the transition testing it completes, not when it starts.
TEST(KinemoStateMachine, TriggersAreConsumedOnCompletion)
{
    Machine m;
    Machine::StateRow a, b;
    a.transitions = {Transition(m.allocator, 1, 0.1f, {Condition(m.allocator, 1, "T", 0)})};
    m.Build({a, b});
    m.parameters.T() = 1;
    m.Step(0.1f);
    EXPECT_TRUE(m.memory->m_InTransition);
    EXPECT_EQ(m.consumed[1], 0);
    m.Step(0.1f);
    EXPECT_FALSE(m.memory->m_InTransition);
    EXPECT_EQ(m.consumed[1], 1);
}

// Motion sets only the next state plays get the blend factor; only the current state, 1 - blend factor.
TEST(KinemoStateMachine, AutoWeightsFollowTheBlendFactor)
{
    Machine m;
    Machine::StateRow a, b;
    a.transitions = {Transition(m.allocator, 1, 0.4f, {Condition(m.allocator, 1, "B", 0)})};
    m.Build({a, b});
    m.parameters.B() = 1;
    m.Step(0.1f);
    m.Step(0.1f);
    EXPECT_NEAR(m.output->m_BlendFactor, 0.25f, 1e-5f);
    // Both sides play in the one motion set, so the weight keeps the current side's 1.
    EXPECT_FLOAT_EQ(m.memory->m_MotionSetAutoWeightArray.Get()[0], 1.0f);
}

} // namespace
} // namespace kinemo
