#pragma once

#include <cstdint>

#include "Runtime/Animation/AvatarConstant.h"

// A human pose (muscle space) turned into a local pose of the avatar's human skeleton: bone rotations from the
// muscles, the hips placed so that the body's mass frame lands on the pose's root. The human must be complete
// (HumanIsComplete); the avatar refuses to animate as a human otherwise.
namespace kinemo
{

inline bool HumanHasBone(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}
// The translation of a present bone's node in a pose of the human skeleton.
inline const float4& HumanBonePosition(const Human& human, const SkeletonPose& pose, int bone)
{
    return pose.m_X[uint32_t(human.m_HumanBoneIndex[bone])].t;
}

// Muscles of optional bones the avatar lacks (neck, chest, shoulders) move to their neighbours, in place.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);
void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone);
void ApplyHandPoseMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose, SkeletonPose& local);
// Bones 1 to 23 (never the hips), then the hands the human has.
void ApplyHumanPoseMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local);
// The point that stands for a bone's mass in a global pose.
float4 BoneCenter(const Human& human, const SkeletonPose& global, int bone);
float4 HumanCenterOfMass(const Human& human, const SkeletonPose& global);
// The body's frame (left to right, hips to shoulders) relative to the human's root rotation.
float4 HumanBodyOrientation(const Human& human, const SkeletonPose& global);
// result is both output and work record; local receives the pose; global is scratch of the same skeleton.
// Goals come from extraPose when given (with its limb muscles), else from basePose.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& basePose, const HumanPose* extraPose,
                             const xform& avatarX, HumanPose& result, SkeletonPose& local, SkeletonPose& global);

} // namespace kinemo
