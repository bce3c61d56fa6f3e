/*
 * Advances a state machine by one step and lists the weighted clips to play. The current state is
 * evaluated into the left output, and its time interval then decides whether a requested jump or a
 * transition starts. While a transition runs, the destination state is evaluated into the right
 * output with a blend factor, and on completion it becomes the current state. StateMachineMemory
 * carries times and transition progress between calls, while the workspace is scratch that both
 * sides reuse. Memory, workspace and output should be built from the same constant, because their
 * motion set counts must agree.
 */
#include "Runtime/Animation/StateMachine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/AnimatorRuntimeMemory.h"
#include "Runtime/Animation/BlendTree.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/ValueArrayOps.h"

namespace kinemo
{
namespace
{
// Doubles as the validity test for state indices held in memory or in transitions: one beyond the
// array gives null.
const StateConstant* State(const StateMachineConstant& sm, uint32_t index)
{
    return index < sm.m_StateConstantArray.count ? sm.m_StateConstantArray[index].Get() : nullptr;
}

void FreeLeafLists(MotionSetLeafList* lists, uint32_t count, memory::Allocator& allocator)
{
    if (lists == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        // The arrays are released before the block of lists that holds their pointers.
        memory::ReleaseBlock(allocator, lists[i].m_MotionIndexArray);
        memory::ReleaseBlock(allocator, lists[i].m_WeightArray);
        memory::ReleaseBlock(allocator, lists[i].m_ReverseArray);
        memory::ReleaseBlock(allocator, lists[i].m_MirrorArray);
        memory::ReleaseBlock(allocator, lists[i].m_CycleOffsetArray);
    }
    memory::ReleaseBlock(allocator, lists);
}

// Makes one list per motion set, each with room for capacity leaves. EvaluateStateMotionSets must
// be given the same capacity, as it is the only bound on its writes.
MotionSetLeafList* CreateLeafLists(uint32_t count, uint32_t capacity, memory::Allocator& allocator)
{
    MotionSetLeafList* lists = memory::ZeroedArray<MotionSetLeafList>(allocator, count, 8);
    // The null test sits in the loop condition, so a failed allocation falls through and returns
    // null.
    for (uint32_t i = 0; lists != nullptr && i < count; ++i)
    {
        lists[i].m_MotionIndexArray = memory::ZeroedArray<uint32_t>(allocator, capacity);
        lists[i].m_WeightArray = memory::ZeroedArray<float>(allocator, capacity);
        lists[i].m_ReverseArray = memory::ZeroedArray<uint8_t>(allocator, capacity, 1);
        lists[i].m_MirrorArray = memory::ZeroedArray<uint8_t>(allocator, capacity, 1);
        lists[i].m_CycleOffsetArray = memory::ZeroedArray<float>(allocator, capacity);
    }
    return lists;
}

// Reads a parameter as float from the int or float array. With asInt the int array is read
// whatever the declared type, and a slot beyond the array counts as 0. Ints above 2^24 in
// magnitude may round in the conversion.
float ParameterValue(const ValueArray& values, const ValueConstant& entry, bool asInt)
{
    if (asInt || entry.m_Type == kIntType)
        return entry.m_Index < values.m_IntCount ? float(values.m_IntValues.Get()[entry.m_Index]) : 0.0f;
    return entry.m_Index < values.m_FloatCount ? values.m_FloatValues.Get()[entry.m_Index] : 0.0f;
}

// Tests one condition against the current state's step. Mode 5 compares times and reports how far
// the step went past the exit time; the other modes look up a parameter by id.
bool TestCondition(const ConditionConstant& c, const ConditionInput& input, ConditionResult& result,
                   const ValueArrayConstant* values)
{
    if (c.m_ConditionMode == 5)
    {
        const float e = c.m_ExitTime, t = input.m_Time, p = input.m_PreviousTime;
        // An exit time above 1 is a single point on the running time, so it is crossed once. With
        // e 2.5, a step from 2.4 to 2.6 passes with an overshoot of 0.1.
        if (e > 1)
        {
            if (p < e && t >= e)
            {
                result.m_ExitTimeOvershoot = t - e;
                return true;
            }
            return false;
        }
        // Up to 1 the exit time is a point within the loop, so only the fractions count and it can
        // pass again on later loops.
        const float fp = std::fmod(p, 1.0f), ft = std::fmod(t, 1.0f);
        const bool wrapped = fp > ft;
        // On a wrap the step is seen from both loops. From 0.9 to 1.1 it covers -0.1 to 0.1 in the
        // new loop and 0.9 to 1.1 in the old one. Exit time 0.05 passes the first test with
        // overshoot 0.05, and 0.95 passes the second with 0.15.
        const float pLow = wrapped ? fp - 1 : fp, tHigh = wrapped ? ft + 1 : ft;
        // The start is exclusive and the end inclusive, so two steps that meet exactly at the exit
        // time do not both pass.
        if (pLow < e && ft >= e)
        {
            result.m_ExitTimeOvershoot = ft - e;
            return true;
        }
        if (fp < e && tHigh >= e)
        {
            result.m_ExitTimeOvershoot = tHigh - e;
            return true;
        }
        return false;
    }
    if (c.m_ConditionMode < 1 || c.m_ConditionMode > 7)
        return false;
    const int32_t index = IndexOfValueId(values, c.m_EventID);
    // An unknown parameter fails the condition in every remaining mode, even mode 2, which
    // otherwise passes when the value is not set.
    if (index < 0 || input.m_Values == nullptr)
        return false;
    const ValueConstant& entry = values->m_ValueArray[uint32_t(index)];
    const ValueArray& v = *input.m_Values;
    switch (c.m_ConditionMode)
    {
    case 1:
    case 2:
    {
        // A slot beyond the bool array counts as not set, so mode 1 fails and mode 2 passes.
        const bool set = entry.m_Index < v.m_BoolCount && v.m_BoolValues.Get()[entry.m_Index] != 0;
        return c.m_ConditionMode == 1 ? set : !set;
    }
    case 3:
    case 4:
    {
        // m_Index is a slot within the array for the entry's own type. Another type must stop
        // here, or ParameterValue would use its slot on the float array.
        if (entry.m_Type != kIntType && entry.m_Type != kFloatType)
            return false;
        const float value = ParameterValue(v, entry, false);
        return c.m_ConditionMode == 3 ? value > c.m_EventThreshold : value < c.m_EventThreshold;
    }
    case 6:
        // The threshold stays a float, so an int of 3 equals 3.0 but no int equals 2.5.
        return ParameterValue(v, entry, true) == c.m_EventThreshold;
    case 7:
        return ParameterValue(v, entry, true) != c.m_EventThreshold;
    default:
        return false;
    }
}

// Evaluates the state's blend tree for each motion set, appends the resulting leaves to that set's
// list, and returns the sets' combined duration. Lists are appended to, so EvaluateState empties
// them first. w0 scales the leaf weights but not the duration.
float EvaluateStateMotionSets(const StateConstant& state, StateOutput& output, StateWorkspace& workspace,
                              const ValueArrayConstant* constant, const StateMachineInput& input, float w0,
                              const AnimationSet* clips, uint32_t leafCapacity)
{
    const uint32_t n = std::min(state.m_MotionSetCount, workspace.m_MotionSetCount);
    const int32_t* treeIndex = state.m_BlendTreeConstantIndexArray.Get();
    const LeafInfoConstant* leafInfo = state.m_LeafInfoArray.Get();
    if (n == 0 || treeIndex == nullptr || leafInfo == nullptr)
        return 0;
    // A set may have no tree; CreateStateConstant marks that with -1.
    const auto hasTree = [&](uint32_t m)
    { return treeIndex[m] >= 0 && uint32_t(treeIndex[m]) < state.m_BlendTreeConstantArray.count; };
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (!hasTree(i))
            continue;
        const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[uint32_t(treeIndex[i])].Get();
        BlendTreeInput& treeInput = *workspace.m_BlendTreeInputArray[i];
        BlendTreeOutput& treeOutput = *workspace.m_BlendTreeOutputArray[i];
        treeInput.m_ValueConstant = constant;
        treeInput.m_Values = input.m_Values;
        const LeafInfoConstant& info = leafInfo[i];
        EvaluateBlendTree(tree, treeInput, treeOutput, *workspace.m_BlendTreeWorkspaceArray[i], clips,
                          info.m_IndexOffset);
        MotionSetLeafList& list = output.m_MotionSetLeafListArray[i];
        uint32_t g = 0;
        // Leaves are packed from the front, and the first kNoClip ends them when the array is not
        // full.
        for (uint32_t l = 0; l < treeOutput.m_Capacity && treeOutput.m_Leaves[l].m_ClipID != kNoClip; ++l)
        {
            if (g >= info.m_IDArray.count || list.m_Count >= leafCapacity)
                break;
            const BlendTreeLeaf& leaf = treeOutput.m_Leaves[l];
            const uint32_t k = list.m_Count;
            list.m_WeightArray[k] = leaf.m_Weight * w0;
            // Two reversals cancel: a reversed leaf in a state with negative speed plays forward.
            // Mirroring on the next line combines the same way.
            list.m_ReverseArray[k] = uint8_t(leaf.m_Reverse != (state.m_Speed < 0));
            list.m_MirrorArray[k] = uint8_t(state.m_Mirror != leaf.m_Mirror);
            list.m_CycleOffsetArray[k] = leaf.m_CycleOffset + state.m_CycleOffset;
            // The search resumes after the previous match, so a clip used twice gets two motion
            // indices. With ids 7, 9, 7 and offset 10, two leaves of clip 7 get 10 and 12. Leaves
            // must therefore arrive in the order of m_IDArray.
            uint32_t m = g;
            while (m < info.m_IDArray.count && info.m_IDArray[m] != leaf.m_ClipID)
                ++m;
            if (m < info.m_IDArray.count)
            {
                // Only a match raises m_Count. The values written above for an unmatched leaf stay
                // outside the list, and the exhausted g then ends the loop.
                list.m_MotionIndexArray[k] = info.m_IndexOffset + m;
                ++list.m_Count;
                g = m + 1;
            }
            else
                g = info.m_IDArray.count;
        }
        float f = 1;
        // Later sets with a tree cover earlier ones. For timing weights 1 and 0.25 and durations 2
        // and 4, set 0 adds 2 * 1 * 0.75 = 1.5 and set 1 adds 4 * 0.25 = 1, giving 2.5. The early
        // return on n == 0 keeps n - 1 from wrapping.
        for (uint32_t m = n - 1; m > i; --m)
            if (hasTree(m))
                f *= 1 - input.m_MotionSetTimingWeightArray[m];
        sum += treeOutput.m_Duration * input.m_MotionSetTimingWeightArray[i] * f;
    }
    return sum;
}

// Evaluates one state into one side of the output and moves its normalized time forward. The
// current flag selects which pair of memory fields holds the time and duration, so both states of
// a transition advance independently.
void EvaluateState(const ValueArrayConstant* constant, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, float& duration, StateOutput& output, StateWorkspace& workspace,
                   bool current, const AnimationSet* clips, uint32_t leafCapacity)
{
    for (uint32_t i = 0; i < workspace.m_MotionSetCount; ++i)
        output.m_MotionSetLeafListArray[i].m_Count = 0;
    output.m_IKOnFeet = state.m_IKOnFeet;
    // Speed only shortens or stretches the duration here; its sign is handled by the reverse
    // flags. A length of 4 at speed -2 gives 2, so a step of 0.5 moves the normalized time by
    // 0.25.
    duration = EvaluateStateMotionSets(state, output, workspace, constant, input, 1.0f, clips, leafCapacity) /
               std::fabs(state.m_Speed);
    // A state with no duration divides by 1 instead, so its time still advances, by the raw delta.
    const float d = duration != 0 ? duration : 1.0f;
    GotoStateRequest* request = input.m_GotoStateRequest;
    float time, previous;
    // A pending request with state id 0 names no target; it sets the start time of whichever state
    // is evaluated next. EvaluateStateMachine posts one when it takes a transition.
    if (memory.m_ActiveGotoState && request != nullptr && request->m_StateID == 0)
    {
        // m_NormalizedTime is already a fraction of the state, while m_TimeOffset is in units of
        // m_DeltaTime and needs dividing. A start of 0.25 with offset 0.1 and duration 2 gives
        // 0.3.
        time = request->m_NormalizedTime + request->m_TimeOffset / d;
        previous = time - input.m_DeltaTime / d;
        // Consumed once; otherwise the state would restart on the next step.
        memory.m_ActiveGotoState = false;
        request->m_TimeOffset = 0;
    }
    else
    {
        // The stored field holds the time reached at the end of the last step, which is where this
        // step begins.
        previous = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + input.m_DeltaTime / d;
    }
    output.m_Time = time;
    output.m_PreviousTime = previous;
    if (current)
    {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = duration;
    }
    else
    {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = duration;
    }
}

// A motion set takes part on a side only if at least one leaf was listed for it.
bool HasLeaves(const StateOutput& side, uint32_t i)
{
    return side.m_MotionSetLeafListArray[i].m_Count > 0;
}
} // namespace

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    auto* memory = memory::ZeroedArray<StateMachineMemory>(allocator, 1);
    if (memory == nullptr)
        return nullptr;
    memory->m_MotionSetCount = constant.m_MotionSetCount;
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    memory->m_MotionSetAutoWeightArray.Set(memory::ZeroedArray<float>(allocator, constant.m_MotionSetCount));
    // Without the weight array the count drops to 0, so the weight loops in EvaluateStateMachine
    // run zero times and never touch the null pointer.
    if (memory->m_MotionSetAutoWeightArray.IsNull())
        memory->m_MotionSetCount = 0;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    memory::ReleaseBlock(allocator, memory->m_MotionSetAutoWeightArray.Get());
    memory::ReleaseBlock(allocator, memory);
}

// Allocates blend tree scratch for each motion set. nodeCapacity must cover the largest tree to be
// evaluated with it, and leafCapacity bounds the leaves of one tree.
StateWorkspace* CreateStateWorkspace(uint32_t motionSetCount, uint32_t nodeCapacity, uint32_t leafCapacity,
                                     memory::Allocator& allocator)
{
    auto* workspace = memory::ZeroedArray<StateWorkspace>(allocator, 1, 8);
    if (workspace == nullptr || motionSetCount == 0)
        return workspace;
    workspace->m_BlendTreeInputArray = memory::ZeroedArray<BlendTreeInput*>(allocator, motionSetCount, 8);
    workspace->m_BlendTreeOutputArray = memory::ZeroedArray<BlendTreeOutput*>(allocator, motionSetCount, 8);
    workspace->m_BlendTreeWorkspaceArray = memory::ZeroedArray<BlendTreeWorkspace*>(allocator, motionSetCount, 8);
    if (workspace->m_BlendTreeInputArray == nullptr || workspace->m_BlendTreeOutputArray == nullptr ||
        workspace->m_BlendTreeWorkspaceArray == nullptr)
        return workspace;
    // Set only once the three pointer arrays exist. After a failure it stays 0, so evaluation and
    // DestroyStateWorkspace skip the entries.
    workspace->m_MotionSetCount = motionSetCount;
    for (uint32_t i = 0; i < motionSetCount; ++i)
    {
        workspace->m_BlendTreeInputArray[i] = CreateBlendTreeInput(allocator);
        workspace->m_BlendTreeOutputArray[i] = CreateBlendTreeOutput(leafCapacity, allocator);
        workspace->m_BlendTreeWorkspaceArray[i] = CreateBlendTreeWorkspace(nodeCapacity, allocator);
    }
    return workspace;
}

void DestroyStateWorkspace(StateWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // The elements are destroyed while the arrays that point to them still exist.
    for (uint32_t i = 0; i < workspace->m_MotionSetCount; ++i)
    {
        DestroyBlendTreeInput(workspace->m_BlendTreeInputArray[i], allocator);
        DestroyBlendTreeOutput(workspace->m_BlendTreeOutputArray[i], allocator);
        DestroyBlendTreeWorkspace(workspace->m_BlendTreeWorkspaceArray[i], allocator);
    }
    memory::ReleaseBlock(allocator, workspace->m_BlendTreeInputArray);
    memory::ReleaseBlock(allocator, workspace->m_BlendTreeOutputArray);
    memory::ReleaseBlock(allocator, workspace->m_BlendTreeWorkspaceArray);
    memory::ReleaseBlock(allocator, workspace);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity,
                                                   memory::Allocator& allocator)
{
    auto* workspace = memory::ZeroedArray<StateMachineWorkspace>(allocator, 1, 8);
    if (workspace == nullptr)
        return nullptr;
    // One workspace serves all states, so it takes the node count of the largest tree: trees of 3,
    // 7 and 5 nodes give 7.
    uint32_t nodes = 0;
    for (uint32_t s = 0; s < constant.m_StateConstantArray.count; ++s)
    {
        const StateConstant& state = *constant.m_StateConstantArray[s].Get();
        const int32_t* index = state.m_BlendTreeConstantIndexArray.Get();
        // The same test as in evaluation, so a set without a tree adds nothing to the maximum.
        for (uint32_t m = 0; index != nullptr && m < state.m_MotionSetCount; ++m)
            if (index[m] >= 0 && uint32_t(index[m]) < state.m_BlendTreeConstantArray.count)
                nodes = std::max(nodes, state.m_BlendTreeConstantArray[uint32_t(index[m])]->m_NodeArray.count);
    }
    workspace->m_StateWorkspace = CreateStateWorkspace(constant.m_MotionSetCount, nodes, leafCapacity, allocator);
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroyStateWorkspace(workspace->m_StateWorkspace, allocator);
    memory::ReleaseBlock(allocator, workspace);
}

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t leafCapacity,
                                             memory::Allocator& allocator)
{
    auto* output = memory::ZeroedArray<StateMachineOutput>(allocator, 1, 8);
    if (output == nullptr)
        return nullptr;
    output->m_MotionSetCount = constant.m_MotionSetCount;
    // Kept with the output because EvaluateStateMachine passes it on as the write limit for both
    // sides.
    output->m_LeafCapacity = leafCapacity;
    output->m_Left.m_MotionSetLeafListArray = CreateLeafLists(constant.m_MotionSetCount, leafCapacity, allocator);
    output->m_Right.m_MotionSetLeafListArray = CreateLeafLists(constant.m_MotionSetCount, leafCapacity, allocator);
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // Uses the set count stored at creation; changing it in between would release the wrong number
    // of lists.
    FreeLeafLists(output->m_Left.m_MotionSetLeafListArray, output->m_MotionSetCount, allocator);
    FreeLeafLists(output->m_Right.m_MotionSetLeafListArray, output->m_MotionSetCount, allocator);
    memory::ReleaseBlock(allocator, output);
}

// Builds a state from its transitions and one blend tree per motion set, where a null tree means
// that the set has no motion. The trees are packed without gaps and reached through an index
// array: trees A, null, B give indices 0, -1, 1 and two stored trees.
StateConstant* CreateStateConstant(TransitionConstant* const* transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset, BlendTreeConstant* const* blendTrees,
                                   uint32_t blendTreeCount, uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop,
                                   memory::Allocator& allocator)
{
    auto* state = AllocateRecord<StateConstant>(allocator);
    if (state == nullptr)
        return nullptr;
    state->m_Speed = speed;
    state->m_IKOnFeet = ikOnFeet;
    state->m_Mirror = mirror;
    state->m_CycleOffset = cycleOffset;
    state->m_NameID = nameID;
    state->m_PathID = pathID;
    state->m_TagID = tagID;
    state->m_Loop = loop;
    if (blendTreeCount > 0)
    {
        // Both arrays have one entry per motion set, unlike the packed tree array, so evaluation
        // can use the set number directly.
        state->m_BlendTreeConstantIndexArray.Set(memory::ZeroedArray<int32_t>(allocator, blendTreeCount));
        state->m_LeafInfoArray.Set(memory::ZeroedArray<LeafInfoConstant>(allocator, blendTreeCount, 8));
        if (state->m_BlendTreeConstantIndexArray.IsNull() || state->m_LeafInfoArray.IsNull())
            return nullptr;
        state->m_MotionSetCount = blendTreeCount;
    }
    if (transitionCount > 0)
    {
        if (!AllocateArray(allocator, state->m_TransitionConstantArray, transitionCount))
            return nullptr;
        for (uint32_t i = 0; i < transitionCount; ++i)
            state->m_TransitionConstantArray[i].Set(transitions[i]);
    }
    uint32_t trees = 0;
    for (uint32_t i = 0; i < blendTreeCount; ++i)
    {
        LeafInfoConstant& leaf = state->m_LeafInfoArray.Get()[i];
        if (blendTrees[i] == nullptr)
        {
            state->m_BlendTreeConstantIndexArray.Get()[i] = -1;
            continue;
        }
        state->m_BlendTreeConstantIndexArray.Get()[i] = int32_t(trees++);
        const uint32_t leaves = GetBlendTreeLeafCount(*blendTrees[i]);
        // The order of these ids matters: EvaluateStateMotionSets matches the evaluated leaves
        // against them in one forward pass.
        if (leaves > 0 && AllocateArray(allocator, leaf.m_IDArray, leaves))
            GetBlendTreeLeafIDs(*blendTrees[i], leaf.m_IDArray.data.Get());
    }
    if (trees > 0 && !AllocateArray(allocator, state->m_BlendTreeConstantArray, trees))
        return nullptr;
    // Skips the same nulls in the same order as the loop above, so k agrees with the indices
    // already stored.
    for (uint32_t i = 0, k = 0; i < blendTreeCount; ++i)
        if (blendTrees[i] != nullptr)
            state->m_BlendTreeConstantArray[k++].Set(blendTrees[i]);
    return state;
}

// Assembles the machine from finished states and any-state transitions. defaultState is stored
// unchecked; if it is out of range, evaluation finds no current state and produces empty lists.
StateMachineConstant* CreateStateMachineConstant(StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, TransitionConstant* const* anyTransitions,
                                                 uint32_t anyTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator)
{
    auto* sm = AllocateRecord<StateMachineConstant>(allocator);
    if (sm == nullptr)
        return nullptr;
    if (stateCount > 0 && !AllocateArray(allocator, sm->m_StateConstantArray, stateCount))
        return nullptr;
    for (uint32_t i = 0; i < stateCount; ++i)
        sm->m_StateConstantArray[i].Set(states[i]);
    if (anyTransitionCount > 0 && !AllocateArray(allocator, sm->m_AnyStateTransitionConstantArray, anyTransitionCount))
        return nullptr;
    for (uint32_t i = 0; i < anyTransitionCount; ++i)
        sm->m_AnyStateTransitionConstantArray[i].Set(anyTransitions[i]);
    sm->m_DefaultState = defaultState;
    sm->m_MotionSetCount = motionSetCount;
    return sm;
}

// The hash may be a path or a name. States are tried in order, so an earlier state matching by
// name beats a later one matching by path.
int32_t FindStateIndex(const StateMachineConstant& sm, uint32_t hash)
{
    for (uint32_t i = 0; i < sm.m_StateConstantArray.count; ++i)
    {
        const StateConstant& state = *sm.m_StateConstantArray[i].Get();
        if (state.m_PathID == hash || state.m_NameID == hash)
            return int32_t(i);
    }
    return -1;
}

// Resolves an id by its range: below kAnyStateTransitionBase it indexes the given state's own
// transitions, from there up to kGotoTransitionID the any-state ones. A requested jump has no
// constant and gives null.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& sm, const StateConstant& state, int32_t id)
{
    if (id < 0 || id >= kGotoTransitionID)
        return nullptr;
    // Ids come from this evaluation, but the memory outlives a controller change: an index beyond the arrays
    // designates nothing.
    if (id >= kAnyStateTransitionBase)
    {
        const uint32_t i = uint32_t(id - kAnyStateTransitionBase);
        return i < sm.m_AnyStateTransitionConstantArray.count ? sm.m_AnyStateTransitionConstantArray[i].Get() : nullptr;
    }
    return uint32_t(id) < state.m_TransitionConstantArray.count ? state.m_TransitionConstantArray[uint32_t(id)].Get()
                                                                : nullptr;
}

// All conditions must hold, and testing stops at the first that fails. A transition with no
// conditions does not pass.
void EvaluateTransitionConditions(const TransitionConstant& transition, const ConditionInput& input,
                                  ConditionResult& result, const ValueArrayConstant* values)
{
    // Cleared for each transition, so one without an exit time does not inherit the overshoot of
    // the one tested before it.
    result.m_ExitTimeOvershoot = 0;
    result.m_Passed = transition.m_ConditionConstantArray.count > 0;
    for (uint32_t i = 0; i < transition.m_ConditionConstantArray.count; ++i)
    {
        // Set to false before the test so that the early return reports failure.
        result.m_Passed = false;
        const ConditionConstant* condition = transition.m_ConditionConstantArray[i].Get();
        if (condition == nullptr || !TestCondition(*condition, input, result, values))
            return;
        result.m_Passed = true;
    }
}

// Runs one step in a fixed order: evaluate the current state, look for a new transition, evaluate
// the destination, then finish the transition if its time is up. The output lists are refilled on
// each call, while progress lives in memory.
void EvaluateStateMachine(const StateMachineConstant& sm, const StateMachineInput& input, StateMachineOutput& output,
                          StateMachineMemory& memory, StateMachineWorkspace& workspace, const AnimationSet* clips)
{
    const uint32_t sets = std::min(output.m_MotionSetCount, memory.m_MotionSetCount);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0;
    // Both sides are emptied up front, so the early returns below leave no clips from the previous
    // step.
    for (uint32_t i = 0; i < output.m_MotionSetCount; ++i)
        output.m_Left.m_MotionSetLeafListArray[i].m_Count = output.m_Right.m_MotionSetLeafListArray[i].m_Count = 0;
    const StateConstant* current = State(sm, memory.m_CurrentStateIndex);
    StateWorkspace* stateWorkspace = workspace.m_StateWorkspace;
    if (sm.m_StateConstantArray.count == 0 || current == nullptr || stateWorkspace == nullptr)
    {
        for (uint32_t i = 0; i < sets; ++i)
            autoWeights[i] = 0;
        return;
    }
    const ValueArrayConstant* constant = workspace.m_ValueArrayConstant;
    float currentDuration = 0;
    // This must come before the transition tests, which need the state's time interval and its
    // duration.
    EvaluateState(constant, *current, input, memory, currentDuration, output.m_Left, *stateWorkspace, true, clips,
                  output.m_LeafCapacity);

    const ConditionInput conditions{input.m_Values, output.m_Left.m_Time, output.m_Left.m_PreviousTime};
    ConditionResult result{false, 0};
    // Captured before memory changes: it limits which transitions may interrupt and marks a new
    // one as an interruption.
    const bool wasInTransition = memory.m_InTransition;
    const int32_t activeID = int32_t(memory.m_TransitionId);
    const TransitionConstant* active = wasInTransition ? GetTransitionConstant(sm, *current, activeID) : nullptr;
    // Starting weights for the case without a transition; the blend below overwrites those of sets
    // present on one side only.
    for (uint32_t i = 0; i < sets; ++i)
        autoWeights[i] = HasLeaves(output.m_Left, i) ? 1.0f : 0.0f;

    GotoStateRequest* request = input.m_GotoStateRequest;
    bool taken = false;
    // A request with state id 0 was already consumed by EvaluateState above, so one still active
    // here names a target. If no state matches, the request stays pending and the ordinary
    // transitions are tried.
    const int32_t gotoState =
        memory.m_ActiveGotoState && request != nullptr ? FindStateIndex(sm, request->m_StateID) : -1;
    if (gotoState >= 0)
    {
        // Once this is cleared, EvaluateState starts the destination from m_NextStatePreviousTime,
        // set below, instead of reading the request again.
        memory.m_ActiveGotoState = false;
        memory.m_InTransition = true;
        memory.m_NextStateIndex = uint32_t(gotoState);
        memory.m_TransitionId = uint32_t(kGotoTransitionID);
        memory.m_TransitionDuration = request->m_TransitionDuration;
        memory.m_TransitionOffset = request->m_NormalizedTime;
        memory.m_TransitionTime = request->m_TransitionTime;
        memory.m_NextStatePreviousTime = request->m_NormalizedTime + request->m_TransitionTime;
        memory.m_InInterruptedTransition = wasInTransition;
    }
    else if (activeID != kGotoTransitionID || !wasInTransition)
    {
        // A requested jump in progress does not get here, so conditions cannot interrupt it; only
        // another request can. The limits say how many transitions of each kind may be tried.
        uint32_t anyLimit = sm.m_AnyStateTransitionConstantArray.count;
        uint32_t stateLimit = current->m_TransitionConstantArray.count;
        if (wasInTransition)
        {
            // If the active transition cannot be resolved, it is treated as atomic, and nothing
            // may interrupt it.
            const bool atomic = active == nullptr || active->m_Atomic;
            const bool fromAny = activeID >= kAnyStateTransitionBase;
            // Only transitions of higher priority may interrupt. If any-state transition 2 is
            // active, any-state 0 and 1 remain; if the state's own transition 3 is active, all
            // any-state ones and its own 0 to 2 remain.
            anyLimit =
                atomic ? 0 : (fromAny ? std::min(anyLimit, uint32_t(activeID - kAnyStateTransitionBase)) : anyLimit);
            stateLimit = atomic || fromAny ? 0 : std::min(stateLimit, uint32_t(activeID));
        }
        for (int pass = 0; pass < 2 && !taken; ++pass)
        {
            // Any-state transitions go first, and within each kind the lower index wins.
            const bool anyPass = pass == 0;
            const uint32_t limit = anyPass ? anyLimit : stateLimit;
            for (uint32_t j = 0; j < limit && !taken; ++j)
            {
                const TransitionConstant* t = anyPass ? sm.m_AnyStateTransitionConstantArray[j].Get()
                                                      : current->m_TransitionConstantArray[j].Get();
                if (t == nullptr)
                    continue;
                EvaluateTransitionConditions(*t, conditions, result, constant);
                if (!result.m_Passed ||
                    (t->m_DestinationState == memory.m_CurrentStateIndex && !t->m_CanTransitionToSelf))
                    continue;
                // A missing destination does not end the search; later transitions can still be
                // taken.
                if (State(sm, t->m_DestinationState) == nullptr)
                    continue;
                taken = true;
                memory.m_InTransition = true;
                memory.m_NextStateIndex = t->m_DestinationState;
                // The id encodes kind and index, which GetTransitionConstant decodes. A state's
                // own indices must stay below kAnyStateTransitionBase to remain distinct.
                memory.m_TransitionId = uint32_t(int32_t(j) + (anyPass ? kAnyStateTransitionBase : 0));
                memory.m_TransitionDuration = t->m_TransitionDuration;
                memory.m_TransitionOffset = t->m_TransitionOffset;
                memory.m_TransitionTime = 0;
                memory.m_InInterruptedTransition = wasInTransition;
                // Reuses the request as a message to the destination's EvaluateState below: id 0
                // plus a start time.
                memory.m_ActiveGotoState = true;
                if (request != nullptr)
                {
                    request->m_StateID = 0;
                    request->m_NormalizedTime = t->m_TransitionOffset;
                    // Carries the time past the exit point into the destination. An overshoot of
                    // 0.1 in a state of duration 2 becomes 0.2, which EvaluateState divides by the
                    // destination's duration.
                    request->m_TimeOffset = memory.m_CurrentStateDuration * result.m_ExitTimeOvershoot;
                }
            }
        }
    }
    if (!memory.m_InTransition)
        return;
    const StateConstant* next = State(sm, memory.m_NextStateIndex);
    if (next == nullptr)
    {
        // The stored destination no longer resolves, so the transition is dropped and the current
        // state plays on alone.
        memory.m_InTransition = false;
        return;
    }
    // Progress is measured in fractions of the current state. With duration 2, delta 0.1 and
    // transition duration 0.25, a step adds 0.05 / 0.25 = 0.2. A transition taken in this step
    // counts only its overshoot, as the rest of the step came before the exit point.
    const float base = taken ? 0.0f : input.m_DeltaTime / (currentDuration != 0 ? currentDuration : 1.0f);
    // A zero transition duration completes within this step and avoids the division.
    const float increment =
        memory.m_TransitionDuration == 0 ? 1.0f : (base + result.m_ExitTimeOvershoot) / memory.m_TransitionDuration;
    memory.m_TransitionTime += increment;
    // The stored time may pass 1, so only the output factor is clamped.
    output.m_BlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
    float nextDuration = 0;
    // Overwrites the scratch used for the current state, whose leaves are already copied to the
    // left side.
    EvaluateState(constant, *next, input, memory, nextDuration, output.m_Right, *stateWorkspace, false, clips,
                  output.m_LeafCapacity);
    for (uint32_t i = 0; i < sets; ++i)
    {
        // A set present on one side fades with the blend: at factor 0.3, left only gives 0.7 and
        // right only 0.3. Sets on both sides keep 1, and sets on neither keep 0.
        const bool left = HasLeaves(output.m_Left, i), right = HasLeaves(output.m_Right, i);
        if (left && !right)
            autoWeights[i] = 1 - output.m_BlendFactor;
        else if (!left && right)
            autoWeights[i] = output.m_BlendFactor;
    }
    if (memory.m_TransitionTime < 1)
        return;
    // Triggers are marked for reset only when the transition completes. The lookup needs the state
    // being left and the transition id, so it must precede the cleanup below.
    if (const TransitionConstant* done = GetTransitionConstant(sm, *current, int32_t(memory.m_TransitionId)))
        for (uint32_t c = 0; c < done->m_ConditionConstantArray.count; ++c)
        {
            const ConditionConstant* condition = done->m_ConditionConstantArray[c].Get();
            if (condition == nullptr || condition->m_ConditionMode != 1)
                continue;
            const int32_t index = IndexOfValueId(constant, condition->m_EventID);
            if (index < 0 || constant->m_ValueArray[uint32_t(index)].m_Type != kTriggerType)
                continue;
            const uint32_t slot = constant->m_ValueArray[uint32_t(index)].m_Index;
            TriggerResetFlags* flags = workspace.m_TriggerResetFlags;
            // The trigger value itself is not changed here, only flagged, at the same slot that
            // TestCondition reads in the bool values.
            if (flags != nullptr && flags->m_Flags != nullptr && slot < flags->m_Count)
                flags->m_Flags[slot] = 1;
        }
    memory.m_InTransition = false;
    memory.m_TransitionTime = 0;
    memory.m_TransitionId = 0;
    memory.m_TransitionDuration = 0;
    memory.m_TransitionOffset = 0;
    // The destination becomes the current state and takes its time and duration along, so the next
    // call continues where this step ended.
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_InInterruptedTransition = false;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    // This step's destination is still on the right side, so the factor must be 1 to show it
    // fully. The next call evaluates it on the left and resets the factor to 0.
    output.m_BlendFactor = 1;
}
} // namespace kinemo
