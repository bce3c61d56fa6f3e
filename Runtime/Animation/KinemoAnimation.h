#pragma once

#include "Runtime/Core/AnimationInterface.h"

// The animator module's side of the skinning bridge, installed as the engine's animation interface while the
// Animator class is registered.
class KinemoAnimation final : public IAnimation
{
public:
    const kinemo::SkeletonPose* GetEvaluatedSkeletonPose(Object& animator) override;
    bool GetBoneMatrices(Object& animator, const uint16_t* boneIndices, int count, Matrix4x4f* out) override;
    SkinningJob GetSkinningJob() override;
    bool BindSkeletonBones(Object& animator, const uint32_t* boneHashes, int count, int16_t* out) override;
};

void StartKinemoAnimationModule();
void StopKinemoAnimationModule();
// out[i] = root × (matrix of pose node boneIndices[i]) × bindPoses[i]; returns 0.
int32_t ComputeSkinningMatrices(void* skinningJobData);
