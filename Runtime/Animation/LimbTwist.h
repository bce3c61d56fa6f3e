#pragma once

#include "Runtime/Animation/AvatarConstant.h"

// The roll of each limb bone about its own axis shared out along the limb by the human's twist settings: a bone
// keeps its share and hands the rest to its child, whose rotation relative to the limb's parent stays.
namespace kinemo
{

// Lower arms and legs first, then the upper ones, so a handed-on twist lands where the share was already taken.
void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& global);
// weight.x is the share of its twist the bone keeps.
void DistributeBoneTwist(const Human& human, SkeletonPose& local, SkeletonPose& global, int bone, int childBone,
                         const float4& weight);

} // namespace kinemo
