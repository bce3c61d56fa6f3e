#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Core/AnimationBinding.h"
#include "Runtime/Core/PPtr.h"

class AnimationClip;
class Object;

// The union of every animated property of a controller's clips, classified into float, object-reference and
// transform values (animated transforms first, then the constant ones with their values), with per-clip maps
// from each value to the clip's curve and one value mask per layer.
namespace kinemo
{
struct ControllerConstant;

struct AnimationSetClip
{
    ClipMuscleConstant* m_Clip;
    int32_t m_ClipIndex;
    int32_t m_UsedCurveCount;
    // Value index of each kind to the clip's curve index; -1 where the clip has no curve for the value.
    BlobArray<int16_t> m_PositionIndex;
    BlobArray<int16_t> m_RotationIndex;
    BlobArray<int16_t> m_ScaleIndex;
    BlobArray<int16_t> m_FloatIndex;
    BlobArray<int16_t> m_IntIndex;
    const PPtr<Object>* m_PPtrMapping;
    uint32_t m_PPtrCount;
};

struct AnimationSet
{
    uint32_t m_BlendStateCapacity;
    uint32_t m_LayerCount;
    uint32_t m_ClipCount;
    AnimationSetClip* m_Entries;
    // Per controller value, the float value that drives it; -1 for none.
    int32_t* m_ParameterMap;
    ValueMask** m_LayerMasks;
    ValueArrayConstant* m_ValueConstant;
    int32_t m_GravityWeightIndex;
    int32_t m_IntStride;
    // The leaves of every state, numbered as the constant's leaf index offsets count them, each to the clip
    // record it plays (-1 for none): a clip played by several leaves has one record.
    uint32_t m_MotionCount;
    int32_t* m_MotionClips;
};
// The clip record of a motion (a leaf of the controller), or null.
const AnimationSetClip* GetMotionClip(const AnimationSet* set, uint32_t motion);

struct TransformBinding
{
    uint32_t path;
    uint32_t attribute;
};

struct ControllerBindingSet
{
    uint32_t m_FloatCount;
    GenericBinding* m_FloatBindings;
    uint32_t m_PPtrCount;
    GenericBinding* m_PPtrBindings;
    uint32_t m_AnimatedTransformCount;
    uint32_t m_TransformCount;
    TransformBinding* m_TransformBindings;
    uint32_t m_ConstantValueCount;
    float* m_ConstantValues;
    AnimationSet* m_EvaluationSet;
};

AnimationSet* CreateAnimationSet(const ControllerConstant& constant, uint32_t clipCount,
                                           memory::Allocator& allocator);
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
// One zero flag per value, in an array per kind.
ValueMask* MakeLayerValueMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueMask(ValueMask* mask, memory::Allocator& allocator);

// Null for a null constant or when the allocator refuses. Clips that do not resolve or carry no Kinemo data
// keep their entry and contribute nothing.
ControllerBindingSet* CreateControllerBindingSet(const ControllerConstant* constant,
                                                 const std::vector<PPtr<AnimationClip>>& clips,
                                                 memory::Allocator& allocator);
void DestroyControllerBindingSet(ControllerBindingSet* set, memory::Allocator& allocator);

// The order the set lists bindings in: transforms first (by attribute, then path), then by class and fields.
bool GenericBindingLess(const GenericBinding& a, const GenericBinding& b);
} // namespace kinemo
