#pragma once

#include "Runtime/Animation/AnimatorRuntimeMemory.h"

// Copies and blends of root-motion records over the field groups the avatar and the layer's body mask use:
// the delta and gravity (generic root motion, or a human mask with the root), the generic motion xforms, the
// previous root and feet (a human mask with both legs), the match target (a human mask with the root). Fields
// of unused groups are left alone.
namespace kinemo
{

struct RootMotionGroups
{
    bool rootMotion;
    bool human;
    HumanPoseMask mask;
};

void CopyRootMotionRecord(RootMotionRecord& destination, const RootMotionRecord& source,
                          const RootMotionGroups& groups);
// Weighted sum of count records; weight missing up to 1 is filled with the identity rotation, translations are
// not divided by the sum, and the gravity weight is the weighted mean.
void BlendRootMotionRecords(RootMotionRecord& destination, const RootMotionRecord* const* sources,
                            const float* weights, int count, const RootMotionGroups& groups);
void BlendRootMotionRecordOverride(RootMotionRecord& destination, const RootMotionRecord& source, float weight,
                                   const RootMotionGroups& groups);
void BlendRootMotionRecordAdditive(RootMotionRecord& destination, const RootMotionRecord& source, float weight,
                                   const RootMotionGroups& groups);

} // namespace kinemo
