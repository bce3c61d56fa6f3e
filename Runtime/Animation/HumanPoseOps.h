#pragma once

#include "Runtime/Animation/KinemoData.h"

// Arithmetic on whole human poses (muscle space): the transforms of a pose are its root and the four goals'
// m_X, its muscles the 52 body muscles and the 20 finger muscles of each hand. Look-at fields, goal weights,
// the hands' grab transforms and scalars are left alone unless an operation says otherwise. No allocation.
namespace kinemo
{

// Mask bits: 0 the root, 1 + k body muscle k, 53 + g goal g, 57 and 58 the left and right fingers.
constexpr int kMaskRootBit = 0;
constexpr int kMaskFirstMuscleBit = 1;
constexpr int kMaskFirstGoalBit = 53;
constexpr int kMaskLeftFingersBit = 57;
constexpr int kMaskRightFingersBit = 58;
constexpr int kHumanGoalCount = 4;
constexpr int kFingerMuscleTotal = 20;

bool HumanPoseMaskBit(const HumanPoseMask& mask, int bit);
void SetHumanPoseMaskBit(HumanPoseMask& mask, int bit, bool value);
void SetFullHumanPoseMask(HumanPoseMask& mask);
bool IsFullHumanPoseMask(const HumanPoseMask& mask);
// Every muscle bit of both legs (muscles 18 to 33).
bool HumanPoseMaskHasLegs(const HumanPoseMask& mask);

void InitHandPose(HandPose& hand);
// Neutral transforms and muscles; look-at, goal weights and hand grab data kept.
void ResetHumanPose(HumanPose& pose);
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
void CopyHandPoseMuscles(const HandPose& source, HandPose& destination);
// What the mask selects, neutral elsewhere.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);

// out = a + b: transforms composed (a ∘ b), muscles added.
void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b);
// out = a − b: transforms b⁻¹ ∘ a without scale, muscles subtracted.
void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b);
// out = in × w: transforms weighted toward the identity, muscles scaled.
void ScaleHumanPose(HumanPose& out, const HumanPose& in, float w);
// Left and right exchanged and reflected across x = 0, in place.
void MirrorHumanPose(HumanPose& pose);
// Weighted sum; weight missing up to 1 fills every rotation with the identity.
void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, int count);
// Override layer: destination = lerp(destination, source, w) where the mask selects; nothing for w ≤ 0.
void BlendHumanPoseMasked(HumanPose& destination, const HumanPose& source, float w, const HumanPoseMask& mask);
// Additive layer: destination = destination + w × source where the mask selects; nothing for w ≤ 0.
void AddHumanPoseMasked(HumanPose& destination, const HumanPose& source, float w, const HumanPoseMask& mask);

} // namespace kinemo
