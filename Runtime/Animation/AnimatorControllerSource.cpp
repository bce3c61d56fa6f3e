/*
 * Compiles a controller described by names into the constant used at run time, where names become
 * hashes and references become indices. ReadText reads the clips, parameters and layers, checks
 * the clip names and calls Compile, which drives one Compiler: parameters and their defaults
 * first, then a state machine and a layer record for each layer. The Compiler keeps the first
 * error and its steps test Ok before they rely on earlier results. Any error makes Compile return
 * null, and ReadText then releases the partly built memory and adopts no constant.
 */
#include "Runtime/Animation/AnimatorControllerSource.h"

#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace k = kinemo;

// The strings in these Transfer templates are the keys of the text form, so renaming one stops
// existing sources from filling that field.
template <class TransferFunction>
void ControllerSource::Parameter::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
}

template <class TransferFunction>
void ControllerSource::Condition::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(mode, "mode");
    transfer.Transfer(parameter, "parameter");
    transfer.Transfer(threshold, "threshold");
    transfer.Transfer(exitTime, "exitTime");
}

// The destination is kept as a state name here and becomes an index in Compiler::Transitions, once
// all states of the layer are known.
template <class TransferFunction>
void ControllerSource::Transition::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(to, "to");
    transfer.Transfer(duration, "duration");
    transfer.Transfer(offset, "offset");
    transfer.Transfer(atomic, "atomic");
    transfer.Transfer(canTransitionToSelf, "canTransitionToSelf");
    transfer.Transfer(conditions, "conditions");
}

// The clip is an index into the controller's clip list. Blend type 0 uses the threshold, the other
// types use the position.
template <class TransferFunction>
void ControllerSource::Child::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(clip, "clip");
    transfer.Transfer(threshold, "threshold");
    transfer.Transfer(position, "position");
}

// A state plays either one clip, through motion, or a blend of its children. When there are
// children, motion is ignored.
template <class TransferFunction>
void ControllerSource::State::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(tag, "tag");
    transfer.Transfer(speed, "speed");
    transfer.Transfer(cycleOffset, "cycleOffset");
    transfer.Transfer(loop, "loop");
    transfer.Transfer(mirror, "mirror");
    transfer.Transfer(ikOnFeet, "ikOnFeet");
    transfer.Transfer(motion, "motion");
    transfer.Transfer(blendType, "blendType");
    transfer.Transfer(blendParameter, "blendParameter");
    transfer.Transfer(blendParameterY, "blendParameterY");
    transfer.Transfer(children, "children");
    transfer.Transfer(transitions, "transitions");
}

template <class TransferFunction>
void ControllerSource::MaskElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(path, "path");
    transfer.Transfer(weight, "weight");
}

template <class TransferFunction>
void ControllerSource::Layer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(weight, "weight");
    transfer.Transfer(blending, "blending");
    transfer.Transfer(ikPass, "ikPass");
    transfer.Transfer(defaultState, "defaultState");
    transfer.Transfer(mask, "mask");
    transfer.Transfer(states, "states");
    transfer.Transfer(anyState, "anyState");
}

namespace
{
// Holds references to the allocator, the clip names and the name table, so all three must outlive
// it. Use one instance per controller, because its transition and leaf counters run on across
// layers.
class Compiler
{
public:
    Compiler(k::memory::Allocator& allocator, const std::vector<std::string>& clipNames,
             std::map<uint32_t, std::string>& names)
        : m_Allocator(allocator), m_ClipNames(clipNames), m_ClipCount(uint32_t(clipNames.size())), m_Names(names)
    {
    }

    // Hashes a name and records it, so that the id can be turned back into text later. A hash of 0
    // is returned but not recorded, and if two names share a hash the first one stays in the
    // table.
    uint32_t Id(const std::string& name)
    {
        const uint32_t id = k::StringToHash(name.c_str());
        if (id != 0)
            m_Names.emplace(id, name);
        return id;
    }
    template <class T>
    T* Record()
    {
        // A null result has already been reported through Fail, so callers only need to test it
        // and return.
        T* record = k::AllocateRecord<T>(m_Allocator);
        if (record == nullptr)
            Fail("out of memory");
        return record;
    }
    template <class T>
    void Array(k::BlobArray<T>& array, size_t count)
    {
        if (!k::AllocateArray(m_Allocator, array, uint32_t(count)))
            Fail("out of memory");
        // Elements are constructed here, so plain numbers start at 0. The loop follows the array's
        // own count, not the requested one, and so do the loops of the callers.
        for (uint32_t i = 0; i < array.count; ++i)
            new (&array[i]) T();
    }
    // Keeps only the first message, since later ones are often consequences of it. It does not
    // stop the compilation; callers must test Ok before using anything that may be invalid.
    void Fail(const std::string& error)
    {
        if (m_Error.empty())
            m_Error = error;
    }
    bool Ok() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }

    k::ValueArrayConstant* Values(const std::vector<ControllerSource::Parameter>& parameters)
    {
        auto* values = Record<k::ValueArrayConstant>();
        if (values == nullptr)
            return nullptr;
        if (!k::InitValueArrayConstant(*values, k::kNoValueType, uint32_t(parameters.size()), m_Allocator))
            Fail("out of memory");
        // Entry i always describes parameter i, and Defaults relies on this pairing.
        for (uint32_t i = 0; i < values->m_ValueArray.count; ++i)
        {
            const auto& p = parameters[i];
            if (p.type != k::kFloatType && p.type != k::kIntType && p.type != k::kBoolType && p.type != k::kTriggerType)
                Fail(FormatToString("the parameter '%s' has type %d (1 float, 3 int, 4 bool, 9 trigger)",
                                    p.name.c_str(), p.type));
            values->m_ValueArray[i] = k::ValueConstant{Id(p.name), 0, uint32_t(p.type), 0};
        }
        // Runs after every entry has its type, because Defaults uses m_Index as a slot in the
        // array that belongs to that type.
        k::AssignValueIndices(*values);
        return values;
    }

    // Fills the start values from the single float the source holds for each parameter. An int
    // drops its fraction, so 2.9 becomes 2 and -2.9 becomes -2; a bool or trigger becomes 1 for
    // any value but 0, so 0.25 gives 1.
    k::ValueArray* Defaults(const k::ValueArrayConstant& constant, const std::vector<ControllerSource::Parameter>& parameters)
    {
        k::ValueArray* values = k::CreateValueArray(constant, m_Allocator);
        if (values == nullptr)
        {
            Fail("out of memory");
            return nullptr;
        }
        for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
        {
            const k::ValueConstant& value = constant.m_ValueArray[i];
            const float v = parameters[i].value;
            if (value.m_Type == k::kFloatType)
                values->m_FloatValues.Get()[value.m_Index] = v;
            else if (value.m_Type == k::kIntType)
                values->m_IntValues.Get()[value.m_Index] = int32_t(v);
            else if (value.m_Type == k::kBoolType || value.m_Type == k::kTriggerType)
                values->m_BoolValues.Get()[value.m_Index] = v != 0 ? 1 : 0;
        }
        return values;
    }

    // Serves both the transitions of a state and those from any state. The map must already hold
    // every state of the layer, so that a transition can lead to a state listed further down.
    void Transitions(k::BlobArray<k::OffsetPtr<k::TransitionConstant>>& out,
                     const std::vector<ControllerSource::Transition>& transitions,
                     const std::map<std::string, uint32_t>& stateIndex, const std::string& layer)
    {
        Array(out, transitions.size());
        for (uint32_t i = 0; i < out.count && Ok(); ++i)
        {
            const auto& t = transitions[i];
            auto* record = Record<k::TransitionConstant>();
            if (record == nullptr)
                return;
            out[i].Set(record);
            const auto found = stateIndex.find(t.to);
            if (found == stateIndex.end())
                Fail("a transition of layer '" + layer + "' goes to the unknown state '" + t.to + "'");
            else
                record->m_DestinationState = found->second;
            // Ids start at 1 and are not reset between layers: if the first layer has two
            // transitions they get 1 and 2, and the next layer starts at 3.
            record->m_ID = m_NextTransitionID++;
            record->m_TransitionDuration = t.duration;
            record->m_TransitionOffset = t.offset;
            record->m_Atomic = t.atomic;
            record->m_CanTransitionToSelf = t.canTransitionToSelf;
            Array(record->m_ConditionConstantArray, t.conditions.size());
            for (uint32_t c = 0; c < record->m_ConditionConstantArray.count && Ok(); ++c)
            {
                const auto& source = t.conditions[c];
                // Modes outside 1 to 7 are refused here. The record is still filled in, but the
                // recorded error makes Compile discard it.
                if (source.mode < 1 || source.mode > 7)
                    Fail(FormatToString("a condition of layer '%s' has mode %d (1 to 7)", layer.c_str(), source.mode));
                auto* condition = Record<k::ConditionConstant>();
                if (condition == nullptr)
                    return;
                record->m_ConditionConstantArray[c].Set(condition);
                *condition = k::ConditionConstant{uint32_t(source.mode), Id(source.parameter), source.threshold,
                                                  source.exitTime};
            }
        }
    }

    // Builds a flat node list for one state. A single clip gives one node; a blend of n children
    // gives n + 1, with the root at 0 and child i at node i + 1. The leaf record has no entry for
    // the root, so with 3 children there are 4 nodes and 3 leaf ids.
    k::BlendTreeConstant* Tree(const ControllerSource::State& state, k::LeafInfoConstant& leaf)
    {
        auto* tree = Record<k::BlendTreeConstant>();
        if (tree == nullptr)
            return nullptr;
        const bool blend = !state.children.empty();
        const size_t leaves = blend ? state.children.size() : 1;
        Array(tree->m_NodeArray, blend ? leaves + 1 : 1);
        Array(leaf.m_IDArray, leaves);
        // Leaves are numbered across the whole controller. A single-clip state followed by a blend
        // of 3 get offsets 0 and 1, and the next state with a motion starts at 4.
        leaf.m_IndexOffset = m_NextLeaf;
        m_NextLeaf += uint32_t(leaves);
        for (uint32_t i = 0; i < tree->m_NodeArray.count && Ok(); ++i)
        {
            auto* node = Record<k::BlendTreeNodeConstant>();
            if (node == nullptr)
                return nullptr;
            tree->m_NodeArray[i].Set(node);
            // Every node gets both data records, leaves included; BlendRoot dereferences those of
            // the root without a null test.
            node->m_Blend1dData.Set(Record<k::Blend1dDataConstant>());
            node->m_Blend2dData.Set(Record<k::Blend2dDataConstant>());
            const bool isRoot = blend && i == 0;
            // The root plays no clip itself. It is filled in by BlendRoot after the loop.
            if (isRoot)
                continue;
            const int32_t clip = blend ? state.children[i - 1].clip : state.motion;
            // The sign is tested first, since a negative index would turn into a large unsigned
            // number. With 2 clips only 0 and 1 pass.
            if (clip < 0 || uint32_t(clip) >= m_ClipCount)
                Fail(FormatToString("the state '%s' plays clip %d of %u", state.name.c_str(), clip, m_ClipCount));
            // Leaves before the clip name is looked up, as the index may be out of range; the loop
            // condition then ends the loop.
            if (!Ok())
                continue;
            node->m_ClipID = Id(m_ClipNames[size_t(clip)]);
            node->m_ClipIndex = uint32_t(clip);
            node->m_Duration = 1;
            // Node i belongs to child i - 1, so node 2 of a blend writes leaf slot 1. A single
            // clip always uses slot 0.
            leaf.m_IDArray[blend ? i - 1 : 0] = node->m_ClipID;
        }
        if (blend && Ok())
            BlendRoot(state, *tree->m_NodeArray[0].Get());
        return tree;
    }

    // The root of a blend: its children, and what a 2D blend precomputes of their positions.
    void BlendRoot(const ControllerSource::State& state, k::BlendTreeNodeConstant& root)
    {
        // At least 1, because Tree calls this only for a state with children; n - 1 below
        // therefore cannot wrap.
        const size_t n = state.children.size();
        if (state.blendType < 0 || state.blendType > 3)
            Fail(FormatToString("the state '%s' has blend type %d (0 to 3)", state.name.c_str(), state.blendType));
        root.m_BlendType = uint32_t(state.blendType);
        root.m_BlendEventID = Id(state.blendParameter);
        // A 1D blend has no second parameter, so the name is not hashed and does not enter the
        // name table.
        root.m_BlendEventYID = state.blendType == 0 ? 0xFFFFFFFFu : Id(state.blendParameterY);
        Array(root.m_ChildIndices, n);
        // Node 0 is the root, so three children are nodes 1, 2 and 3.
        for (uint32_t i = 0; i < root.m_ChildIndices.count; ++i)
            root.m_ChildIndices[i] = i + 1;
        // Type 0 needs only the thresholds, kept in the order of the children. The 2D arrays stay
        // unallocated for it.
        if (state.blendType == 0)
        {
            Array(root.m_Blend1dData->m_ChildThresholdArray, n);
            for (uint32_t i = 0; i < root.m_Blend1dData->m_ChildThresholdArray.count; ++i)
                root.m_Blend1dData->m_ChildThresholdArray[i] = state.children[i].threshold;
            return;
        }
        k::Blend2dDataConstant& d = *root.m_Blend2dData.Get();
        Array(d.m_ChildPositionArray, n);
        Array(d.m_ChildMagnitudeArray, n);
        // The pair tables are n by n, stored by row: the entry for the pair i, j is at i * n + j.
        Array(d.m_ChildPairVectorArray, n * n);
        Array(d.m_ChildPairAvgMagInvArray, n * n);
        Array(d.m_ChildNeighborListArray, n);
        // The loops below index all five arrays up to n, so they may run only if every allocation
        // succeeded.
        if (!Ok())
            return;
        for (uint32_t i = 0; i < n; ++i)
        {
            const Vector2f& p = state.children[i].position;
            d.m_ChildPositionArray[i] = k::Vector2f{p.x, p.y};
            d.m_ChildMagnitudeArray[i] = std::sqrt(p.x * p.x + p.y * p.y);
        }
        for (uint32_t i = 0; i < n; ++i)
        {
            for (uint32_t j = 0; j < n; ++j)
            {
                const k::Vector2f& a = d.m_ChildPositionArray[i];
                const k::Vector2f& b = d.m_ChildPositionArray[j];
                // Points from child i to child j. For children at (0, 0) and (3, 4), entry 0 * 2 +
                // 1 holds (3, 4) and entry 1 * 2 + 0 holds (-3, -4).
                d.m_ChildPairVectorArray[i * n + j] = k::Vector2f{b.x - a.x, b.y - a.y};
                const float mean = (d.m_ChildMagnitudeArray[i] + d.m_ChildMagnitudeArray[j]) * 0.5f;
                // In the same example the magnitudes are 0 and 5, so their mean is 2.5 and the
                // stored inverse 0.4. Two children at the origin have a mean of 0 and store 0,
                // which avoids a division by zero.
                d.m_ChildPairAvgMagInvArray[i * n + j] = mean > 0 ? 1.0f / mean : 0.0f;
            }
            // Every other child is a neighbour: a superset the weighting narrows, never misses.
            Array(d.m_ChildNeighborListArray[i].m_NeighborArray, n - 1);
            // The write position k moves only when a child is stored, which closes the gap at i:
            // for n = 3 and i = 1 the list is 0, 2. A lone child has an empty list.
            for (uint32_t j = 0, k = 0; j < n && Ok(); ++j)
                if (j != i)
                    d.m_ChildNeighborListArray[i].m_NeighborArray[k++] = j;
        }
    }

    // Compiles one layer's states and transitions. All state names are indexed before any
    // transition is compiled, because transitions and the default state refer to states by name.
    k::StateMachineConstant* Machine(const ControllerSource::Layer& layer)
    {
        auto* machine = Record<k::StateMachineConstant>();
        if (machine == nullptr)
            return nullptr;
        machine->m_MotionSetCount = 1;
        std::map<std::string, uint32_t> stateIndex;
        // The insertion fails on a repeated name, which would make every reference to that name
        // ambiguous.
        for (uint32_t i = 0; i < layer.states.size(); ++i)
            if (!stateIndex.emplace(layer.states[i].name, i).second)
                Fail("the layer '" + layer.name + "' has two states named '" + layer.states[i].name + "'");
        // Without a named default state, m_DefaultState keeps the value its constructor gave it.
        if (!layer.defaultState.empty())
        {
            const auto found = stateIndex.find(layer.defaultState);
            if (found == stateIndex.end())
                Fail("the default state '" + layer.defaultState + "' of layer '" + layer.name + "' is not one of its states");
            else
                machine->m_DefaultState = found->second;
        }
        Array(machine->m_StateConstantArray, layer.states.size());
        for (uint32_t i = 0; i < machine->m_StateConstantArray.count && Ok(); ++i)
        {
            const auto& s = layer.states[i];
            auto* state = Record<k::StateConstant>();
            if (state == nullptr)
                return nullptr;
            machine->m_StateConstantArray[i].Set(state);
            Transitions(state->m_TransitionConstantArray, s.transitions, stateIndex, layer.name);
            // The two arrays are local, but their elements live in the allocator. The state takes
            // over the element pointers below, and m_MotionSetCount, set to 1, matches their
            // length.
            k::BlobArray<int32_t> indices;
            k::BlobArray<k::LeafInfoConstant> leaves;
            Array(indices, 1);
            Array(leaves, 1);
            if (!Ok())
                return nullptr;
            state->m_MotionSetCount = 1;
            state->m_BlendTreeConstantIndexArray.Set(indices.data.Get());
            state->m_LeafInfoArray.Set(leaves.data.Get());
            // A state may have no motion at all: its tree index is then -1, its tree array stays
            // empty, and it uses up no leaf numbers.
            const bool hasMotion = s.motion >= 0 || !s.children.empty();
            indices[0] = hasMotion ? 0 : -1;
            if (hasMotion)
            {
                Array(state->m_BlendTreeConstantArray, 1);
                if (Ok())
                    state->m_BlendTreeConstantArray[0].Set(Tree(s, leaves[0]));
            }
            state->m_NameID = Id(s.name);
            // The layer name makes the id distinct between layers: a state Run in a layer Base is
            // hashed as "Base.Run". The bare name and this path both enter the name table.
            state->m_PathID = Id(layer.name + "." + s.name);
            state->m_TagID = Id(s.tag);
            state->m_Speed = s.speed;
            state->m_CycleOffset = s.cycleOffset;
            state->m_IKOnFeet = s.ikOnFeet;
            state->m_Loop = s.loop;
            state->m_Mirror = s.mirror;
        }
        // Compiled after the states, so within a layer these transitions get the highest ids.
        Transitions(machine->m_AnyStateTransitionConstantArray, layer.anyState, stateIndex, layer.name);
        return machine;
    }

    // Compiles the settings of a layer; its states are compiled separately by Machine. The index
    // ties the two together.
    k::LayerConstant* Layer(const ControllerSource::Layer& source, uint32_t machineIndex)
    {
        auto* layer = Record<k::LayerConstant>();
        if (layer == nullptr)
            return nullptr;
        layer->m_StateMachineIndex = machineIndex;
        layer->m_DefaultWeight = source.weight;
        layer->m_LayerBlendingMode = source.blending;
        layer->m_IKPass = source.ikPass;
        // A layer moves every part of a human body; the sources have no narrower body mask.
        SetFullHumanPoseMask(layer->m_BodyMask);
        layer->m_Binding = Id(source.name);
        // The mask record exists even when the source lists no elements; its array is then empty.
        auto* mask = Record<k::SkeletonMask>();
        if (mask == nullptr)
            return nullptr;
        layer->m_SkeletonMask.Set(mask);
        Array(mask->m_Data, source.mask.size());
        // The path is hashed directly and not through Id, so mask paths do not enter the name
        // table.
        for (uint32_t i = 0; i < mask->m_Data.count; ++i)
            mask->m_Data[i] = k::SkeletonMaskElement{k::StringToHash(source.mask[i].path.c_str()), source.mask[i].weight};
        return layer;
    }

private:
    k::memory::Allocator& m_Allocator;
    // A reference to the caller's list, in clip order: a clip index of a state is also an index
    // into it.
    const std::vector<std::string>& m_ClipNames;
    uint32_t m_ClipCount;
    std::map<uint32_t, std::string>& m_Names;
    // Empty as long as the compilation has succeeded; Ok tests exactly this.
    std::string m_Error;
    uint32_t m_NextTransitionID = 1;
    uint32_t m_NextLeaf = 0;
};
} // namespace

// On success returns a constant that lives in the given allocator, with its names added to the
// table. On failure returns null and sets the error, but the allocator and the name table may hold
// partial results, which the caller must discard.
k::ControllerConstant* ControllerSource::Compile(k::memory::Allocator& allocator,
                                                 const std::vector<std::string>& clipNames,
                                                 std::map<uint32_t, std::string>& names, std::string& error) const
{
    Compiler compiler(allocator, clipNames, names);
    auto* constant = compiler.Record<k::ControllerConstant>();
    if (constant != nullptr)
    {
        // Values comes first, because Defaults needs the types and indices it assigns. Defaults is
        // skipped if there is no value record.
        k::ValueArrayConstant* values = compiler.Values(parameters);
        constant->m_Values.Set(values);
        if (values != nullptr)
            constant->m_DefaultValues.Set(compiler.Defaults(*values, parameters));
        compiler.Array(constant->m_LayerArray, layers.size());
        compiler.Array(constant->m_StateMachineArray, layers.size());
        for (uint32_t i = 0; i < constant->m_LayerArray.count && compiler.Ok(); ++i)
        {
            // Machine i belongs to layer i, so both arrays have the same length and the layer
            // stores i as its machine index.
            constant->m_StateMachineArray[i].Set(compiler.Machine(layers[i]));
            constant->m_LayerArray[i].Set(compiler.Layer(layers[i], i));
        }
    }
    // The one test that decides the result. Errors recorded anywhere above end up here, even where
    // a step carried on after them.
    if (compiler.Ok())
        return constant;
    error = compiler.Error();
    return nullptr;
}

void AnimatorController::ReadText(TextReadTransfer& transfer)
{
    NamedObject::Transfer(transfer);
    ControllerSource source;
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Transfer(source.parameters, "m_Parameters");
    transfer.Transfer(source.layers, "m_Layers");
    // Must come before Compile, which builds the new constant in this same allocator.
    // AdoptConstant replaces the old pointers at the end.
    m_Allocator.ReleaseAll();
    std::map<uint32_t, std::string> names;
    std::string error;
    // Entry i names clip i, which the check below relies on. The same clip listed twice passes,
    // because the instance ids are compared as well as the hashes.
    const std::vector<std::string> clipNames = GetAnimationClipNames();
    // Leaves find their clips by the hash of the clip's name: two clips of one name would play the first for both.
    for (size_t i = 0; i < clipNames.size() && error.empty(); ++i)
        for (size_t j = 0; j < i && error.empty(); ++j)
            if (m_AnimationClips[i].GetInstanceID() != m_AnimationClips[j].GetInstanceID() &&
                k::StringToHash(clipNames[i].c_str()) == k::StringToHash(clipNames[j].c_str()))
                error = FormatToString("the clips %u and %u are both named '%s'", unsigned(j), unsigned(i),
                                       clipNames[i].c_str());
    // Compilation is skipped when the clip check has already set an error, so that message is the
    // one reported.
    k::ControllerConstant* constant =
        error.empty() ? source.Compile(m_Allocator, clipNames, names, error) : nullptr;
    if (constant == nullptr)
    {
        ErrorStringObject(FormatToString("The animator controller '%s': %s", GetName(), error.c_str()), GetInstanceID());
        // Drops whatever Compile had built before it failed. The names go too, and AdoptConstant
        // then receives null and an empty table, while the clip list is kept.
        m_Allocator.ReleaseAll();
        names.clear();
    }
    AdoptConstant(constant, std::move(names));
}

std::vector<std::string> AnimatorController::GetAnimationClipNames() const
{
    std::vector<std::string> clipNames;
    for (const PPtr<AnimationClip>& clip : m_AnimationClips)
    {
        const AnimationClip* resolved = clip;
        // A missing clip still takes a place in the list. Leaving it out would shift every later
        // name away from its clip index.
        clipNames.push_back(resolved != nullptr ? resolved->GetName() : "");
    }
    return clipNames;
}

void AnimatorController::WriteText(TextWriteTransfer& transfer)
{
    // The compiled constant does not go back to names; a text copy keeps the name and the clips.
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
}
