/*
 * Ties animation curves to live scene objects and writes evaluated values back into them. Creation
 * walks the transform tree once, hashes each path, and matches those hashes against the binding
 * set and the avatar skeleton; the results land in allocator blocks holding bound properties, node
 * tables and default values. Each frame's values or poses then go through the Apply functions, and
 * DispatchTransformChanges sends out the deferred transform changes. Values are addressed by their
 * position among bindings of the same kind, so creation and application must count in the same
 * order. Destroy listeners hold the address of the bindings, which must therefore be released
 * through the matching destroy function with the same allocator.
 */
#include "Runtime/Animation/AnimatorGenericBindings.h"

#include <cmath>
#include <cstring>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"

namespace AnimatorGenericBindings
{
namespace
{
using namespace kinemo;

constexpr int kRectTransformClassID = 224;
// Shared by two tests: whether a constant binding already equals the current value, and whether a
// position write can be skipped when rect transforms are bound.
constexpr float kConstantTolerance = 1e-5f;
// Marks a skeleton node that needs a transform while the walk looks for it: never a transform's address.
Transform* const kNeededNode = reinterpret_cast<Transform*>(~uintptr_t(0));

// Memory is zero-filled and no constructor runs, so fields whose empty value is not zero must be
// set afterwards. A count of zero gives null without calling the allocator, which is why callers
// check the count before taking null as a failed allocation.
template <class T>
T* AllocateZeroed(memory::Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* block = allocator.Allocate(uint32_t(sizeof(T)) * count, 4);
    if (block != nullptr)
        std::memset(block, 0, sizeof(T) * count);
    return static_cast<T*>(block);
}

void Free(memory::Allocator& allocator, void* block)
{
    if (block != nullptr)
        allocator.Deallocate(block);
}

const Skeleton* AvatarSkeleton(const AvatarConstant* avatar)
{
    return avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
}

// Linear search in which the lowest index wins when a hash occurs twice; -1 means no avatar or no
// match.
int32_t FirstNameIndex(const AvatarConstant* avatar, uint32_t hash)
{
    if (avatar == nullptr)
        return -1;
    for (uint32_t i = 0; i < avatar->m_SkeletonNameIDArray.count; ++i)
        if (avatar->m_SkeletonNameIDArray[i] == hash)
            return int32_t(i);
    return -1;
}

// Entries are in depth-first order, so when siblings share a name the first one visited is found.
// The result points into the vector, which must not grow while the pointer is in use.
const TransformPathEntry* FindPath(const std::vector<TransformPathEntry>& paths, uint32_t hash)
{
    for (const TransformPathEntry& entry : paths)
        if (entry.hash == hash)
            return &entry;
    return nullptr;
}

// Clears each slot that holds the dying transform, in both the node table and the exposed list.
// The Apply functions skip null slots, and the destroy function does not try to remove a listener
// from an object that is gone.
void OnAvatarTransformDestroyed(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kObjectWillBeDestroyedEvent)
        return;
    auto& bindings = *static_cast<AvatarTransformBindings*>(userData);
    for (int32_t i = 0; i < bindings.nodeCount; ++i)
        if (bindings.nodeTransforms[i] == sender)
            bindings.nodeTransforms[i] = nullptr;
    for (int32_t i = 0; i < bindings.exposedCount; ++i)
        if (bindings.exposed[i].transform == sender)
            bindings.exposed[i].transform = nullptr;
}

// One object can be the target of several properties spread over the three arrays, so all of them
// are scanned and the scan does not stop at the first match.
void OnBoundTargetDestroyed(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kObjectWillBeDestroyedEvent)
        return;
    auto& bindings = *static_cast<AnimatorBindings*>(userData);
    for (auto [properties, count] : {std::pair{bindings.transformProperties, bindings.transformCount},
                                     std::pair{bindings.floatProperties, bindings.floatCount},
                                     std::pair{bindings.pptrProperties, bindings.pptrCount}})
        for (int32_t i = 0; i < count; ++i)
            if (properties[i].targetObject == sender)
                properties[i] = BoundProperty();
}

// Calls visit once per distinct target, however many properties share it: position and rotation
// curves on one transform give a single visit. Adding and removing listeners both go through here,
// which keeps one registration and one removal per object. The search through seen makes the cost
// grow with properties times targets.
void ForEachTarget(AnimatorBindings& bindings, void (*visit)(Object&, AnimatorBindings&))
{
    std::vector<Object*> seen;
    for (auto [properties, count] : {std::pair{bindings.transformProperties, bindings.transformCount},
                                     std::pair{bindings.floatProperties, bindings.floatCount},
                                     std::pair{bindings.pptrProperties, bindings.pptrCount}})
        for (int32_t i = 0; i < count; ++i)
        {
            Object* target = properties[i].targetObject;
            if (target == nullptr)
                continue;
            bool known = false;
            for (Object* other : seen)
                known = known || other == target;
            if (!known)
            {
                seen.push_back(target);
                visit(*target, bindings);
            }
        }
}

// Attribute 2 is a rotation stored as a quaternion, hence four floats; positions and scales take
// three.
uint32_t Components(uint32_t attribute)
{
    return attribute == 2 ? 4 : 3;
}

// The current local value of a bound transform, or of its node in the avatar's pose, as four floats.
bool CurrentValue(const TransformBinding& binding, const TransformPathEntry* entry, const AvatarConstant* avatar,
                  int mode, float out[4])
{
    // Hierarchy mode reads the scene transform found by the walk. In the other mode the value
    // comes from the avatar's stored pose, and false is returned when the node or its pose entry
    // is absent.
    if (mode == kHierarchyMode)
    {
        if (entry == nullptr || entry->transform == nullptr)
            return false;
        const Transform& t = *entry->transform;
        // Positions and scales fill three floats and leave out[3] unwritten, so the caller must
        // compare no more than Components(attribute) values.
        if (binding.attribute == 1)
            std::memcpy(out, &t.GetLocalPosition(), sizeof(float) * 3);
        else if (binding.attribute == 2)
            out[0] = t.GetLocalRotation().x, out[1] = t.GetLocalRotation().y, out[2] = t.GetLocalRotation().z,
            out[3] = t.GetLocalRotation().w;
        else
            std::memcpy(out, &t.GetLocalScale(), sizeof(float) * 3);
        return true;
    }
    const Skeleton* skeleton = AvatarSkeleton(avatar);
    const SkeletonPose* pose = avatar != nullptr ? avatar->m_AvatarSkeletonPose.Get() : nullptr;
    const int32_t node = skeleton != nullptr ? SkeletonFindNode(*skeleton, binding.path) : -1;
    if (node < 0 || pose == nullptr || uint32_t(node) >= pose->m_X.count)
        return false;
    const xform& x = pose->m_X[uint32_t(node)];
    const float4& v = binding.attribute == 1 ? x.t : (binding.attribute == 2 ? x.q : x.s);
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
    return true;
}

// Returns how many leading transform bindings must be kept. Animated bindings come first and
// always count; a constant one matters only if the current value differs from its constant.
// Because the result is a prefix length, the last differing constant keeps everything before it:
// with 4 animated of 8 in total and only index 6 differing, the result is 7, so 4 and 5 stay and 7
// is dropped.
uint32_t CountLiveTransformBindings(const ControllerBindingSet& set, const std::vector<const TransformPathEntry*>& found,
                                    const AvatarConstant* avatar, int mode)
{
    uint32_t result = set.m_AnimatedTransformCount;
    uint32_t cursor = 0;
    for (uint32_t i = set.m_AnimatedTransformCount; i < set.m_TransformCount; ++i)
    {
        const TransformBinding& binding = set.m_TransformBindings[i];
        const uint32_t components = Components(binding.attribute);
        float current[4];
        // A binding whose constants run past the array, or whose current value cannot be read,
        // does not raise the result. The comparison is per component, so a quaternion and its
        // negation count as different although they describe the same rotation.
        if (cursor + components <= set.m_ConstantValueCount && CurrentValue(binding, found[i], avatar, mode, current))
            for (uint32_t c = 0; c < components; ++c)
                if (std::fabs(current[c] - set.m_ConstantValues[cursor + c]) >= kConstantTolerance)
                    result = i + 1;
        // Constants are packed without padding, so the cursor must move on even when the
        // comparison was skipped. A position, a rotation and a scale start at 0, 3 and 7.
        cursor += components;
    }
    return result;
}

// Fills the evaluation side of the bindings. The value constant, default values, node indices and
// layer flags are allocated here and owned by the state; avatar, controller and evaluation set are
// only pointed to and must outlive it.
void CreateAnimatorBindingState(AnimatorBindingState& state, const ControllerBindingSet& set, uint32_t valueCount,
                            const AvatarConstant* avatar, const ControllerConstant* controller,
                            memory::Allocator& allocator)
{
    const AnimationSet* evaluation = set.m_EvaluationSet;
    state.avatar = avatar;
    state.controller = controller;
    state.evaluationSet = evaluation;
    if (evaluation != nullptr && evaluation->m_ValueConstant != nullptr)
        state.valueConstant = CopyValueArrayConstant(*evaluation->m_ValueConstant, valueCount, allocator);
    if (state.valueConstant != nullptr)
        state.defaultValues = CreateValueArray(*state.valueConstant, allocator);
    const Skeleton* skeleton = AvatarSkeleton(avatar);
    state.nodeCount = skeleton != nullptr ? skeleton->m_Count : 0;
    // Three slots per skeleton node, for position, rotation and scale. They are set to -1 because
    // zero is a valid value index; AssignNodeValueIndices later fills in the driven ones.
    state.nodeValueIndices = AllocateZeroed<int32_t>(allocator, state.nodeCount * 3);
    for (uint32_t i = 0; state.nodeValueIndices != nullptr && i < state.nodeCount * 3; ++i)
        state.nodeValueIndices[i] = -1;
    state.layerCount = controller != nullptr ? controller->m_LayerArray.count : 0;
    state.layerRootFlags = AllocateZeroed<uint8_t>(allocator, state.layerCount);
    // Stays 0 when there is no usable root motion bone, in which case the loop below looks for a
    // mask element whose path hash is 0.
    uint32_t rootID = 0;
    if (skeleton != nullptr && avatar->m_RootMotionBoneIndex >= 0 && uint32_t(avatar->m_RootMotionBoneIndex) < skeleton->m_Count)
        rootID = skeleton->m_ID.Get()[avatar->m_RootMotionBoneIndex];
    // A layer's flag becomes 1 when its mask gives the root a weight above zero. The first element
    // with the root's hash decides; a layer without a mask, or whose mask does not list the root,
    // keeps 0.
    for (uint32_t l = 0; state.layerRootFlags != nullptr && l < state.layerCount; ++l)
    {
        const SkeletonMask* mask = controller->m_LayerArray[l]->m_SkeletonMask.Get();
        for (uint32_t e = 0; mask != nullptr && e < mask->m_Data.count; ++e)
            if (mask->m_Data[e].m_PathHash == rootID)
            {
                state.layerRootFlags[l] = mask->m_Data[e].m_Weight > 0 ? 1 : 0;
                break;
            }
    }
}

// Position of each kept transform binding among the kept bindings of its kind.
std::vector<int32_t> PositionsWithinKind(const ControllerBindingSet& set, uint32_t kept)
{
    std::vector<int32_t> positions(kept);
    // Indexed by attribute, so slot 0 is unused. Attributes 1, 2, 1, 3 give positions 0, 0, 1, 0,
    // since each kind has its own value array. An attribute outside 1 to 3 gets -1 and does not
    // advance a counter.
    int32_t counts[4] = {};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const uint32_t attribute = set.m_TransformBindings[i].attribute;
        positions[i] = attribute >= 1 && attribute <= 3 ? counts[attribute]++ : -1;
    }
    return positions;
}

// The slot is node * 3 + attribute - 1, so the rotation of node 5 goes to slot 16. A missing node,
// a missing table or an attribute outside 1 to 3 is ignored, which lets the caller pass -1 for
// unresolved bindings.
void AssignNodeValueIndex(AnimatorBindingState& state, int32_t node, uint32_t attribute, int32_t position)
{
    if (node < 0 || uint32_t(node) >= state.nodeCount || state.nodeValueIndices == nullptr || attribute < 1 || attribute > 3)
        return;
    state.nodeValueIndices[uint32_t(node) * 3 + attribute - 1] = position;
}

// Each kept transform binding whose walk entry (or, optimized, path) names a skeleton node drives that node.
void AssignNodeValueIndices(AnimatorBindingState& state, const ControllerBindingSet& set,
                            const std::vector<const TransformPathEntry*>& found, const std::vector<int32_t>& positions,
                            uint32_t kept, const AvatarConstant* avatar, int mode)
{
    const Skeleton* skeleton = AvatarSkeleton(avatar);
    for (uint32_t i = 0; i < kept; ++i)
    {
        const TransformBinding& binding = set.m_TransformBindings[i];
        // In hierarchy mode the walk entry's index is already a skeleton node. In optimized mode
        // that index was taken from the avatar's name list, so the binding's path is looked up in
        // the skeleton directly.
        const int32_t node = mode == kHierarchyMode ? (found[i] != nullptr ? found[i]->index : -1)
                                                    : (skeleton != nullptr ? SkeletonFindNode(*skeleton, binding.path) : -1);
        AssignNodeValueIndex(state, node, binding.attribute, positions[i]);
    }
}

// Frees the four blocks the state owns and leaves the avatar, controller and evaluation set alone.
// The final reset removes the freed pointers from the state.
void DestroyAnimatorBindingState(AnimatorBindingState& state, memory::Allocator& allocator)
{
    DestroyValueArray(state.defaultValues, allocator);
    DestroyValueArrayConstant(state.valueConstant, allocator);
    Free(allocator, state.nodeValueIndices);
    Free(allocator, state.layerRootFlags);
    state = AnimatorBindingState();
}

float4 ToFloat4(const Vector3f& v)
{
    return float4{v.x, v.y, v.z, 0};
}

// Seeds the default values in an order that matters: transforms first, from the scene or the
// avatar pose, then floats and object references from the bound objects, and last the controller
// parameters, which overwrite the floats they drive.
void InitializeDefaultValues(AnimatorBindings& bindings, int mode)
{
    AnimatorBindingState& state = bindings.state;
    ValueArray* values = state.defaultValues;
    if (values == nullptr)
        return;
    if (mode == kHierarchyMode)
    {
        int32_t counts[4] = {};
        for (int32_t i = 0; i < bindings.transformCount; ++i)
        {
            const BoundProperty& p = bindings.transformProperties[i];
            const int32_t kind = p.bindType;
            // The counter advances before the null test, so a binding whose transform was not
            // found still uses up its value slot and the following ones keep theirs.
            const int32_t k = kind >= 1 && kind <= 3 ? counts[kind]++ : -1;
            const auto* t = reinterpret_cast<const Transform*>(p.value);
            if (t == nullptr || k < 0)
                continue;
            if (kind == 1 && uint32_t(k) < values->m_PositionCount)
                values->m_PositionValues.Get()[k] = ToFloat4(t->GetLocalPosition());
            else if (kind == 2 && uint32_t(k) < values->m_QuaternionCount)
            {
                const Quaternionf& q = t->GetLocalRotation();
                values->m_QuaternionValues.Get()[k] = float4{q.x, q.y, q.z, q.w};
            }
            else if (kind == 3 && uint32_t(k) < values->m_ScaleCount)
                values->m_ScaleValues.Get()[k] = ToFloat4(t->GetLocalScale());
        }
    }
    else if (state.avatar != nullptr && !state.avatar->m_AvatarSkeletonPose.IsNull() && state.nodeValueIndices != nullptr)
    {
        // This path relies on nodeValueIndices, so AssignNodeValueIndices must have run before.
        // Nodes with an index of -1 are not driven and are passed over.
        const SkeletonPose& pose = *state.avatar->m_AvatarSkeletonPose.Get();
        for (uint32_t n = 0; n < state.nodeCount && n < pose.m_X.count; ++n)
        {
            const int32_t* index = &state.nodeValueIndices[n * 3];
            if (index[0] >= 0 && uint32_t(index[0]) < values->m_PositionCount)
                values->m_PositionValues.Get()[index[0]] = pose.m_X[n].t;
            if (index[1] >= 0 && uint32_t(index[1]) < values->m_QuaternionCount)
                values->m_QuaternionValues.Get()[index[1]] = pose.m_X[n].q;
            if (index[2] >= 0 && uint32_t(index[2]) < values->m_ScaleCount)
                values->m_ScaleValues.Get()[index[2]] = pose.m_X[n].s;
        }
    }
    // Float and reference properties have one kind each, so property i matches value i without
    // counting. An unbound property leaves the value as CreateValueArray made it.
    for (int32_t i = 0; i < bindings.floatCount && uint32_t(i) < values->m_FloatCount; ++i)
        if (bindings.floatProperties[i].bindType != kUnboundProperty)
            values->m_FloatValues.Get()[i] = GetBoundFloatValue(bindings.floatProperties[i]);
    for (int32_t i = 0; i < bindings.pptrCount && uint32_t(i) < values->m_IntCount; ++i)
        if (bindings.pptrProperties[i].bindType != kUnboundProperty)
            values->m_IntValues.Get()[i] = GetBoundPPtrValue(bindings.pptrProperties[i]);
    // The controller's parameters that drive animated floats start at their defaults.
    const ControllerConstant* controller = state.controller;
    const AnimationSet* evaluation = state.evaluationSet;
    if (controller == nullptr || evaluation == nullptr || controller->m_Values.IsNull() || controller->m_DefaultValues.IsNull())
        return;
    const ValueArrayConstant& parameters = *controller->m_Values.Get();
    const ValueArray& defaults = *controller->m_DefaultValues.Get();
    // The parameter map is read at every parameter index, so it must have at least as many entries
    // as the controller has parameters. Each entry gives the index of the animated float the
    // parameter drives, or a negative number for none.
    for (uint32_t n = 0; n < parameters.m_ValueArray.count; ++n)
    {
        const int32_t target = evaluation->m_ParameterMap[n];
        const ValueConstant& parameter = parameters.m_ValueArray[n];
        if (target < 0 || uint32_t(target) >= values->m_FloatCount)
            continue;
        // The target is a float whatever the parameter's type: an int of 3 becomes 3.0, and a bool
        // or trigger becomes 1.0 or 0.0. A parameter index beyond its default array leaves the
        // earlier value in place.
        if (parameter.m_Type == kFloatType && parameter.m_Index < defaults.m_FloatCount)
            values->m_FloatValues.Get()[target] = defaults.m_FloatValues.Get()[parameter.m_Index];
        else if (parameter.m_Type == kIntType && parameter.m_Index < defaults.m_IntCount)
            values->m_FloatValues.Get()[target] = float(defaults.m_IntValues.Get()[parameter.m_Index]);
        else if ((parameter.m_Type == kBoolType || parameter.m_Type == kTriggerType) && parameter.m_Index < defaults.m_BoolCount)
            values->m_FloatValues.Get()[target] = defaults.m_BoolValues.Get()[parameter.m_Index] != 0 ? 1.0f : 0.0f;
    }
}

void BindProperties(AnimatorBindings& bindings, const ControllerBindingSet& set,
                    const std::vector<TransformPathEntry>& paths, const AvatarConstant* avatar, int mode)
{
    AnimationBindingCache* cache = GetAnimationBindingCache();
    const Skeleton* skeleton = AvatarSkeleton(avatar);
    // Turns a path hash into a transform. Hierarchy mode finds it straight from the walk;
    // optimized mode finds the skeleton node first, then the walk entry with that index. The
    // second way needs the avatar's name list to run in the same order as the skeleton nodes.
    const auto findTransform = [&](uint32_t path) -> Transform* {
        if (mode == kHierarchyMode)
        {
            const TransformPathEntry* entry = FindPath(paths, path);
            return entry != nullptr ? entry->transform : nullptr;
        }
        const int32_t node = skeleton != nullptr ? SkeletonFindNode(*skeleton, path) : -1;
        if (node < 0)
            return nullptr;
        for (const TransformPathEntry& entry : paths)
            if (entry.index == node)
                return entry.transform;
        return nullptr;
    };
    for (int32_t i = 0; i < bindings.floatCount; ++i)
    {
        bindings.floatProperties[i] = BoundProperty();
        // A curve that cannot be resolved keeps its array slot with a default property, so later
        // curves still line up with their values. A negative result from the cache also puts the
        // default back, discarding whatever the attempt wrote.
        if (Transform* transform = findTransform(set.m_FloatBindings[i].path); transform != nullptr && cache != nullptr)
            if (cache->BindFloatCurve(set.m_FloatBindings[i], *transform, bindings.floatProperties[i]) < 0)
                bindings.floatProperties[i] = BoundProperty();
    }
    for (int32_t i = 0; i < bindings.pptrCount; ++i)
    {
        bindings.pptrProperties[i] = BoundProperty();
        if (Transform* transform = findTransform(set.m_PPtrBindings[i].path); transform != nullptr && cache != nullptr)
            if (cache->BindPPtrCurve(set.m_PPtrBindings[i], *transform, bindings.pptrProperties[i]) < 0)
                bindings.pptrProperties[i] = BoundProperty();
    }
}

// Must run after the properties are bound, since it registers on the targets present at that
// moment. The address of the bindings identifies the registration, so the block cannot be moved
// afterwards.
void RegisterBoundTargetListeners(AnimatorBindings& bindings)
{
    ForEachTarget(bindings, [](Object& target, AnimatorBindings& owner) {
        target.AddEventListener(&OnBoundTargetDestroyed, &owner);
    });
}

// Common path of both creation modes: walk the tree, decide which transform bindings to keep, bind
// the properties, build the evaluation state, then listen and seed the defaults. The mode decides
// whether transforms are bound one by one or only through skeleton nodes.
AnimatorBindings* CreateBindings(const ControllerBindingSet& set, Transform& root, const AvatarConstant* avatar,
                                 const ControllerConstant* controller, bool constantSampling,
                                 memory::Allocator& allocator, int mode)
{
    std::vector<TransformPathEntry> paths;
    CollectTransformPaths(root, AvatarRootSearch::kEmptyPathState, paths, avatar, mode);
    std::vector<const TransformPathEntry*> found(set.m_TransformCount);
    // These pointers refer to elements of paths, so nothing may be added to that vector from here
    // on.
    for (uint32_t i = 0; i < set.m_TransformCount; ++i)
        found[i] = FindPath(paths, set.m_TransformBindings[i].path);

    auto* bindings = AllocateZeroed<AnimatorBindings>(allocator, 1);
    if (bindings == nullptr)
        return nullptr;
    const uint32_t kept = constantSampling ? CountLiveTransformBindings(set, found, avatar, mode) : set.m_TransformCount;
    // Set only when constant sampling is on and no constant binding had to be kept, meaning every
    // constant that could be compared already matches the current value.
    bindings->constantsMatch = constantSampling && kept == set.m_AnimatedTransformCount ? 1 : 0;
    // The zero-filled block would otherwise claim value 0 for the root, which is a valid index; -1
    // means the root has no such binding.
    bindings->rootPositionIndex = bindings->rootRotationIndex = bindings->rootScaleIndex = -1;
    const std::vector<int32_t> positions = PositionsWithinKind(set, kept);
    // Only hierarchy mode fills transform properties. In optimized mode transformCount and
    // transformMask stay zero, and transform values reach skeleton nodes through nodeValueIndices.
    if (mode == kHierarchyMode)
    {
        bindings->transformCount = int32_t(kept);
        bindings->transformProperties = AllocateZeroed<BoundProperty>(allocator, kept);
        for (uint32_t i = 0; bindings->transformProperties != nullptr && i < kept; ++i)
        {
            const TransformBinding& binding = set.m_TransformBindings[i];
            BoundProperty& property = bindings->transformProperties[i];
            property = BoundProperty();
            // The kind is stored even if the target is missing, because the loops over these
            // properties count by kind to find the value index.
            property.bindType = int32_t(binding.attribute);
            Transform* target = found[i] != nullptr ? found[i]->transform : nullptr;
            if (target == nullptr)
                continue;
            property.value = reinterpret_cast<intptr_t>(target);
            property.targetObject = target;
            // One rect transform among the targets sets the flag for the whole set, and
            // WriteTransformValue then applies its position test to every transform in it.
            if (ClassRegistry::IsDerivedFrom(target->GetClassID(), kRectTransformClassID))
                bindings->rectTransform = 1;
            bindings->transformMask |= binding.attribute == 3 ? 11 : 3;
            // Remembers which value drives the root itself, so ApplyRootTransformValues can write
            // it apart from the others. If two bindings of one kind target the root, the later one
            // is recorded.
            if (target == &root)
                (binding.attribute == 1   ? bindings->rootPositionIndex
                 : binding.attribute == 2 ? bindings->rootRotationIndex
                                          : bindings->rootScaleIndex) = positions[i];
        }
    }
    bindings->floatCount = int32_t(set.m_FloatCount);
    bindings->floatProperties = AllocateZeroed<BoundProperty>(allocator, set.m_FloatCount);
    bindings->pptrCount = int32_t(set.m_PPtrCount);
    bindings->pptrProperties = AllocateZeroed<BoundProperty>(allocator, set.m_PPtrCount);
    // A null array is normal when its count is zero, so only a null array with a count above zero
    // is treated as a failed allocation.
    if ((set.m_FloatCount > 0 && bindings->floatProperties == nullptr) ||
        (set.m_PPtrCount > 0 && bindings->pptrProperties == nullptr) ||
        (mode == kHierarchyMode && kept > 0 && bindings->transformProperties == nullptr))
    {
        DestroyAnimatorBindings(bindings, allocator);
        return nullptr;
    }
    BindProperties(*bindings, set, paths, avatar, mode);

    const uint32_t valueCount = set.m_EvaluationSet != nullptr && set.m_EvaluationSet->m_ValueConstant != nullptr
                                    ? set.m_EvaluationSet->m_ValueConstant->m_ValueArray.count
                                    : 0;
    // Each dropped constant binding takes one value away: 12 values with 5 of 8 transforms kept
    // leave 9. Without a value constant the unsigned result can wrap, but
    // CreateAnimatorBindingState does not use the count then.
    CreateAnimatorBindingState(bindings->state, set, kept + valueCount - set.m_TransformCount, avatar, controller, allocator);
    // Node indices have to be in place before the defaults are seeded, because optimized mode
    // finds its value slots through them.
    AssignNodeValueIndices(bindings->state, set, found, positions, kept, avatar, mode);
    RegisterBoundTargetListeners(*bindings);
    InitializeDefaultValues(*bindings, mode);
    return bindings;
}

// Both the node table and the exposed list are covered; whichever a creation function did not fill
// has a count of zero. The listener check keeps a transform from being registered twice for the
// same bindings.
void RegisterAvatarTransformListeners(AvatarTransformBindings& bindings)
{
    for (int32_t i = 0; i < bindings.nodeCount; ++i)
        if (Transform* t = bindings.nodeTransforms[i]; t != nullptr && !t->HasEventListener(&OnAvatarTransformDestroyed, &bindings))
            t->AddEventListener(&OnAvatarTransformDestroyed, &bindings);
    for (int32_t i = 0; i < bindings.exposedCount; ++i)
        if (Transform* t = bindings.exposed[i].transform; t != nullptr && !t->HasEventListener(&OnAvatarTransformDestroyed, &bindings))
            t->AddEventListener(&OnAvatarTransformDestroyed, &bindings);
}

// Writes value k of the property's kind to its transform. The caller must have checked that the
// transform is present. An index of -1 becomes a huge unsigned number and fails the range test, so
// nothing is written.
void WriteTransformValue(const BoundProperty& property, int32_t k, const ValueArray& values, bool rectTransform)
{
    auto* t = reinterpret_cast<Transform*>(property.value);
    if (property.bindType == 1 && uint32_t(k) < values.m_PositionCount)
    {
        const float4& v = values.m_PositionValues.Get()[k];
        const Vector3f position(v.x, v.y, v.z);
        const Vector3f& current = t->GetLocalPosition();
        const bool changed = std::fabs(position.x - current.x) >= kConstantTolerance ||
                             std::fabs(position.y - current.y) >= kConstantTolerance ||
                             std::fabs(position.z - current.z) >= kConstantTolerance;
        // With rect transforms in the set, a position is written only if some axis moved by the
        // tolerance or more: going from 1.0 to 1.000001 is skipped. Without them the position is
        // written every time.
        if (!rectTransform || changed)
            t->SetLocalPositionDeferred(position);
    }
    else if (property.bindType == 2 && uint32_t(k) < values.m_QuaternionCount)
    {
        // Blending can leave a quaternion that is not of unit length, so it is normalized before
        // it is used as a rotation.
        const float4 q = QuatNormalize(values.m_QuaternionValues.Get()[k]);
        t->SetLocalRotationDeferred(Quaternionf(q.x, q.y, q.z, q.w));
    }
    else if (property.bindType == 3 && uint32_t(k) < values.m_ScaleCount)
    {
        const float4& v = values.m_ScaleValues.Get()[k];
        t->SetLocalScaleDeferred(Vector3f(v.x, v.y, v.z));
        t->RecalculateScaleKind();
    }
}
} // namespace

// Adds the transform and then its subtree, parents before children. The state is the running path
// hash before its final inversion; passing it down lets each child extend its parent's hash with
// its own name instead of hashing the whole path again.
void CollectTransformPaths(Transform& transform, uint32_t state, std::vector<TransformPathEntry>& out,
                           const AvatarConstant* avatar, int mode)
{
    const uint32_t hash = ~state;
    int32_t index = -1;
    // The meaning of the stored index depends on the mode: a skeleton node in hierarchy mode, a
    // place in the avatar's name list otherwise. It is -1 when the path is unknown to the avatar.
    if (mode == kHierarchyMode)
    {
        const Skeleton* skeleton = AvatarSkeleton(avatar);
        index = skeleton != nullptr ? SkeletonFindNode(*skeleton, hash) : -1;
    }
    else
        index = FirstNameIndex(avatar, hash);
    out.push_back({hash, &transform, index});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectTransformPaths(*child, AvatarRootSearch::ContinuePathHash(state, child->GetName()), out, avatar, mode);
}

// Binds the skeleton nodes that the human rig uses, plus the parents of the first one. It works in
// three passes over the node table: mark the needed slots, replace marks with transforms from the
// walk, and clear the marks that found none.
AvatarTransformBindings* CreateAvatarTransformBindings(Transform& root, const AvatarConstant* avatar,
                                                       memory::Allocator& allocator)
{
    std::vector<TransformPathEntry> paths;
    CollectTransformPaths(root, AvatarRootSearch::kEmptyPathState, paths, avatar, kHierarchyMode);
    auto* bindings = AllocateZeroed<AvatarTransformBindings>(allocator, 1);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* skeleton = AvatarSkeleton(avatar);
    bindings->nodeCount = skeleton != nullptr ? int32_t(skeleton->m_Count) : 0;
    bindings->nodeTransforms = AllocateZeroed<Transform*>(allocator, uint32_t(bindings->nodeCount));
    if (bindings->nodeCount > 0 && bindings->nodeTransforms == nullptr)
    {
        DestroyAvatarTransformBindings(bindings, allocator);
        return nullptr;
    }
    static const BlobArray<int32_t> kNoHuman;
    const BlobArray<int32_t>& human = avatar != nullptr ? avatar->m_HumanSkeletonIndexArray : kNoHuman;
    // Human bones that are not mapped hold a negative index and are skipped; the upper bound also
    // keeps every write out when there is no skeleton.
    for (uint32_t i = 0; i < human.count; ++i)
        if (human[i] >= 0 && human[i] < bindings->nodeCount)
            bindings->nodeTransforms[human[i]] = kNeededNode;
    // Every ancestor of the first human node is needed too, so the chain to the root is written.
    for (int32_t node = human.count > 0 ? human[0] : -1; node >= 0 && node < bindings->nodeCount;
         node = skeleton->m_Node.Get()[node].m_ParentId)
        bindings->nodeTransforms[node] = kNeededNode;
    // Once a slot holds a transform it no longer equals the mark, so the first transform found for
    // a node stays and unneeded nodes are left null.
    for (const TransformPathEntry& entry : paths)
        if (entry.index >= 0 && bindings->nodeTransforms[entry.index] == kNeededNode)
        {
            bindings->nodeTransforms[entry.index] = entry.transform;
            bindings->boundFlags = 3;
        }
    // Leftover marks are not real addresses and must go before the listeners are registered,
    // because that step calls into every slot that is not null.
    for (int32_t i = 0; i < bindings->nodeCount; ++i)
        if (bindings->nodeTransforms[i] == kNeededNode)
            bindings->nodeTransforms[i] = nullptr;
    RegisterAvatarTransformListeners(*bindings);
    return bindings;
}

// Binds the direct children of the root to the skeleton nodes they should follow. Deeper
// transforms are walked but left out, and so are children for which no node is found.
AvatarTransformBindings* CreateExposedTransformBindings(Transform& root, const AvatarConstant* avatar,
                                                        memory::Allocator& allocator)
{
    std::vector<TransformPathEntry> paths;
    CollectTransformPaths(root, AvatarRootSearch::kEmptyPathState, paths, avatar, kOptimizedMode);
    std::vector<ExposedTransform> exposed;
    const Skeleton* skeleton = AvatarSkeleton(avatar);
    for (const TransformPathEntry& entry : paths)
    {
        if (entry.transform->GetParent() != &root)
            continue;
        ExposedTransform record{entry.transform, entry.index, entry.index};
        // A skinned child follows its mesh's root bone rather than its own path.
        const Orrin::GameObject* gameObject = entry.transform->GetGameObjectPtr();
        const auto* skinned = gameObject != nullptr ? static_cast<SkinnedMeshRenderer*>(gameObject->FindComponentDerivedFrom(
                                                          SkinnedMeshRenderer::kClassID))
                                                    : nullptr;
        const Mesh* mesh = skinned != nullptr ? skinned->GetMesh() : nullptr;
        // A root bone hash of 0 is taken as no root bone. If the bone is not in the skeleton, the
        // node from the child's own path stays: path node 4 with an unknown bone keeps 4, while
        // path node -1 with a bone at node 7 is exposed with 7.
        if (mesh != nullptr && mesh->GetRootBoneNameHash() != 0 && skeleton != nullptr)
        {
            const int32_t node = SkeletonFindNode(*skeleton, mesh->GetRootBoneNameHash());
            if (node != -1)
                record.skeletonNode = node;
        }
        if (record.skeletonNode != -1)
            exposed.push_back(record);
    }
    auto* bindings = AllocateZeroed<AvatarTransformBindings>(allocator, 1);
    if (bindings == nullptr)
        return nullptr;
    bindings->exposedCount = int32_t(exposed.size());
    bindings->exposed = AllocateZeroed<ExposedTransform>(allocator, uint32_t(exposed.size()));
    if (!exposed.empty() && bindings->exposed == nullptr)
    {
        DestroyAvatarTransformBindings(bindings, allocator);
        return nullptr;
    }
    std::copy(exposed.begin(), exposed.end(), bindings->exposed);
    RegisterAvatarTransformListeners(*bindings);
    return bindings;
}

// Listeners are removed while the tables can still be read, since they carry the address of this
// block and a later destroy event would otherwise write into freed memory. Null is accepted.
void DestroyAvatarTransformBindings(AvatarTransformBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    for (int32_t i = 0; i < bindings->nodeCount; ++i)
        if (Transform* t = bindings->nodeTransforms[i])
            t->RemoveEventListener(&OnAvatarTransformDestroyed, bindings);
    for (int32_t i = 0; i < bindings->exposedCount; ++i)
        if (Transform* t = bindings->exposed[i].transform)
            t->RemoveEventListener(&OnAvatarTransformDestroyed, bindings);
    Free(allocator, bindings->nodeTransforms);
    Free(allocator, bindings->exposed);
    allocator.Deallocate(bindings);
}

// Hierarchy mode: each transform binding is resolved to a scene transform, ready for
// ApplyTransformValues.
AnimatorBindings* CreateAnimatorBindings(const ControllerBindingSet& set, Transform& root, const AvatarConstant* avatar,
                                         const ControllerConstant* controller, bool constantSampling,
                                         memory::Allocator& allocator)
{
    return CreateBindings(set, root, avatar, controller, constantSampling, allocator, kHierarchyMode);
}

// Optimized mode: transform bindings drive skeleton nodes only, so ApplyTransformValues has
// nothing to write for these bindings; float and reference curves are still bound to scene
// objects.
AnimatorBindings* CreateAnimatorBindingsOptimized(const ControllerBindingSet& set, Transform& root,
                                                  const AvatarConstant* avatar, const ControllerConstant* controller,
                                                  bool constantSampling, memory::Allocator& allocator)
{
    return CreateBindings(set, root, avatar, controller, constantSampling, allocator, kOptimizedMode);
}

// The listeners go first because finding the targets means reading the property arrays, which are
// freed right after. Null is accepted.
void DestroyAnimatorBindings(AnimatorBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    ForEachTarget(*bindings, [](Object& target, AnimatorBindings& owner) {
        target.RemoveEventListener(&OnBoundTargetDestroyed, &owner);
    });
    DestroyAnimatorBindingState(bindings->state, allocator);
    Free(allocator, bindings->transformProperties);
    Free(allocator, bindings->floatProperties);
    Free(allocator, bindings->pptrProperties);
    allocator.Deallocate(bindings);
}

// Writes local positions and rotations and ignores the scale in the pose. It starts at node 1, so
// the transform of node 0 is left to the caller. The writes are deferred, so
// DispatchTransformChanges has to follow.
void ApplySkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const SkeletonPose& local)
{
    for (int32_t i = 1; i < bindings.nodeCount && uint32_t(i) < local.m_X.count; ++i)
        if (Transform* t = bindings.nodeTransforms[i])
        {
            const xform& x = local.m_X[uint32_t(i)];
            const float4 q = QuatNormalize(x.q);
            t->SetLocalPositionDeferred(Vector3f(x.t.x, x.t.y, x.t.z));
            t->SetLocalRotationDeferred(Quaternionf(q.x, q.y, q.z, q.w));
        }
}

// Each exposed transform takes its node's entry from the global pose directly, with no walk
// through parents, so the pose must already be in the space that SetPositionAndRotation expects.
void ApplyPoseToExposedTransforms(const AvatarTransformBindings& bindings, const SkeletonPose& global)
{
    for (int32_t i = 0; i < bindings.exposedCount; ++i)
    {
        const ExposedTransform& e = bindings.exposed[i];
        if (e.transform == nullptr || e.skeletonNode < 0 || uint32_t(e.skeletonNode) >= global.m_X.count)
            continue;
        const xform& x = global.m_X[uint32_t(e.skeletonNode)];
        const float4 q = QuatNormalize(x.q);
        e.transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w));
    }
}

void ApplyTransformValues(const AnimatorBindings& bindings, const ValueArray& values, const Transform* excluded)
{
    int32_t counts[4] = {};
    for (int32_t i = 0; i < bindings.transformCount; ++i)
    {
        const BoundProperty& property = bindings.transformProperties[i];
        const int32_t kind = property.bindType;
        if (kind < 1 || kind > 3)
            continue;
        // Counted before the exclusion test, so a skipped transform still uses its value. With two
        // position bindings and the first excluded, the second correctly reads value 1.
        const int32_t k = counts[kind]++;
        if (property.targetObject == nullptr || property.targetObject == excluded)
            continue;
        WriteTransformValue(property, k, values, bindings.rectTransform != 0);
    }
}

// Writes only the values recorded for the root, through a temporary property so that the rules of
// WriteTransformValue apply here too. Its changes are sent at once, without waiting for
// DispatchTransformChanges.
void ApplyRootTransformValues(const AnimatorBindings& bindings, const ValueArray& values, Transform& root)
{
    BoundProperty property;
    property.value = reinterpret_cast<intptr_t>(&root);
    property.targetObject = &root;
    const int32_t indices[3] = {bindings.rootPositionIndex, bindings.rootRotationIndex, bindings.rootScaleIndex};
    for (int32_t kind = 1; kind <= 3; ++kind)
        if (indices[kind - 1] >= 0)
        {
            property.bindType = kind;
            WriteTransformValue(property, indices[kind - 1], values, bindings.rectTransform != 0);
        }
    root.SendPendingChanges();
}

// Notifies an object once per run of neighbouring properties instead of once per value. Successful
// writes to A, A, B, A give notices to A, B and A, so grouping curves by object keeps the number
// low. Objects for which no write reported success get no notice.
void ApplyFloatValues(const AnimatorBindings& bindings, const ValueArray& values)
{
    Object* remembered = nullptr;
    for (int32_t i = 0; i < bindings.floatCount && uint32_t(i) < values.m_FloatCount; ++i)
    {
        const BoundProperty& property = bindings.floatProperties[i];
        if (property.bindType == kUnboundProperty)
            continue;
        if (SetBoundFloatValue(property, values.m_FloatValues.Get()[i]) && property.targetObject != remembered)
        {
            if (remembered != nullptr)
                NotifyBoundObject(*remembered);
            remembered = property.targetObject;
        }
    }
    if (remembered != nullptr)
        NotifyBoundObject(*remembered);
}

// Same batching as ApplyFloatValues, with object references carried in the integer values.
void ApplyPPtrValues(const AnimatorBindings& bindings, const ValueArray& values)
{
    Object* remembered = nullptr;
    for (int32_t i = 0; i < bindings.pptrCount && uint32_t(i) < values.m_IntCount; ++i)
    {
        const BoundProperty& property = bindings.pptrProperties[i];
        if (property.bindType == kUnboundProperty)
            continue;
        if (SetBoundPPtrValue(property, values.m_IntValues.Get()[i]) && property.targetObject != remembered)
        {
            if (remembered != nullptr)
                NotifyBoundObject(*remembered);
            remembered = property.targetObject;
        }
    }
    if (remembered != nullptr)
        NotifyBoundObject(*remembered);
}

void DispatchTransformChanges(Transform& root, const AnimatorBindings* bindings,
                              const AvatarTransformBindings* avatarBindings)
{
    // Either source of changes is enough to start the walk, and both pointers may be null.
    // Bindings from CreateExposedTransformBindings leave boundFlags at zero, so on their own they
    // do not start it.
    if ((bindings != nullptr && bindings->transformMask != 0) || (avatarBindings != nullptr && avatarBindings->boundFlags != 0))
        // One walk: a transform with changes notifies its whole subtree and clears it, one without hands the walk
        // to its children. Walking each child again would visit every transform once per ancestor.
        root.SendPendingChanges();
}

namespace
{
// Looks at every descendant and stops at the first listener; the given transform itself is not
// tested.
bool NoListenerBelow(const Transform& transform)
{
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (const Transform* child = transform.GetChild(i))
            if (child->IsListeningForChanges() || !NoListenerBelow(*child))
                return false;
    return true;
}
} // namespace

// True when the root has no pending change and nothing beneath it listens, so a dispatch from here
// would reach no listener below. Whether the root itself listens is not considered.
bool DispatchesOnlyFlags(const Transform& root)
{
    return root.GetPendingChangeMask() == 0 && NoListenerBelow(root);
}

// The indices leave -1 only in hierarchy mode, so bindings made by CreateAnimatorBindingsOptimized
// give false.
bool HasRootTransformBinding(const AnimatorBindings& bindings)
{
    return bindings.rootPositionIndex != -1 || bindings.rootRotationIndex != -1 || bindings.rootScaleIndex != -1;
}
} // namespace AnimatorGenericBindings
