/*
 * Defines the layout of a controller constant once, as a set of visitor templates, and uses that
 * walk for four jobs: writing to a stream, reading from one, packing into a blob and building a
 * type tree. VisitController is the root and descends through layers, state machines, states,
 * transitions and blend trees. The visitor passed in decides what each call does, so the order of
 * calls is the data layout, and moving, adding or dropping one changes all four jobs together.
 * Reading has a second stage: once the walk has succeeded, the Sound functions check the indices
 * that link states, trees and machines.
 */
#include "Runtime/Animation/ControllerConstant.h"

#include "Runtime/Animation/KinemoBlobTransfer.h"
#include "Runtime/Animation/KinemoConstantTransfer.h"

namespace kinemo
{
namespace
{
using namespace transfer;

// The two bools sit together at the end and one Align closes them, so a field added after them
// must go below the Align, and a further bool above it.
template <class V>
void VisitTransition(V& v, TransitionConstant& t)
{
    v.Array(t.m_ConditionConstantArray, "m_ConditionConstantArray", 16, [&](OffsetPtr<ConditionConstant>& p) {
        v.Ptr(p, "data", "ConditionConstant", [&](ConditionConstant& c) {
            v.Value(c.m_ConditionMode, "m_ConditionMode");
            v.Value(c.m_EventID, "m_EventID");
            v.Value(c.m_EventThreshold, "m_EventThreshold");
            v.Value(c.m_ExitTime, "m_ExitTime");
        });
    });
    v.Value(t.m_DestinationState, "m_DestinationState");
    v.Value(t.m_ID, "m_ID");
    v.Value(t.m_UserID, "m_UserID");
    v.Value(t.m_TransitionDuration, "m_TransitionDuration");
    v.Value(t.m_TransitionOffset, "m_TransitionOffset");
    v.Bool(t.m_Atomic, "m_Atomic");
    v.Bool(t.m_CanTransitionToSelf, "m_CanTransitionToSelf");
    v.Align();
}

// Serves both the transitions a state owns and a machine's any-state transitions, so a change to
// the element layout reaches both.
template <class V>
void VisitTransitions(V& v, BlobArray<OffsetPtr<TransitionConstant>>& array, const char* name)
{
    v.Array(array, name, 28, [&](OffsetPtr<TransitionConstant>& p) {
        v.Ptr(p, "data", "TransitionConstant", [&](TransitionConstant& t) { VisitTransition(v, t); });
    });
}

template <class V>
void VisitVector2Array(V& v, BlobArray<Vector2f>& array, const char* name)
{
    // Record is used here because the vectors lie in the array itself; transitions, nodes and
    // states are instead reached through an OffsetPtr per element and need Ptr.
    v.Array(array, name, 8, [&](Vector2f& p) {
        v.Record("data", "Vector2f", [&] {
            v.Value(p.x, "x");
            v.Value(p.y, "y");
        });
    });
}

// Child links are plain indices into the node array of the same tree, not pointers, so the walk
// here stays flat and does not recurse. BlendTreeSound checks those indices after a read.
template <class V>
void VisitNode(V& v, BlendTreeNodeConstant& n)
{
    v.Version(2);
    v.Value(n.m_BlendType, "m_BlendType");
    v.Value(n.m_BlendEventID, "m_BlendEventID");
    v.Value(n.m_BlendEventYID, "m_BlendEventYID");
    ScalarArray(v, n.m_ChildIndices, "m_ChildIndices");
    // The stored type name of the 1D data is the 2D one's.
    v.Ptr(n.m_Blend1dData, "m_Blend1dData", "Blend2dDataConstant",
          [&](Blend1dDataConstant& d) { ScalarArray(v, d.m_ChildThresholdArray, "m_ChildThresholdArray"); });
    v.Ptr(n.m_Blend2dData, "m_Blend2dData", "Blend2dDataConstant", [&](Blend2dDataConstant& d) {
        VisitVector2Array(v, d.m_ChildPositionArray, "m_ChildPositionArray");
        ScalarArray(v, d.m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        VisitVector2Array(v, d.m_ChildPairVectorArray, "m_ChildPairVectorArray");
        ScalarArray(v, d.m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        v.Array(d.m_ChildNeighborListArray, "m_ChildNeighborListArray", 4, [&](MotionNeighborList& list) {
            v.Record("data", "MotionNeighborList",
                     [&] { ScalarArray(v, list.m_NeighborArray, "m_NeighborArray"); });
        });
    });
    v.Value(n.m_ClipID, "m_ClipID");
    v.Value(n.m_ClipIndex, "m_ClipIndex");
    v.Value(n.m_Duration, "m_Duration");
    v.Value(n.m_CycleOffset, "m_CycleOffset");
    v.Bool(n.m_Mirror, "m_Mirror");
    v.Align();
}

template <class V>
void VisitState(V& v, StateConstant& s)
{
    VisitTransitions(v, s.m_TransitionConstantArray, "m_TransitionConstantArray");
    const bool reading = V::kReading;
    v.Array(s.m_MotionSetCount, s.m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray", 4,
            [&](int32_t& index) { v.Value(index, "data"); });
    // Taken between the two arrays because reading the leaf infos sets m_MotionSetCount again.
    // With 2 tree indices and 3 leaf infos in the stream, this holds 2 while the member ends at 3,
    // and the read fails.
    const uint32_t indexCount = s.m_MotionSetCount;
    v.Array(s.m_MotionSetCount, s.m_LeafInfoArray, "m_LeafInfoArray", 8, [&](LeafInfoConstant& leaf) {
        v.Record("data", "LeafInfoConstant", [&] {
            ScalarArray(v, leaf.m_IDArray, "m_IDArray");
            v.Value(leaf.m_IndexOffset, "m_IndexOffset");
        });
    });
    // The two arrays share one count in memory, so the stream must give both the same.
    if (reading && s.m_MotionSetCount != indexCount)
        v.Fail();
    // The trees have a count of their own: motion sets refer to them by index, so there may be
    // fewer trees than motion sets.
    v.Array(s.m_BlendTreeConstantArray, "m_BlendTreeConstantArray", 4, [&](OffsetPtr<BlendTreeConstant>& p) {
        v.Ptr(p, "data", "BlendTreeConstant", [&](BlendTreeConstant& tree) {
            v.Array(tree.m_NodeArray, "m_NodeArray", 56, [&](OffsetPtr<BlendTreeNodeConstant>& node) {
                v.Ptr(node, "data", "BlendTreeNodeConstant", [&](BlendTreeNodeConstant& n) { VisitNode(v, n); });
            });
        });
    });
    v.Value(s.m_NameID, "m_NameID");
    v.Value(s.m_PathID, "m_PathID");
    v.Value(s.m_TagID, "m_TagID");
    v.Value(s.m_Speed, "m_Speed");
    v.Value(s.m_CycleOffset, "m_CycleOffset");
    v.Bool(s.m_IKOnFeet, "m_IKOnFeet");
    v.Bool(s.m_Loop, "m_Loop");
    v.Bool(s.m_Mirror, "m_Mirror");
    v.Align();
}

template <class V>
void VisitLayer(V& v, LayerConstant& l)
{
    v.Value(l.m_StateMachineIndex, "m_StateMachineIndex");
    v.Value(l.m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
    v.Record("m_BodyMask", "HumanPoseMask", [&] {
        v.Value(l.m_BodyMask.word0, "word0");
        v.Value(l.m_BodyMask.word1, "word1");
    });
    v.Ptr(l.m_SkeletonMask, "m_SkeletonMask", "SkeletonMask", [&](SkeletonMask& mask) {
        v.Array(mask.m_Data, "m_Data", 8, [&](SkeletonMaskElement& e) {
            v.Record("data", "SkeletonMaskElement", [&] {
                v.Value(e.m_PathHash, "m_PathHash");
                v.Value(e.m_Weight, "m_Weight");
            });
        });
    });
    v.Value(l.m_Binding, "m_Binding");
    // The cast is part of the name string handed to the visitor, like every other field name;
    // tidying it would change the name the type tree is given.
    v.Value(l.m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
    v.Value(l.m_DefaultWeight, "m_DefaultWeight");
    v.Bool(l.m_IKPass, "m_IKPass");
    v.Bool(l.m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
    v.Align();
}

// For arrays kept as a separate count and OffsetPtr instead of a BlobArray; both are passed by
// reference so that a read can set them.
template <class V>
void VisitFloat4Array(V& v, uint32_t& count, OffsetPtr<float4>& data, const char* name)
{
    v.Array(count, data, name, 16, [&](float4& value) { Float4(v, value, "data"); });
}

template <class V>
void VisitValues(V& v, ValueArray& values)
{
    v.Array(values.m_BoolCount, values.m_BoolValues, "m_BoolValues", 1,
            [&](uint8_t& byte) { v.BoolByte(byte, "data"); });
    // The bools take one byte each, so their number can leave the stream off a boundary before the
    // four-byte ints.
    v.Align();
    v.Array(values.m_IntCount, values.m_IntValues, "m_IntValues", 4, [&](int32_t& x) { v.Value(x, "data"); });
    v.Array(values.m_FloatCount, values.m_FloatValues, "m_FloatValues", 4, [&](float& x) { v.Value(x, "data"); });
    VisitFloat4Array(v, values.m_PositionCount, values.m_PositionValues, "m_PositionValues");
    VisitFloat4Array(v, values.m_QuaternionCount, values.m_QuaternionValues, "m_QuaternionValues");
    VisitFloat4Array(v, values.m_ScaleCount, values.m_ScaleValues, "m_ScaleValues");
}

template <class V>
void VisitController(V& v, ControllerConstant& c)
{
    v.Array(c.m_LayerArray, "m_LayerArray", 36, [&](OffsetPtr<LayerConstant>& p) {
        v.Ptr(p, "data", "LayerConstant", [&](LayerConstant& l) { VisitLayer(v, l); });
    });
    v.Array(c.m_StateMachineArray, "m_StateMachineArray", 16, [&](OffsetPtr<StateMachineConstant>& p) {
        v.Ptr(p, "data", "StateMachineConstant", [&](StateMachineConstant& sm) {
            v.Array(sm.m_StateConstantArray, "m_StateConstantArray", 44, [&](OffsetPtr<StateConstant>& s) {
                v.Ptr(s, "data", "StateConstant", [&](StateConstant& state) { VisitState(v, state); });
            });
            VisitTransitions(v, sm.m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
            v.Value(sm.m_DefaultState, "m_DefaultState");
            v.Value(sm.m_MotionSetCount, "m_MotionSetCount");
        });
    });
    v.Ptr(c.m_Values, "m_Values", "ValueArrayConstant", [&](ValueArrayConstant& values) {
        v.Array(values.m_ValueArray, "m_ValueArray", 16, [&](ValueConstant& value) {
            v.Record("data", "ValueConstant", [&] {
                v.Value(value.m_ID, "m_ID");
                v.Value(value.m_TypeID, "m_TypeID");
                v.Value(value.m_Type, "m_Type");
                v.Value(value.m_Index, "m_Index");
            });
        });
    });
    v.Ptr(c.m_DefaultValues, "m_DefaultValues", "ValueArray", [&](ValueArray& values) { VisitValues(v, values); });
}

// Destinations index the states of the machine that holds the transition: with 3 states, 0 to 2
// pass. With no states a single transition is enough to fail, while an empty list passes.
bool TransitionsSound(const BlobArray<OffsetPtr<TransitionConstant>>& transitions, uint32_t stateCount)
{
    for (uint32_t i = 0; i < transitions.count; ++i)
        if (transitions[i]->m_DestinationState >= stateCount)
            return false;
    return true;
}

// Children come after their parent, so every walk of a tree ends.
bool BlendTreeSound(const BlendTreeConstant& tree)
{
    // In a tree of 5 nodes, node 2 may list 3 and 4, but 2 or 1 is refused, and node 0 can be
    // nobody's child. Nodes without children pass, and so does a child shared by two parents.
    for (uint32_t i = 0; i < tree.m_NodeArray.count; ++i)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i].Get();
        for (uint32_t k = 0; k < node.m_ChildIndices.count; ++k)
            if (node.m_ChildIndices[k] <= i || node.m_ChildIndices[k] >= tree.m_NodeArray.count)
                return false;
    }
    return true;
}

bool StateSound(const StateConstant& state, uint32_t stateCount)
{
    if (!TransitionsSound(state.m_TransitionConstantArray, stateCount))
        return false;
    // This bound is also the leaf info count, so it fits the index array only because VisitState
    // fails a read in which the two differ.
    for (uint32_t i = 0; i < state.m_MotionSetCount; ++i)
    {
        const int32_t index = state.m_BlendTreeConstantIndexArray.Get()[i];
        // -1 is accepted as no tree. The sign is tested before the cast to unsigned: with 2 trees,
        // -1, 0 and 1 pass, while -2 and 2 fail.
        if (index != -1 && (index < 0 || uint32_t(index) >= state.m_BlendTreeConstantArray.count))
            return false;
    }
    // Covers every tree of the state, including those no motion set refers to.
    for (uint32_t i = 0; i < state.m_BlendTreeConstantArray.count; ++i)
        if (!BlendTreeSound(*state.m_BlendTreeConstantArray[i].Get()))
            return false;
    return true;
}

// Checks links from the top down: layer to machine, then default state, any-state transitions and
// states of each machine. It stops at the first bad index.
bool ConstantSound(const ControllerConstant& c)
{
    const uint32_t machines = c.m_StateMachineArray.count;
    for (uint32_t i = 0; i < c.m_LayerArray.count; ++i)
    {
        const uint32_t index = c.m_LayerArray[i]->m_StateMachineIndex;
        // 0xFFFFFFFF passes whatever the number of machines, so code that follows a layer to its
        // machine must test for it before indexing.
        if (index != 0xFFFFFFFFu && index >= machines)
            return false;
    }
    for (uint32_t m = 0; m < machines; ++m)
    {
        const StateMachineConstant& sm = *c.m_StateMachineArray[m].Get();
        const uint32_t states = sm.m_StateConstantArray.count;
        // A machine without states must store 0 here although 0 then names no state, so check the
        // state count before using the default. With 3 states, 0 to 2 pass.
        if (states > 0 ? sm.m_DefaultState >= states : sm.m_DefaultState != 0)
            return false;
        if (!TransitionsSound(sm.m_AnyStateTransitionConstantArray, states))
            return false;
        for (uint32_t s = 0; s < states; ++s)
            if (!StateSound(*sm.m_StateConstantArray[s].Get(), states))
                return false;
    }
    return true;
}
} // namespace

// The constant is not const because the visitors take fields by mutable reference, which the
// reader needs in order to fill them.
void WriteControllerConstant(BinaryWriteTransfer& transfer, ControllerConstant& constant,
                             memory::Allocator& allocator)
{
    Writer writer(transfer, allocator);
    VisitController(writer, constant);
}

// On false the constant may already be partly filled or hold indices out of range, so callers must
// not use its contents.
bool ReadControllerConstant(BinaryReadTransfer& transfer, ControllerConstant& constant,
                            memory::Allocator& allocator)
{
    Reader reader(transfer, allocator);
    VisitController(reader, constant);
    // The order matters: ConstantSound follows pointers and counts without testing them, so it
    // runs only after the reader reports a good read.
    return reader.Sound() && ConstantSound(constant);
}

// PackBlob supplies the packer and receives the walk as a callback; its result is returned
// unchanged.
bool PackControllerConstant(ControllerConstant& constant, std::vector<uint8_t>& blob)
{
    return PackBlob(constant, blob, [](Packer& packer, ControllerConstant& c) { VisitController(packer, c); });
}

void BuildControllerConstantTypeTree(TypeTreeBuilder& builder)
{
    TreeBuilder tree(builder);
    // A local instance is enough, as it only gives the visitor fields to refer to; the description
    // comes from the names, types and order of the calls, not from a loaded controller.
    ControllerConstant described;
    VisitController(tree, described);
}

} // namespace kinemo
