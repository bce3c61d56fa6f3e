/*
 * Declares the data that one evaluation step reads and writes, and the functions that create, step
 * and destroy it. EvaluateStateMachine takes the machine's constant and the frame's input by const
 * reference, while output, memory and workspace are mutable and belong to the caller. The Create
 * functions here build those three and StateWorkspace, and each has a Destroy counterpart that
 * also takes an allocator. Memory is the argument that can carry state from one call to the next.
 */
#pragma once

#include <cstdint>

// One state machine of a controller, advanced a frame at a time: the current state, a pending goto request,
// transitions whose conditions hold, an active transition's progress and completion. Its product is the
// weighted leaves of the current and the next state per motion set, and the blend factor between them.
namespace kinemo
{
struct AnimationSet;
struct BlendTreeConstant;
struct BlendTreeInput;
struct BlendTreeOutput;
struct BlendTreeWorkspace;
struct StateConstant;
struct StateMachineConstant;
struct StateMachineMemory;
struct TransitionConstant;
struct ValueArray;
struct ValueArrayConstant;
namespace memory
{
class Allocator;
}

constexpr int32_t kAnyStateTransitionBase = 20000;
// Lies 10000 above kAnyStateTransitionBase, so the base plus an index of 10000 would equal this
// id.
constexpr int32_t kGotoTransitionID = 30000;

struct GotoStateRequest
{
    uint32_t m_StateID; // 0: no state, only a start offset for the state being entered
    float m_NormalizedTime;
    float m_TransitionDuration;
    float m_TransitionTime;
    float m_TimeOffset; // seconds
};

// Parallel arrays under one count: index i refers to the same leaf in each of them, so code that
// moves or drops a leaf must do so in all five.
struct MotionSetLeafList
{
    uint32_t m_Count;
    uint32_t* m_MotionIndexArray;
    float* m_WeightArray;
    uint8_t* m_ReverseArray;
    uint8_t* m_MirrorArray;
    float* m_CycleOffsetArray;
};

struct StateOutput
{
    MotionSetLeafList* m_MotionSetLeafListArray;
    float m_Time;
    float m_PreviousTime;
    bool m_IKOnFeet;
};

struct StateMachineOutput
{
    // Weighs m_Left against m_Right. Both sides share the motion set count and leaf capacity
    // below, so neither side carries sizes of its own.
    float m_BlendFactor;
    StateOutput m_Left;
    StateOutput m_Right;
    uint32_t m_MotionSetCount;
    uint32_t m_LeafCapacity;
};

struct StateWorkspace
{
    BlendTreeInput** m_BlendTreeInputArray;
    BlendTreeOutput** m_BlendTreeOutputArray;
    BlendTreeWorkspace** m_BlendTreeWorkspaceArray;
    // The one length for the three pointer arrays above.
    uint32_t m_MotionSetCount;
};

// The holder's first field is the consumed-trigger byte array.
struct TriggerResetFlags
{
    uint8_t* m_Flags;
    uint32_t m_Count;
};

struct StateMachineWorkspace
{
    StateWorkspace* m_StateWorkspace;
    const ValueArrayConstant* m_ValueArrayConstant;
    TriggerResetFlags* m_TriggerResetFlags;
};

struct StateMachineInput
{
    float m_DeltaTime;
    // The pointer is to non-const data, so evaluation can change the values even though the input
    // itself arrives by const reference. The same holds for m_GotoStateRequest, but not for the
    // timing weights.
    ValueArray* m_Values;
    const float* m_MotionSetTimingWeightArray;
    GotoStateRequest* m_GotoStateRequest;
};

// Carries both ends of the time step, so that a condition can depend on the interval covered and
// not just on the present time.
struct ConditionInput
{
    const ValueArray* m_Values;
    float m_Time;
    float m_PreviousTime;
};

struct ConditionResult
{
    bool m_Passed;
    float m_ExitTimeOvershoot;
};

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
StateWorkspace* CreateStateWorkspace(uint32_t motionSetCount, uint32_t nodeCapacity, uint32_t leafCapacity,
                                     memory::Allocator& allocator);
void DestroyStateWorkspace(StateWorkspace* workspace, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t leafCapacity,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// Transitions and blend trees come as arrays of pointers, each with its own count. The const
// applies to the pointers in the array, not to the objects they point to.
StateConstant* CreateStateConstant(TransitionConstant* const* transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset, BlendTreeConstant* const* blendTrees,
                                   uint32_t blendTreeCount, uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop,
                                   memory::Allocator& allocator);
StateMachineConstant* CreateStateMachineConstant(StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, TransitionConstant* const* anyTransitions,
                                                 uint32_t anyTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator);

int32_t FindStateIndex(const StateMachineConstant& stateMachine, uint32_t hash);
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& stateMachine, const StateConstant& state,
                                                int32_t transitionID);
// The values argument describes the entries, while input.m_Values holds their contents, so the two
// must belong to the same layout.
void EvaluateTransitionConditions(const TransitionConstant& transition, const ConditionInput& input,
                                  ConditionResult& result, const ValueArrayConstant* values);
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const AnimationSet* clips);

} // namespace kinemo
