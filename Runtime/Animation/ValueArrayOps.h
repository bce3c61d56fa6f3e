#pragma once

#include <cstdint>

#include "Runtime/Animation/KinemoData.h"

// Operations on typed value arrays and their masks: copies, the weighted blend of several arrays, the layer
// blend, additive references and loop correction, and the transfer between values and skeleton poses. Nothing
// here allocates except the create operations; an entry whose mask byte is 0 is left as it is.
namespace kinemo
{
struct Skeleton;
struct SkeletonPose;

// Entry i gets types[i] and its position among earlier entries of its section (bools and triggers share one).
ValueArrayConstant* CreateValueArrayConstant(const uint32_t* types, uint32_t count, memory::Allocator& allocator);
// -1 when none, or for a null or empty constant.
inline int32_t IndexOfValueId(const ValueArrayConstant* constant, uint32_t id)
{
    return FindValueIndex(constant, id);
}

// Ints, floats, positions, quaternions and scales, zeroed; masks hold no bool section.
ValueMask* CreateValueMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueMask(ValueMask* mask, memory::Allocator& allocator);
void FillValueMask(ValueMask& mask, uint8_t value);
void CopyValueMask(ValueMask& destination, const ValueMask& source);
void OrValueMask(ValueMask& destination, const ValueMask& source);
void AndValueMask(ValueMask& destination, const ValueMask& source);
void InvertValueMask(ValueMask& mask);

void CopyValues(const ValueArray& source, ValueArray& destination);
void CopyValuesMasked(const ValueArray& source, ValueArray& destination, const ValueMask& mask);
// map[i] is the source entry for destination entry i (-1 for none); entries of differing types are skipped.
void CopyValuesByMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                     const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// map[i] is the destination entry for source entry i.
void CopyValuesByReverseMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                            const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);

// Weighted sum of count arrays; with defaults, weight missing below 1 comes from them. Ints follow the input of
// the largest weight (the first on ties); quaternions are sign-aligned to the running sum and normalised.
void BlendValues(const ValueArray* defaults, ValueArray& destination, const ValueArray* const* values,
                 const float* weights, uint32_t count, const ValueMask& mask);
// One layer over what the layers before it wrote; an entry no layer wrote yet starts from its default, and is
// marked written.
void LayerBlendValues(const ValueArray& defaults, const ValueArray& layerValues, const ValueMask& layerMask,
                      float weight, bool additive, ValueArray& destination, ValueMask& unwrittenMask);
void SubtractValues(const ValueArray& reference, ValueArray& values, const ValueMask& mask);
void LoopCorrectValues(const ValueArray& start, const ValueArray& stop, ValueArray& values, float normalizedTime,
                       const ValueMask& mask);

// One transform through an index triple (position, quaternion, scale; -1 for none): components without a value
// come from the base.
xform XformFromValues(const ValueArray& values, const int32_t* triple, const xform& base);
void XformToValues(const xform& x, const int32_t* triple, ValueArray& values);
// triples: three indices per node (position, quaternion, scale), -1 for none. Nodes the human map marks
// (entry not -1) are skipped.
void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const int32_t* triples, SkeletonPose& pose, const int32_t* humanNodeMap,
                            uint32_t firstNode);
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const int32_t* triples,
                            ValueArray& values);

} // namespace kinemo
