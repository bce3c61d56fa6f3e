#pragma once

#include <cstdint>

// The animator module's interface for skinned meshes whose bones have no transforms of their own: their bone
// indices, matrices and the job that turns an animator's evaluated skeleton pose into skinning matrices
// (GetAnimationInterface in ModuleInterfaces.h; null while the module is absent).

class Matrix4x4f;
class Object;
namespace kinemo
{
struct SkeletonPose;
}

// One skinning job's record, filled by the renderer per skinned mesh.
struct SkinningJobData
{
    const kinemo::SkeletonPose* pose;
    // The skeleton node of each mesh bone (BindSkeletonBones' output).
    const uint16_t* boneIndices;
    // Column-major, multiplied on the left of every skinning matrix.
    float rootMatrix[16];
    int32_t boneCount;
    const Matrix4x4f* bindPoses;
    // boneCount matrices, written by the job.
    Matrix4x4f* output;
};

class IAnimation
{
public:
    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;
    IAnimation& operator=(const IAnimation&) = delete;

    // The animator's last evaluated pose (global), or null when it has none.
    virtual const kinemo::SkeletonPose* GetEvaluatedSkeletonPose(Object& animator) = 0;
    // World matrices of the listed skeleton nodes; false when the animator has no skeleton to give.
    virtual bool GetBoneMatrices(Object& animator, const uint16_t* boneIndices, int count, Matrix4x4f* out) = 0;
    using SkinningJob = int32_t (*)(void* skinningJobData);
    virtual SkinningJob GetSkinningJob() = 0;
    // Each mesh bone's name hash to its skeleton node; false when the animator cannot bind bones or a hash is
    // not in its skeleton.
    virtual bool BindSkeletonBones(Object& animator, const uint32_t* boneHashes, int count, int16_t* out) = 0;
    virtual ~IAnimation() = default;
};
