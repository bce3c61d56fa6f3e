/*
 * Unites the curve bindings of a controller's clips into one table of value slots and records, per
 * clip, which curve feeds each slot. CreateControllerBindingSet drives it: bindings are merged in
 * an ordered map, Classify numbers the slots by kind, and the clip index arrays, value table,
 * layer masks and binding lists are derived from that numbering. These outputs agree because they
 * follow the same ordered list. The results live in the caller's allocator and are released by the
 * Destroy functions, while clip records and reference mappings stay borrowed from the clips.
 */
#include "Runtime/Animation/ControllerBindingSet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/BlendTree.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoMemory.h"

namespace kinemo
{
namespace
{
constexpr uint16_t kTransformClassID = 4;
constexpr uint16_t kAnimatorClassID = 95;

// A binding's state only moves upward: one clip that animates it, or two clips with different
// constants, make it animated for the whole set.
enum BindingState : int32_t
{
    kNew = 0,
    kConstant = 2,
    kAnimated = 3,
};

// What is known of one distinct binding across the clips. UniteBindings settles state and
// constant, then Classify gives kind, index and components. The index is the slot within its kind,
// not a curve number.
struct BindingValueInfo
{
    int32_t kind = kNoValueType;
    int32_t index = -1;
    int32_t components = -1;
    int32_t state = kNew;
    // Meaningful only in state kConstant: a rotation fills all four floats, a position or scale
    // the first three.
    float constant[4] = {};
};

// Raw class ids are never negative, so -1 sorts transforms ahead of every other class.
int32_t SignedClass(uint16_t classID)
{
    return classID == kTransformClassID ? -1 : int32_t(classID);
}

bool IsTransform(const GenericBinding& b)
{
    return b.classID == kTransformClassID;
}

// Only positions, rotations and scales of a transform can be bound; anything else is refused.
bool IsValidTransformAttribute(uint32_t attribute)
{
    return attribute >= 1 && attribute <= 3;
}

// The number of consecutive curves a binding takes in a clip. Classify must store the same number,
// because UniteBindings advances its curve counter by this one and FillClipIndices by the stored
// one.
int32_t ComponentCount(const GenericBinding& b)
{
    if (IsTransform(b))
        return b.attribute == 2 ? 4 : 3;
    return 1;
}

// Twice the most leaves any tree of a layer's state machine blends at once: the slots of a transition's two
// sides.
uint32_t BlendStateCapacity(const ControllerConstant& constant)
{
    uint32_t most = 0;
    for (uint32_t l = 0; l < constant.m_LayerArray.count; ++l)
    {
        const uint32_t m = constant.m_LayerArray[l]->m_StateMachineIndex;
        if (m == 0xFFFFFFFFu || m >= constant.m_StateMachineArray.count)
            continue;
        const StateMachineConstant& sm = *constant.m_StateMachineArray[m].Get();
        for (uint32_t s = 0; s < sm.m_StateConstantArray.count; ++s)
        {
            const StateConstant& state = *sm.m_StateConstantArray[s].Get();
            for (uint32_t t = 0; t < state.m_BlendTreeConstantArray.count; ++t)
                most = std::max(most, GetMaxBlendedLeaves(*state.m_BlendTreeConstantArray[t].Get()));
        }
    }
    // Trees that blend at most 3 and 5 leaves give 10. With no tree at all the result is 2, one
    // slot per side.
    return most == 0 ? 2 : 2 * most;
}

// Per leaf index (offset + position in the leaf info), the clip list index its id names: the leaf nodes
// carrying that clip id give the index.
std::vector<int32_t> MotionClipIndices(const ControllerConstant& constant, uint32_t clipCount)
{
    // The first pass covers every state machine before an id is looked up, so a leaf can find a
    // node of a later state. The first index met for an id is kept; an index outside the clip list
    // is not entered.
    std::map<uint32_t, int32_t> clipOfId;
    for (uint32_t m = 0; m < constant.m_StateMachineArray.count; ++m)
    {
        const StateMachineConstant& sm = *constant.m_StateMachineArray[m].Get();
        for (uint32_t s = 0; s < sm.m_StateConstantArray.count; ++s)
        {
            const StateConstant& state = *sm.m_StateConstantArray[s].Get();
            for (uint32_t t = 0; t < state.m_BlendTreeConstantArray.count; ++t)
            {
                const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get();
                for (uint32_t n = 0; tree != nullptr && n < tree->m_NodeArray.count; ++n)
                {
                    const BlendTreeNodeConstant* node = tree->m_NodeArray[n].Get();
                    if (node != nullptr && node->m_ClipID != kNoClip && node->m_ClipIndex < clipCount)
                        clipOfId.emplace(node->m_ClipID, int32_t(node->m_ClipIndex));
                }
            }
        }
    }
    // The second pass fills the list by motion number. An offset of 5 with two ids sets motions 5
    // and 6 and grows the list to 7 entries, where numbers nobody claims stay -1. If two leaf
    // infos claim one number, the later wins.
    std::vector<int32_t> motions;
    for (uint32_t m = 0; m < constant.m_StateMachineArray.count; ++m)
    {
        const StateMachineConstant& sm = *constant.m_StateMachineArray[m].Get();
        for (uint32_t s = 0; s < sm.m_StateConstantArray.count; ++s)
        {
            const StateConstant& state = *sm.m_StateConstantArray[s].Get();
            const LeafInfoConstant* leaves = state.m_LeafInfoArray.Get();
            for (uint32_t i = 0; leaves != nullptr && i < state.m_MotionSetCount; ++i)
                for (uint32_t k = 0; k < leaves[i].m_IDArray.count; ++k)
                {
                    // Added in 64 bits, so a large offset cannot wrap round to a small motion
                    // number and pass the limit.
                    const uint64_t motion = uint64_t(leaves[i].m_IndexOffset) + k;
                    // Offsets come from outside data: a sparse or huge numbering is not followed.
                    if (motion >= 65536)
                        continue;
                    if (motions.size() <= motion)
                        motions.resize(size_t(motion) + 1, -1);
                    const auto clip = clipOfId.find(leaves[i].m_IDArray[k]);
                    motions[size_t(motion)] = clip != clipOfId.end() ? clip->second : -1;
                }
        }
    }
    return motions;
}

// Bindings that compare equal share one map entry, which is how the same property in several clips
// ends up in one slot.
struct BindingLess
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const { return GenericBindingLess(a, b); }
};
using BindingMap = std::map<GenericBinding, BindingValueInfo, BindingLess>;

// A clip with curve data, as seen during the build; its pointers are borrowed. clipIndex is the
// place in the controller's clip list, which differs from the place among the parts once a clip is
// left out.
struct TakingPart
{
    uint32_t clipIndex;
    const Clip* clip;
    const ClipMuscleConstant* muscle;
    const std::vector<GenericBinding>* bindings;
};

// Merges one clip's bindings into the map. A binding's first curve follows from the sizes of the
// bindings before it, so they must be walked in stored order. Only transforms can become constant;
// other bindings are marked animated even when their curve lies in the constant store.
void UniteBindings(const TakingPart& part, BindingMap& map)
{
    const Clip& clip = *part.clip;
    const uint32_t animatedCurves = clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount;
    const BlobArray<float>& constants = clip.m_ConstantClip.data;
    uint32_t c = 0;
    for (const GenericBinding& binding : *part.bindings)
    {
        if (IsTransform(binding) && !IsValidTransformAttribute(binding.attribute))
        {
            // A refused binding still takes one curve number; without this step each later binding
            // would be matched to the wrong curve.
            ++c;
            continue;
        }
        // Clips that lack a binding have no say in its state: it stays constant while the clips
        // that hold it agree.
        BindingValueInfo& info = map[binding];
        const int32_t components = ComponentCount(binding);
        // The place in the constant store, or 0 for an animated curve. With 7 animated curves and
        // 10 constants, a rotation at curve 10 gives 3 and takes constants 3 to 6; at curve 14 it
        // gives 7, and 7 + 4 exceeds 10, so it counts as animated.
        const uint32_t first = c - std::min(c, animatedCurves);
        // A constant the clip's data does not hold counts as animated, never as a read past its end.
        if (c < animatedCurves || !IsTransform(binding) || first + uint32_t(components) > constants.count)
            info.state = kAnimated;
        else if (info.state == kNew)
        {
            // The first value met is the reference for later clips. They are compared byte by
            // byte, so 0 and -0 differ and make the binding animated.
            info.state = kConstant;
            std::memcpy(info.constant, &constants[first], sizeof(float) * size_t(components));
        }
        else if (info.state == kConstant &&
                 std::memcmp(info.constant, &constants[first], sizeof(float) * size_t(components)) != 0)
            info.state = kAnimated;
        c += uint32_t(components);
    }
}

// The bindings in slot order, with the slot count of each kind. The info pointers lead into the
// map's nodes, so the map must outlive this list.
struct Classified
{
    std::vector<std::pair<GenericBinding, BindingValueInfo*>> ordered;
    uint32_t floats = 0, ints = 0, positions = 0, rotations = 0, scales = 0;
};

// Lists animated bindings first, then constant ones, each group in map order, and numbers every
// kind along that list. Animated slots therefore precede constant ones within a kind: after two
// animated positions, a constant position gets index 2.
void Classify(BindingMap& map, Classified& out)
{
    out.ordered.reserve(map.size());
    for (int32_t wanted : {int32_t(kAnimated), int32_t(kConstant)})
        for (auto& [binding, info] : map)
            if (info.state == wanted)
                out.ordered.emplace_back(binding, &info);
    const auto set = [](BindingValueInfo& info, int32_t kind, int32_t index, int32_t components) {
        info.kind = kind;
        info.index = index;
        info.components = components;
    };
    // An animator binding of custom type 8 gets no slot, but its one component still moves the
    // curve count in FillClipIndices past its curve.
    for (auto& [binding, info] : out.ordered)
    {
        if (IsTransform(binding))
        {
            if (binding.attribute == 3)
                set(*info, kScaleType, int32_t(out.scales++), 3);
            else if (binding.attribute == 2)
                set(*info, kQuaternionType, int32_t(out.rotations++), 4);
            else
                set(*info, kPositionType, int32_t(out.positions++), 3);
        }
        else if (binding.isPPtrCurve)
            set(*info, kIntType, int32_t(out.ints++), 1);
        else if (binding.classID == kAnimatorClassID && binding.customType == 8)
            set(*info, kNoValueType, -1, 1);
        else
            set(*info, kFloatType, int32_t(out.floats++), 1);
    }
}

// Stores, for each slot of the set, the first curve of this clip that feeds it. The arrays are
// sized to the whole set rather than to the clip, so slot numbers mean the same in every clip. On
// false, the arrays already made stay in the entry and are released with the set.
bool FillClipIndices(const TakingPart& part, const BindingMap& map, const Classified& counts,
                     AnimationSetClip& entry, memory::Allocator& allocator)
{
    struct Slot
    {
        BlobArray<int16_t>* array;
        uint32_t count;
    };
    const Slot slots[] = {{&entry.m_PositionIndex, counts.positions}, {&entry.m_RotationIndex, counts.rotations},
                          {&entry.m_ScaleIndex, counts.scales},       {&entry.m_FloatIndex, counts.floats},
                          {&entry.m_IntIndex, counts.ints}};
    for (const Slot& slot : slots)
    {
        if (!AllocateArray(allocator, &slot.array->count, slot.count, 2, 2))
            return false;
        // -1 remains where this clip has no curve for the slot; 0 would name a real curve.
        for (uint32_t i = 0; i < slot.array->count; ++i)
            (*slot.array)[i] = -1;
    }
    // c is the current curve number, k the end of the last animated binding. An animated position
    // (curves 0 to 2), a constant rotation (3 to 6) and an animated float (7) leave k at 8;
    // without the float it stays 3.
    int32_t c = 0, k = 0;
    for (const GenericBinding& binding : *part.bindings)
    {
        const auto found = map.find(binding);
        if (found == map.end())
        {
            // Only bindings that UniteBindings refused are absent from the map, and they advanced
            // its counter by one as well.
            ++c;
            continue;
        }
        const BindingValueInfo& info = found->second;
        BlobArray<int16_t>* target = nullptr;
        switch (info.kind)
        {
        case kPositionType: target = &entry.m_PositionIndex; break;
        case kQuaternionType: target = &entry.m_RotationIndex; break;
        case kScaleType: target = &entry.m_ScaleIndex; break;
        case kFloatType: target = &entry.m_FloatIndex; break;
        case kIntType: target = &entry.m_IntIndex; break;
        default: break;
        }
        // Curve indices are 16-bit: curves beyond that range are left unmapped rather than wrapped.
        if (target != nullptr && info.index >= 0 && uint32_t(info.index) < target->count && c <= INT16_MAX)
            (*target)[uint32_t(info.index)] = int16_t(c);
        c += info.components;
        // The state is that of the whole set, so a binding constant in this clip but animated
        // through another still extends k.
        if (info.state == kAnimated)
            k = c;
    }
    // Muscle curves must be covered too, so the count reaches at least one past the highest muscle
    // index. Entries of -1 give 0 and change nothing.
    int32_t used = k;
    for (int32_t index : part.muscle->m_IndexArray)
        used = std::max(used, index + 1);
    entry.m_UsedCurveCount = used;
    return true;
}

// Writes one row per slot: floats, then ints, then transforms in list order. The id is the
// attribute for floats and ints, the path for transforms. m_Index counts within the kind, not over
// the table: after 3 floats, the second int is row 4 with index 1. Bindings without a value kind
// are in neither the count nor the rows.
ValueArrayConstant* MakeSetValueConstant(const Classified& list, memory::Allocator& allocator)
{
    const uint32_t count = list.floats + list.ints + list.positions + list.rotations + list.scales;
    ValueArrayConstant* constant = CreateUniformValueArrayConstant(kFloatType, count, allocator);
    if (constant == nullptr)
        return nullptr;
    uint32_t next = 0;
    for (uint32_t kind : {uint32_t(kFloatType), uint32_t(kIntType)})
        for (const auto& [binding, info] : list.ordered)
            if (uint32_t(info->kind) == kind && !IsTransform(binding))
                constant->m_ValueArray[next++] = ValueConstant{binding.attribute, 0, kind, uint32_t(info->index)};
    for (const auto& [binding, info] : list.ordered)
        if (IsTransform(binding))
            constant->m_ValueArray[next++] = ValueConstant{binding.path, 0, uint32_t(info->kind), uint32_t(info->index)};
    return constant;
}

// Sets each slot's flag for one layer; the mask must have been sized from the same value table. A
// missing or empty skeleton mask enables everything, and floats are enabled in any case. A
// transform needs an element whose hash equals its path and whose weight is above 0.
void FillLayerMask(const LayerConstant& layer, const ValueArrayConstant& values, ValueMask& mask)
{
    const SkeletonMask* skeletonMask = layer.m_SkeletonMask.Get();
    const uint32_t elements = skeletonMask != nullptr ? skeletonMask->m_Data.count : 0;
    for (uint32_t i = 0; i < values.m_ValueArray.count; ++i)
    {
        const ValueConstant& value = values.m_ValueArray[i];
        bool enabled = elements == 0 || value.m_Type == kFloatType;
        for (uint32_t e = 0; !enabled && e < elements; ++e)
        {
            const SkeletonMaskElement& element = skeletonMask->m_Data[e];
            enabled = element.m_Weight > 0 && element.m_PathHash == value.m_ID;
        }
        uint8_t* flags = nullptr;
        uint32_t count = 0;
        switch (value.m_Type)
        {
        case kIntType: flags = mask.m_IntValues.Get(), count = mask.m_IntCount; break;
        case kFloatType: flags = mask.m_FloatValues.Get(), count = mask.m_FloatCount; break;
        case kPositionType: flags = mask.m_PositionValues.Get(), count = mask.m_PositionCount; break;
        case kQuaternionType: flags = mask.m_QuaternionValues.Get(), count = mask.m_QuaternionCount; break;
        case kScaleType: flags = mask.m_ScaleValues.Get(), count = mask.m_ScaleCount; break;
        default: break;
        }
        if (flags != nullptr && value.m_Index < count)
            flags[value.m_Index] = enabled ? 1 : 0;
    }
}
} // namespace

// Null for a null set, a number past the list, or a motion whose clip id was not found.
const AnimationSetClip* GetMotionClip(const AnimationSet* set, uint32_t motion)
{
    if (set == nullptr || motion >= set->m_MotionCount)
        return nullptr;
    const int32_t clip = set->m_MotionClips[motion];
    // The entry returned may still have a null m_Clip, as happens for a clip without muscle data.
    return clip >= 0 && uint32_t(clip) < set->m_ClipCount ? &set->m_Entries[clip] : nullptr;
}

// Decides both which bindings merge and how slots are numbered, so a change here renumbers the
// slots. Two transforms compare by attribute and path alone; their other fields do not keep them
// apart. With the attribute first, positions precede rotations and rotations precede scales.
bool GenericBindingLess(const GenericBinding& a, const GenericBinding& b)
{
    if (IsTransform(a) && IsTransform(b))
    {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        return a.path < b.path;
    }
    // At most one side is a transform here, and its -1 puts it first: class 4 sorts before class
    // 1.
    if (SignedClass(a.classID) != SignedClass(b.classID))
        return SignedClass(a.classID) < SignedClass(b.classID);
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script != b.script)
        return a.script < b.script;
    return a.attribute < b.attribute;
}

// Builds what depends on the controller and the clip count alone; the value table, layer masks and
// clip index arrays are left for CreateControllerBindingSet. If an allocation fails, what was made
// is released and null returned.
AnimationSet* CreateAnimationSet(const ControllerConstant& constant, uint32_t clipCount,
                                           memory::Allocator& allocator)
{
    auto* set = AllocateRecord<AnimationSet>(allocator);
    if (set == nullptr)
        return nullptr;
    set->m_BlendStateCapacity = BlendStateCapacity(constant);
    set->m_LayerCount = constant.m_LayerArray.count;
    set->m_ClipCount = clipCount;
    set->m_GravityWeightIndex = -1;
    set->m_IntStride = -1;
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    const uint32_t parameterCount = parameters != nullptr ? parameters->m_ValueArray.count : 0;
    set->m_Entries = memory::ZeroedArray<AnimationSetClip>(allocator, clipCount, 8);
    set->m_ParameterMap = memory::ZeroedArray<int32_t>(allocator, parameterCount);
    set->m_LayerMasks = memory::ZeroedArray<ValueMask*>(allocator, set->m_LayerCount, 8);
    // A null array is a failure only where elements were asked for; a count of 0 needs none.
    if ((clipCount > 0 && set->m_Entries == nullptr) || (parameterCount > 0 && set->m_ParameterMap == nullptr) ||
        (set->m_LayerCount > 0 && set->m_LayerMasks == nullptr))
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    for (uint32_t i = 0; i < clipCount; ++i)
        set->m_Entries[i].m_ClipIndex = -1;
    const std::vector<int32_t> motions = MotionClipIndices(constant, clipCount);
    set->m_MotionClips = memory::ZeroedArray<int32_t>(allocator, uint32_t(motions.size()));
    if (!motions.empty() && set->m_MotionClips == nullptr)
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    // Set only once the array exists, so GetMotionClip cannot index a missing one.
    set->m_MotionCount = uint32_t(motions.size());
    std::copy(motions.begin(), motions.end(), set->m_MotionClips);
    for (uint32_t i = 0; i < parameterCount; ++i)
        set->m_ParameterMap[i] = -1;
    return set;
}

// Also takes a partly built set: counts are stored before their arrays, so a count above 0 may go
// with a null array, and layer masks not yet made are null. The clips own the records and
// reference mappings the entries point to, so these are not released.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; set->m_LayerMasks != nullptr && i < set->m_LayerCount; ++i)
        DestroyValueMask(set->m_LayerMasks[i], allocator);
    for (uint32_t i = 0; set->m_Entries != nullptr && i < set->m_ClipCount; ++i)
    {
        AnimationSetClip& entry = set->m_Entries[i];
        // Each array's address is an offset from a field inside the entry, so it must be read
        // before m_Entries is released.
        for (BlobArray<int16_t>* array : {&entry.m_PositionIndex, &entry.m_RotationIndex, &entry.m_ScaleIndex,
                                          &entry.m_FloatIndex, &entry.m_IntIndex})
            memory::ReleaseBlock(allocator, array->data.Get());
    }
    memory::ReleaseBlock(allocator, set->m_Entries);
    memory::ReleaseBlock(allocator, set->m_MotionClips);
    memory::ReleaseBlock(allocator, set->m_ParameterMap);
    memory::ReleaseBlock(allocator, set->m_LayerMasks);
    DestroyValueArrayConstant(set->m_ValueConstant, allocator);
    allocator.Deallocate(set);
}

// Makes one byte per slot for each of the five kinds, counted from the value table's rows; rows of
// other types add nothing. The flags get their values from FillLayerMask.
ValueMask* MakeLayerValueMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    uint32_t ints = 0, floats = 0, positions = 0, rotations = 0, scales = 0;
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
        switch (constant.m_ValueArray[i].m_Type)
        {
        case kIntType: ++ints; break;
        case kFloatType: ++floats; break;
        case kPositionType: ++positions; break;
        case kQuaternionType: ++rotations; break;
        case kScaleType: ++scales; break;
        default: break;
        }
    auto* mask = AllocateRecord<ValueMask>(allocator);
    if (mask == nullptr)
        return nullptr;
    const bool ok = AllocateArray(allocator, &mask->m_IntCount, ints, 1, 1) &&
                    AllocateArray(allocator, &mask->m_FloatCount, floats, 1, 1) &&
                    AllocateArray(allocator, &mask->m_PositionCount, positions, 1, 1) &&
                    AllocateArray(allocator, &mask->m_QuaternionCount, rotations, 1, 1) &&
                    AllocateArray(allocator, &mask->m_ScaleCount, scales, 1, 1);
    if (!ok)
    {
        DestroyValueMask(mask, allocator);
        return nullptr;
    }
    return mask;
}

void DestroyValueMask(ValueMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    for (void* array : {static_cast<void*>(mask->m_BoolValues.Get()), static_cast<void*>(mask->m_IntValues.Get()),
                        static_cast<void*>(mask->m_FloatValues.Get()), static_cast<void*>(mask->m_PositionValues.Get()),
                        static_cast<void*>(mask->m_QuaternionValues.Get()), static_cast<void*>(mask->m_ScaleValues.Get())})
        memory::ReleaseBlock(allocator, array);
    allocator.Deallocate(mask);
}

// Null for a null controller or when an allocation fails. The result keeps pointers into the
// clips' data, so the clips must outlive it and their reference mappings must not change.
ControllerBindingSet* CreateControllerBindingSet(const ControllerConstant* constant,
                                                 const std::vector<PPtr<AnimationClip>>& clips,
                                                 memory::Allocator& allocator)
{
    if (constant == nullptr)
        return nullptr;
    const uint32_t clipCount = uint32_t(clips.size());
    AnimationSet* set = CreateAnimationSet(*constant, clipCount, allocator);
    if (set == nullptr)
        return nullptr;
    set->m_IntStride = 4;

    std::vector<TakingPart> parts;
    for (uint32_t i = 0; i < clipCount; ++i)
    {
        AnimationSetClip& entry = set->m_Entries[i];
        entry.m_ClipIndex = int32_t(i);
        AnimationClip* clip = clips[i];
        // A missing clip, or one with muscle size 0, keeps its entry with a null m_Clip, so entry
        // i still belongs to clips[i].
        ClipMuscleConstant* muscle = clip != nullptr && clip->GetMuscleClipSize() != 0 ? clip->GetMuscleClip() : nullptr;
        entry.m_Clip = muscle;
        // Without curve data the clip takes no part in the union, and its index arrays are never
        // made.
        if (muscle == nullptr || muscle->m_Clip.IsNull())
            continue;
        const auto& mapping = clip->GetBindingConstant().pptrCurveMapping;
        entry.m_PPtrMapping = mapping.empty() ? nullptr : mapping.data();
        entry.m_PPtrCount = uint32_t(mapping.size());
        parts.push_back({i, muscle->m_Clip.Get(), muscle, &clip->GetBindingConstant().genericBindings});
    }

    // Every clip must be united before Classify runs, because a later clip can turn a constant
    // into an animated binding and so shift the slot numbers.
    BindingMap map;
    for (const TakingPart& part : parts)
        UniteBindings(part, map);
    Classified list;
    Classify(map, list);

    // Once ok is false the later building steps are skipped, and the set is released in one place
    // further down.
    bool ok = true;
    for (const TakingPart& part : parts)
        ok = ok && FillClipIndices(part, map, list, set->m_Entries[part.clipIndex], allocator);

    std::vector<TransformBinding> transforms;
    std::vector<GenericBinding> floats, pptrs;
    std::vector<float> constants;
    uint32_t animatedTransforms = 0;
    // The float and reference lists are filled in the order and under the conditions Classify
    // used, so position i in a list is slot i of its kind. A condition changed in only one of the
    // two places would break that.
    for (const auto& [binding, info] : list.ordered)
    {
        if (IsTransform(binding))
        {
            transforms.push_back({binding.path, binding.attribute});
            // Animated transforms come first, so the position after the last one is their count.
            // The values of the constant ones are packed without gaps in list order: a position
            // followed by a rotation takes 3 + 4 = 7 floats.
            if (info->state == kAnimated)
                animatedTransforms = uint32_t(transforms.size());
            else
                constants.insert(constants.end(), info->constant, info->constant + info->components);
        }
        else if (binding.isPPtrCurve)
            pptrs.push_back(binding);
        else if (!(binding.classID == kAnimatorClassID && binding.customType == 8))
            floats.push_back(binding);
    }
    // Kinds are listed in one order (floats, references, transforms), so the value table follows the lists.
    set->m_ValueConstant = ok ? MakeSetValueConstant(list, allocator) : nullptr;
    ok = ok && set->m_ValueConstant != nullptr;
    for (uint32_t l = 0; ok && l < set->m_LayerCount; ++l)
    {
        set->m_LayerMasks[l] = MakeLayerValueMask(*set->m_ValueConstant, allocator);
        ok = set->m_LayerMasks[l] != nullptr;
        if (ok)
            FillLayerMask(*constant->m_LayerArray[l].Get(), *set->m_ValueConstant, *set->m_LayerMasks[l]);
    }
    if (ok)
    {
        // Links controller parameters to the animator curves that drive them: the attribute is
        // looked up as a parameter id, and the map leads from the parameter to the float slot.
        // Parameters without such a curve keep -1.
        for (uint32_t i = 0; i < floats.size(); ++i)
            if (floats[i].classID == kAnimatorClassID)
            {
                const int32_t n = FindValueIndex(constant->m_Values.Get(), floats[i].attribute);
                if (n >= 0)
                    set->m_ParameterMap[n] = int32_t(i);
            }
        // The search gives a row of the value table; m_Index turns the row into the slot within
        // its kind.
        const int32_t gravity = FindValueIndex(set->m_ValueConstant, GetPlugNameID(kGravityWeightPlug));
        set->m_GravityWeightIndex = gravity >= 0 ? int32_t(set->m_ValueConstant->m_ValueArray[uint32_t(gravity)].m_Index) : -1;
    }

    // Until this record holds the set, a failure must release the set directly; afterwards
    // DestroyControllerBindingSet releases both.
    auto* result = ok ? AllocateRecord<ControllerBindingSet>(allocator) : nullptr;
    if (result == nullptr)
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    result->m_EvaluationSet = set;
    result->m_FloatCount = uint32_t(floats.size());
    result->m_PPtrCount = uint32_t(pptrs.size());
    result->m_TransformCount = uint32_t(transforms.size());
    result->m_AnimatedTransformCount = animatedTransforms;
    result->m_ConstantValueCount = uint32_t(constants.size());
    result->m_FloatBindings = memory::ZeroedArray<GenericBinding>(allocator, result->m_FloatCount);
    result->m_PPtrBindings = memory::ZeroedArray<GenericBinding>(allocator, result->m_PPtrCount);
    result->m_TransformBindings = memory::ZeroedArray<TransformBinding>(allocator, result->m_TransformCount);
    result->m_ConstantValues = memory::ZeroedArray<float>(allocator, result->m_ConstantValueCount);
    if ((result->m_FloatCount > 0 && result->m_FloatBindings == nullptr) ||
        (result->m_PPtrCount > 0 && result->m_PPtrBindings == nullptr) ||
        (result->m_TransformCount > 0 && result->m_TransformBindings == nullptr) ||
        (result->m_ConstantValueCount > 0 && result->m_ConstantValues == nullptr))
    {
        DestroyControllerBindingSet(result, allocator);
        return nullptr;
    }
    std::copy(floats.begin(), floats.end(), result->m_FloatBindings);
    std::copy(pptrs.begin(), pptrs.end(), result->m_PPtrBindings);
    std::copy(transforms.begin(), transforms.end(), result->m_TransformBindings);
    std::copy(constants.begin(), constants.end(), result->m_ConstantValues);
    return result;
}

void DestroyControllerBindingSet(ControllerBindingSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    memory::ReleaseBlock(allocator, set->m_FloatBindings);
    memory::ReleaseBlock(allocator, set->m_PPtrBindings);
    memory::ReleaseBlock(allocator, set->m_TransformBindings);
    memory::ReleaseBlock(allocator, set->m_ConstantValues);
    DestroyAnimationSet(set->m_EvaluationSet, allocator);
    allocator.Deallocate(set);
}
} // namespace kinemo
