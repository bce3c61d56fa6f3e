/*
 * Supplies renderers with bone matrices taken from an animator's skeleton pose instead of from
 * bone transforms. Binding turns bone name hashes into node indices; with those, matrices come
 * either from a direct query or from a skinning job that also applies the root matrix and the bind
 * poses. An animator that has not been evaluated yet is answered from its avatar's default pose,
 * placed at the animator's transform. The start and stop functions install and remove the single
 * interface object through which this is reached.
 */
#include "Runtime/Animation/KinemoAnimation.h"

#include <cstring>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/MatrixKernels.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The class test comes before the cast because callers pass in a plain Object; another type gives
// null, which the methods below turn into their own failure result.
Animator* KinemoAsAnimator(Object& object)
{
    return object.IsDerivedFrom(Animator::kClassID) ? static_cast<Animator*>(&object) : nullptr;
}

// A pose quaternion of any length stands for its direction; one of zero length for no rotation.
Matrix4x4f SkinningMatrixOf(const kinemo::xform& x)
{
    const kinemo::float4 q = kinemo::QuatNormalize(x.q);
    Matrix4x4f m;
    m.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return m;
}

// The matrix of a pose node, the identity for an index the pose does not have (a skeleton rebound since).
Matrix4x4f SkinningNodeMatrix(const kinemo::SkeletonPose& pose, uint16_t node)
{
    return node < pose.m_X.count ? SkinningMatrixOf(pose.m_X[node]) : Matrix4x4f::identity;
}

// The avatar constant the animator's bones come from: its state's, else its avatar asset's.
const kinemo::AvatarConstant* SkinningAvatarConstant(Animator& animator)
{
    const kinemo::AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant != nullptr && !constant->m_AvatarSkeleton.IsNull())
        return constant;
    Avatar* avatar = animator.GetAvatar();
    // The result can still be null or have no skeleton, so the caller has to test both.
    return avatar != nullptr ? avatar->GetAvatarConstant() : constant;
}
} // namespace

const kinemo::SkeletonPose* KinemoAnimation::GetEvaluatedSkeletonPose(Object& object)
{
    Animator* animator = KinemoAsAnimator(object);
    return animator != nullptr ? animator->GetEvaluatedSkeletonPose() : nullptr;
}

bool KinemoAnimation::GetBoneMatrices(Object& object, const uint16_t* boneIndices, int count, Matrix4x4f* out)
{
    Animator* animator = KinemoAsAnimator(object);
    if (animator == nullptr)
        return false;
    // An evaluated pose is used as it stands, without a pass to global space; the default pose
    // further down needs one.
    if (const kinemo::SkeletonPose* pose = animator->GetEvaluatedSkeletonPose())
    {
        for (int i = 0; i < count; ++i)
            out[i] = SkinningNodeMatrix(*pose, boneIndices[i]);
        return true;
    }
    const kinemo::AvatarConstant* constant = SkinningAvatarConstant(*animator);
    Orrin::GameObject* gameObject = animator->GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    // From here on a false result leaves the output array unwritten.
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull() || constant->m_DefaultPose.IsNull() ||
        transform == nullptr)
        return false;
    const kinemo::Skeleton& skeleton = *constant->m_AvatarSkeleton.Get();
    kinemo::memory::KinemoAllocator allocator(kMemAnimation);
    kinemo::SkeletonPose* pose = kinemo::CreateSkeletonPose(skeleton, allocator);
    if (pose == nullptr)
        return false;
    // Works on a temporary copy, as the avatar's default pose is constant data and node 0 is about
    // to change.
    kinemo::CopySkeletonPose(*constant->m_DefaultPose.Get(), *pose);
    if (pose->m_X.count > 0)
    {
        const Vector3f p = transform->GetPosition();
        const Quaternionf r = transform->GetRotation();
        const Vector3f s = transform->GetWorldScaleLossy();
        // Putting the animator's world transform in node 0 carries the whole skeleton to its place
        // in the scene once the global pass has run.
        pose->m_X[0] = kinemo::xform{{p.x, p.y, p.z, 0}, {r.x, r.y, r.z, r.w}, {s.x, s.y, s.z, 1}};
        kinemo::SkeletonPoseComputeGlobal(skeleton, *pose, *pose);
    }
    for (int i = 0; i < count; ++i)
        out[i] = SkinningNodeMatrix(*pose, boneIndices[i]);
    // The temporary pose belongs to this call, so a return added after its creation must destroy
    // it with the same allocator.
    kinemo::DestroySkeletonPose(pose, allocator);
    return true;
}

IAnimation::SkinningJob KinemoAnimation::GetSkinningJob()
{
    // Hands out the function without running it. The caller fills a SkinningJobData, whose pose
    // and arrays must stay alive until the job has finished.
    return &ComputeSkinningMatrices;
}

// Works for animators without a transform hierarchy, and looks at the animator's own avatar
// constant with no fallback to the asset, unlike GetBoneMatrices. On failure the output is partly
// filled.
bool KinemoAnimation::BindSkeletonBones(Object& object, const uint32_t* boneHashes, int count, int16_t* out)
{
    Animator* animator = KinemoAsAnimator(object);
    if (animator == nullptr || animator->GetHasTransformHierarchy())
        return false;
    const kinemo::AvatarConstant* constant = animator->GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    // Tested after the animator and skeleton, so an empty bone list succeeds just where binding is
    // possible at all.
    if (count <= 0)
        return true;
    const kinemo::Skeleton& skeleton = *constant->m_AvatarSkeleton.Get();
    for (int i = 0; i < count; ++i)
    {
        const int32_t node = kinemo::SkeletonFindNode(skeleton, boneHashes[i]);
        // A node beyond the 16-bit range cannot be named by the renderer's index either.
        out[i] = node >= 0 && node <= INT16_MAX ? int16_t(node) : int16_t(-1);
        // The first bone without a usable node ends the binding: its entry is -1, later entries
        // stay unwritten, and one error is logged for the whole mesh.
        if (out[i] != -1)
            continue;
        Avatar* avatar = animator->GetAvatar();
        ErrorStringObject(FormatToString("The input bones do not match the skeleton of the Avatar(%s).\nPlease check if "
                                         "the Avatar is generated in optimized mode, or if the Avatar is valid for the "
                                         "attached SkinnedMeshRenderer.",
                                         avatar != nullptr ? avatar->GetName() : ""),
                          avatar != nullptr ? avatar->GetInstanceID() : 0);
        return false;
    }
    return true;
}

int32_t ComputeSkinningMatrices(void* data)
{
    auto& job = *static_cast<SkinningJobData*>(data);
    // Having nothing to do also returns 0, so the return value does not tell whether the output
    // was written.
    if (job.boneCount <= 0 || job.pose == nullptr)
        return 0;
    // The output array first receives the plain bone matrices, then serves as both input and
    // destination of the multiplication below, so no second buffer is needed.
    for (int32_t i = 0; i < job.boneCount; ++i)
        job.output[i] = SkinningNodeMatrix(*job.pose, job.boneIndices[i]);
    Matrix4x4f root;
    // Copying the bytes gives the multiplication a properly typed and aligned matrix, whatever the
    // alignment of the job's storage.
    std::memcpy(&root, job.rootMatrix, sizeof(root));
    MultiplyMatrixArray4x4(&root, job.output, job.bindPoses, job.output, job.boneCount);
    return 0;
}

void StartKinemoAnimationModule()
{
    // The Animator class may be set up again (a second module start, a test's own set-up): one interface serves.
    if (GetAnimationInterface() == nullptr)
        SetAnimationInterface(new KinemoAnimation());
}

void StopKinemoAnimationModule()
{
    // Deleting null has no effect, so stopping without a start does no harm. Clearing the pointer
    // afterwards lets a later start install a new interface.
    delete GetAnimationInterface();
    SetAnimationInterface(nullptr);
}
