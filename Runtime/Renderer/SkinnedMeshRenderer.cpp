/*
 * Deforms meshes by bones and blend shapes and draws the result. Each frame the visible renderers
 * are prepared first, animator poses are then turned into skinning matrices on worker threads, and
 * the jobs are submitted inside one device bracket; cloth-driven renderers take a separate pass
 * through a CPU buffer. Render normally just draws the finished vertex buffer and skins on the
 * spot only when that is missing or stale. Bones come from the renderer's own list or, when that
 * is empty, from the nearest animator above it, through a cached binding that is dropped when mesh
 * or animator change.
 */
#include "Runtime/Renderer/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/AnimationInterface.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/RendererAnimationBindings.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Shared by all renderers of this class. m_InVisibleList mirrors membership: it is true exactly
// while the renderer is in here, which the erase in UpdateVisibleListMembership relies on.
std::vector<SkinnedMeshRenderer*> s_VisibleList;

constexpr float kScaleTolerance = 1e-5f;
constexpr float kWeightEpsilon = 0.0001f;
// Channels a skinned stream 0 may hold: position, normal, tangent.
constexpr uint32_t kSkinnedStreamChannels = 0x23;
} // namespace

IMPLEMENT_OBJECT_CLASS(SkinnedMeshRenderer)

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererSkinnedMesh)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // Device objects are released only while the device exists. The remaining steps take this
    // renderer out of the places that hold its raw address: the visible list, the animator's event
    // listeners and the mesh's message users.
    if (IsGfxDeviceCreated())
    {
        if (m_GPUSkinningInfo != nullptr)
            GetGfxDevice().DeleteGPUSkinningInfo(m_GPUSkinningInfo);
        if (m_VertexBuffer != nullptr)
            GetGfxDevice().DeleteVBO(m_VertexBuffer);
    }
    UpdateVisibleListMembership(false);
    ClearAnimatorBinding();
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveMessageUser(*this);
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    RegisterBlendshapePropertyBinding();
    if (kOnBecameVisible.index < 0)
        return;
    AddMessageCallback(kClassID, kOnBecameVisible,
                       &MessageHandlerNoPayload<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnBecameVisible>, 0);
    AddMessageCallback(kClassID, kOnBecameInvisible,
                       &MessageHandlerNoPayload<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnBecameInvisible>, 0);
    AddMessageCallback(kClassID, kOnDidModifyMeshDelete,
                       &MessageHandlerNoPayload<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnMeshDeleted>,
                       Mesh::kClassID);
    AddMessageCallback(kClassID, kOnDidModifyMesh,
                       &MessageHandlerNoPayload<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnMeshChanged>, 0);
}

void SkinnedMeshRenderer::CleanupClass()
{
    ReleaseBlendshapePropertyBinding();
    // The flags are reset along with the list, so a renderer destroyed later finds itself not
    // listed and does not try to erase itself from an empty vector.
    for (SkinnedMeshRenderer* renderer : s_VisibleList)
        renderer->m_InVisibleList = false;
    s_VisibleList.clear();
}

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::GetVisibleList()
{
    return s_VisibleList;
}

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(SkinnedMeshRenderer)

void SkinnedMeshRenderer::Reset()
{
    // The base's reset is not run: a skinned renderer keeps its materials.
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_GPUSkinningInfo == nullptr && IsGfxDeviceCreated())
        m_GPUSkinningInfo = GetGfxDevice().CreateGPUSkinningInfo();
    Super::AwakeFromLoad(mode);
    // The mesh must be cached first: that sets m_BlendShapeChannelCount, to which the weights are
    // resized below. With 3 channels and 2 stored weights the third becomes 0; surplus weights are
    // cut off.
    UpdateCachedMesh();
    UpdateVisibleListMembership(IsActiveInHierarchy());
    TransformChanged();
    m_BlendShapeWeights.resize(m_BlendShapeChannelCount, 0.0f);
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    UpdateVisibleListMembership(false);
    ClearAnimatorBinding();
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Get();
}

void SkinnedMeshRenderer::SetMesh(int meshInstanceID)
{
    m_Mesh.SetInstanceID(meshInstanceID);
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh)
    {
        m_MeshChanged = true;
        if (m_CachedMesh != nullptr)
            m_CachedMesh->RemoveMessageUser(*this);
        m_CachedMesh = mesh;
        SetBoundsDirty();
        SetTransformDirty();
        if (mesh != nullptr)
            mesh->AddMessageUser(*this);
    }
    m_BlendShapeChannelCount = m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->GetBlendShapeData().channels.size()) : 0;
    // Done even for the same mesh pointer: the cached bone indices were resolved from the mesh's
    // name hashes and are looked up again on next use.
    ClearAnimatorBinding();
}

void SkinnedMeshRenderer::OnMeshDeleted()
{
    // The mesh is being deleted, so the pointer is just dropped, without the RemoveMessageUser
    // call that UpdateCachedMesh makes. With the channel count at 0, weight reads return 0 and
    // writes are refused until a mesh with shapes is cached again.
    m_CachedMesh = nullptr;
    m_BlendShapeChannelCount = 0;
}

void SkinnedMeshRenderer::UpdateVisibleListMembership(bool activeInHierarchy)
{
    const bool wanted = m_Visible && GetEnabled() && activeInHierarchy;
    // Returning on no change keeps the list free of duplicates and guarantees that the find below
    // succeeds; erasing the end iterator would be undefined.
    if (wanted == m_InVisibleList)
        return;
    m_InVisibleList = wanted;
    if (wanted)
        s_VisibleList.push_back(this);
    else
        s_VisibleList.erase(std::find(s_VisibleList.begin(), s_VisibleList.end(), this));
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    const bool active = IsActiveInHierarchy();
    // Bounds that follow the bones or another root are refreshed on every frame.
    if (GetEnabled() && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
    {
        SetInUpdateList(true);
        TransformChanged();
    }
    UpdateVisibleListMembership(active);
    Renderer::UpdateRenderer();
}

void SkinnedMeshRenderer::OnBecameVisible()
{
    m_Visible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        SetTransformDirty();
    UpdateVisibleListMembership(IsActiveInHierarchy());
    // The per-frame skinning may already have run without this renderer, so the next Render has to
    // skin by itself rather than draw an old pose.
    m_SkinNow = true;
}

void SkinnedMeshRenderer::OnBecameInvisible()
{
    m_Visible = false;
    UpdateVisibleListMembership(IsActiveInHierarchy());
}

Transform& SkinnedMeshRenderer::GetActualRootBone()
{
    if (Transform* root = m_RootBone.Get())
        return *root;
    return GetTransform();
}

void SkinnedMeshRenderer::SetBones(const std::vector<int32_t>& transformInstanceIDs)
{
    m_Bones.resize(transformInstanceIDs.size());
    for (size_t i = 0; i < transformInstanceIDs.size(); ++i)
        m_Bones[i].SetInstanceID(transformInstanceIDs[i]);
    if (!m_Bones.empty())
        ClearAnimatorBinding();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const
{
    // After a change of mesh the weights can be longer than the channel count, if the new mesh has
    // fewer shapes, or shorter, if it has more, so the index is checked against both.
    return index < std::min<size_t>(m_BlendShapeWeights.size(), m_BlendShapeChannelCount) ? m_BlendShapeWeights[index]
                                                                                          : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float value)
{
    if (index >= m_BlendShapeChannelCount)
    {
        ErrorStringObject(FormatToString("Array index (%d) is out of bounds (size=%d)", int(index),
                                         int(m_BlendShapeWeights.size())),
                          GetInstanceID());
        return;
    }
    // Weights are grown on the first write that needs it, to the full channel count: with 5
    // channels and no weights yet, setting index 2 creates five entries, the other four being 0.
    if (index >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(m_BlendShapeChannelCount, 0.0f);
    m_BlendShapeWeights[index] = value;
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().blendWeights : 4;
}

// Works in three steps: the matrix and scale kind, then a box from live bone poses if
// m_UpdateWhenOffscreen asks for it, and otherwise the stored m_AABB carried along by the root
// bone. The dirty flags are left for the caller to clear.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform& root = GetActualRootBone();
    Vector3f position;
    Quaternionf rotation;
    const int rootType = root.GetPositionRotationAndType(position, rotation);
    const bool skinned = m_CachedMesh == nullptr || !m_CachedMesh->GetSkin().empty();
    int scaleKind;
    if (!skinned && rootType != 0)
    {
        root.CalculateLocalToWorldMatrix(info.worldMatrix);
        float factor = 1.0f;
        scaleKind = ClassifyMatrixScale(info.worldMatrix, kScaleTolerance, factor);
        info.transformType = scaleKind;
        info.invScale = 1.0f / factor;
    }
    else
    {
        // Skinned vertices already carry the root's scale, because PrepareSkin uses the root's
        // inverse matrix without scale. The world matrix therefore holds position and rotation
        // only; with scale in it as well, bones under a root scaled by 2 would show the mesh 4
        // times as large.
        info.worldMatrix.SetTR(position, rotation);
        scaleKind = rootType;
        info.transformType = rootType & kOddNegativeScaleTransform;
        info.invScale = 1.0f;
    }
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleTransform;

    if (skinned && m_UpdateWhenOffscreen && m_CachedMesh != nullptr)
    {
        const int count = int(m_CachedMesh->GetBindposes().size());
        std::vector<Matrix4x4f> matrices(size_t(std::max(count, 1)));
        MinMaxAABB box;
        // The bone poses are in world space here, so the box comes out in the world first and is
        // then taken back by the root's position and rotation. If bones or their boxes are not
        // available, the code falls through to the stored box.
        if (GetBoneWorldMatrices(matrices.data(), count) &&
            CalculateBoundsFromBonePoses(matrices.data(), count, box))
        {
            info.worldAABB = AABB(box.GetCenter(), (box.max - box.min) * 0.5f);
            InverseTransformBox(info.worldAABB, position, rotation, info.localAABB);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        MinMaxAABB box;
        // Unskinned implies a mesh, since a missing mesh counts as skinned above; that is why the
        // mesh is dereferenced without a test.
        if (!skinned)
        {
            m_AABB = m_CachedMesh->GetBounds();
            m_DirtyAABB = false;
        }
        else if (CalculateAnimatedBounds(box))
        {
            m_AABB = AABB(box.GetCenter(), (box.max - box.min) * 0.5f);
            m_DirtyAABB = false;
        }
        else
        {
            // m_DirtyAABB stays set, so the box is worked out again on the next call instead of
            // remaining empty.
            m_AABB = AABB::zero;
        }
    }
    if (scaleKind != 0)
    {
        Matrix4x4f full, inverseTR;
        root.CalculateLocalToWorldMatrix(full);
        TransformBox(m_AABB, full, info.worldAABB);
        inverseTR.SetTRInverse(position, rotation);
        // Takes position and rotation out again and leaves the scale in the box. An unrotated root
        // at x = 10 with scale 2 turns a centred box of extent 1 into a world box at 10 with
        // extent 2 and a local one at 0 with extent 2.
        TransformBox(m_AABB, inverseTR * full, info.localAABB);
    }
    else
    {
        info.localAABB = m_AABB;
        TransformBoxByPositionRotation(m_AABB, position, rotation, info.worldAABB);
    }
}

bool SkinnedMeshRenderer::CalculateAnimatedBounds(MinMaxAABB& out)
{
    if (m_CachedMesh == nullptr)
        return false;
    const int count = int(m_CachedMesh->GetBindposes().size());
    std::vector<Matrix4x4f> matrices(size_t(std::max(count, 1)));
    // Uses the full inverse of the root, scale included, because m_AABB is scaled again when
    // UpdateTransformInfo carries it into the world.
    if (!CalculateRootSpaceBonePoses(GetActualRootBone().GetWorldToLocalMatrix(), matrices.data(), count))
        return false;
    return CalculateBoundsFromBonePoses(matrices.data(), count, out);
}

// The bone world matrices brought into the root's frame, without the bind poses: for bounds.
bool SkinnedMeshRenderer::CalculateRootSpaceBonePoses(const Matrix4x4f& root, Matrix4x4f* out, int count)
{
    if (!GetBoneWorldMatrices(out, count))
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = root * out[i];
    return true;
}

bool SkinnedMeshRenderer::CalculateBoundsFromBonePoses(const Matrix4x4f* matrices, int count, MinMaxAABB& out)
{
    if (m_CachedMesh == nullptr || m_CachedMesh->GetMaxBoneIndex() >= count)
        return false;
    const std::vector<MinMaxAABB>& boxes = m_CachedMesh->GetCachedBonesBounds();
    if (int(boxes.size()) < count)
        return false;
    out.Init();
    for (int i = 0; i < count; ++i)
    {
        // Bones without a valid box add nothing to the result. The others are moved out of the
        // bone's own space, which is why callers pass matrices without the bind pose.
        if (!boxes[size_t(i)].IsValid())
            continue;
        AABB moved;
        TransformBox(AABB(boxes[size_t(i)].GetCenter(), (boxes[size_t(i)].max - boxes[size_t(i)].min) * 0.5f),
                     matrices[i], moved);
        out.Encapsulate(moved.GetMin());
        out.Encapsulate(moved.GetMax());
    }
    return true;
}

AABB SkinnedMeshRenderer::GetLocalAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = m_BoundsDirty = false;
    }
    // The stored box is in the root's space before scale; the computed one, used with
    // m_UpdateWhenOffscreen, is relative to the root's position and rotation alone.
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& box)
{
    m_AABB = box;
    // Clearing the flag keeps UpdateTransformInfo from replacing the given box with one worked out
    // from the mesh or the bones.
    m_DirtyAABB = false;
}

bool SkinnedMeshRenderer::UsesAnimatorBones() const
{
    return m_Bones.empty() && m_CachedMesh != nullptr && !m_CachedMesh->GetBindposes().empty();
}

void SkinnedMeshRenderer::BindAnimatorSkeleton()
{
    ClearAnimatorBinding();
    if (m_CachedMesh == nullptr)
        return;
    const std::vector<uint32_t>& hashes = m_CachedMesh->GetBoneNameHashes();
    if (m_CachedMesh->GetBindposes().size() != hashes.size())
    {
        ErrorStringObject("Bones do not match bindpose.", m_CachedMesh->GetInstanceID());
        return;
    }
    Object* animator = nullptr;
    for (Transform* at = &GetTransform(); at != nullptr && animator == nullptr; at = at->GetParent())
        if (Orrin::GameObject* gameObject = at->GetGameObjectPtr())
            animator = gameObject->FindComponentDerivedFrom(kAnimatorClassID);
    IAnimation* animation = GetAnimationInterface();
    if (animator == nullptr || animation == nullptr || hashes.empty())
        return;
    std::vector<int16_t> nodes(hashes.size(), -1);
    if (!animation->BindSkeletonBones(*animator, hashes.data(), int(hashes.size()), nodes.data()))
        return;
    // Stored only once everything has succeeded; an empty cache means unbound, and the next
    // GetBoneWorldMatrices tries again. A node left at -1 becomes 65535 in the unsigned cache.
    m_BoneIndexCache.assign(nodes.begin(), nodes.end());
    m_CachedAnimator = animator;
    animator->AddEventListener(&SkinnedMeshRenderer::OnAnimatorEvent, this);
}

void SkinnedMeshRenderer::ClearAnimatorBinding()
{
    if (m_CachedAnimator != nullptr)
        m_CachedAnimator->RemoveEventListener(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    m_CachedAnimator = nullptr;
    // A filled cache goes with a set m_CachedAnimator, and both are dropped together here, so code
    // that finds indices may dereference the animator. The swap also gives the memory back, which
    // clear would not.
    std::vector<uint16_t>().swap(m_BoneIndexCache);
}

void SkinnedMeshRenderer::OnAnimatorEvent(void* userData, Object*, int eventKind)
{
    // The animator is about to release its skeleton (3) or is being destroyed (2).
    if (eventKind == 2 || eventKind == 3)
        static_cast<SkinnedMeshRenderer*>(userData)->ClearAnimatorBinding();
}

bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, int count)
{
    if (UsesAnimatorBones())
    {
        if (m_BoneIndexCache.empty())
            BindAnimatorSkeleton();
        IAnimation* animation = GetAnimationInterface();
        if (m_BoneIndexCache.empty() || animation == nullptr || count < 1 || size_t(count) > m_BoneIndexCache.size())
            return false;
        return animation->GetBoneMatrices(*m_CachedAnimator, m_BoneIndexCache.data(), count, out);
    }
    if (count < 1 || size_t(count) > m_Bones.size())
        return false;
    // A missing bone gets the identity so that the rest can still be posed; only when none of the
    // first count bones is there does the whole call fail.
    bool any = false;
    for (int i = 0; i < count; ++i)
    {
        if (Transform* bone = m_Bones[size_t(i)].Get())
        {
            bone->CalculateLocalToWorldMatrix(out[i]);
            any = true;
        }
        else
        {
            out[i] = Matrix4x4f::identity;
        }
    }
    return any;
}

bool SkinnedMeshRenderer::FillAnimatorPoseRecord(const Matrix4x4f& root, Matrix4x4f* out, int count,
                                                 SkinningJobData& record)
{
    // Succeeds only with a binding already in place, since it does not bind by itself. If nothing
    // is bound yet, the caller falls back to GetBoneWorldMatrices, which binds, and later frames
    // can take this path.
    IAnimation* animation = GetAnimationInterface();
    if (!UsesAnimatorBones() || animation == nullptr || animation->GetSkinningJob() == nullptr ||
        m_BoneIndexCache.empty() || count < 1 || size_t(count) > m_BoneIndexCache.size() ||
        size_t(count) > m_CachedMesh->GetBindposes().size())
        return false;
    const kinemo::SkeletonPose* pose = animation->GetEvaluatedSkeletonPose(*m_CachedAnimator);
    if (pose == nullptr)
        return false;
    // The record borrows the pose, the index cache, the bind poses and the output array, so none
    // of them may be released or resized before the job has run.
    record = SkinningJobData{pose, m_BoneIndexCache.data(), {}, count, m_CachedMesh->GetBindposes().data(), out};
    std::memcpy(record.rootMatrix, root.GetPtr(), sizeof(record.rootMatrix));
    return true;
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count)
{
    // An animator's evaluated pose gives the skinning matrices straight from its job function.
    SkinningJobData record{};
    if (FillAnimatorPoseRecord(root, out, count, record))
    {
        GetAnimationInterface()->GetSkinningJob()(&record);
        return true;
    }
    if (!GetBoneWorldMatrices(out, count))
        return false;
    const std::vector<Matrix4x4f>& bindposes = m_CachedMesh->GetBindposes();
    // Read from right to left: bind pose, bone, root. For plain x offsets, a vertex at 2 on a bone
    // bound at 2 goes to 0 in bone space, to 3 if the bone now stands at 3, and to 2 relative to a
    // root at 1.
    for (int i = 0; i < count; ++i)
        out[i] = root * out[i] * bindposes[size_t(i)];
    return true;
}

bool SkinnedMeshRenderer::PrepareVertexBuffer(bool skin, bool blend, bool gpu, uint32_t flags)
{
    if (!skin && !blend)
        return false;
    GfxDevice& device = GetGfxDevice();
    if (m_VertexBuffer != nullptr && skin && !blend)
    {
        const bool dynamic = m_VertexBuffer->GetVertexStreamMode(0) != VBO::kStreamModeNoAccess;
        // dynamic is true for a buffer made for CPU skinning. Equal values thus mean the buffer
        // suits the other path: a CPU buffer (true) with gpu true, or a device buffer (false) with
        // gpu false.
        if (dynamic == gpu)
        {
            device.DeleteVBO(m_VertexBuffer);
            m_VertexBuffer = nullptr;
            if (m_GPUSkinningInfo != nullptr)
                m_GPUSkinningInfo->SetDestinationVBO(nullptr);
            // The other path has not seen the mesh: a skin done on the CPU first (a renderer skinned as it becomes
            // visible) would otherwise leave the device's skinning without its source, and the mesh drawn unskinned.
            m_MeshChanged = true;
        }
    }
    if (m_VertexBuffer == nullptr)
    {
        if (flags & kKeepVertexBuffer)
            return true;
        m_VertexBuffer = device.CreateVBO();
        // Returns without clearing m_MeshChanged, because PrepareSkinJob still needs it to upload
        // the skinning source to the device; it clears the flag afterwards.
        if (gpu)
            return m_CachedMesh->CopyToVBO(m_ChannelsInBuffer, *m_VertexBuffer);
        m_VertexBuffer->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
        m_VertexBuffer->SetIndicesDynamic(false);
    }
    else if (flags & kKeepVertexBuffer)
    {
        return true;
    }
    else if (gpu)
    {
        return !m_MeshChanged || m_CachedMesh->CopyToVBO(m_ChannelsInBuffer, *m_VertexBuffer);
    }
    else if (!m_MeshChanged && !m_VertexBuffer->IsVertexBufferLost())
    {
        return true;
    }
    // The indices and the channels skinning does not touch come from the mesh.
    if (!m_CachedMesh->CopyToVBO(m_ChannelsInBuffer, *m_VertexBuffer))
        return false;
    m_MeshChanged = false;
    return true;
}

// Fills the job up to the point where skinning can start, without starting it. A caller that
// passes poseRecord may get back a record instead of finished matrices and must run it before the
// job is submitted; without one the matrices are ready on return. On false nothing is left for the
// caller to release.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, uint32_t flags, SkinMeshInfo& job, SkinningJobData* poseRecord)
{
    m_SkinNow = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    const size_t weightCount = std::min<size_t>(m_BlendShapeWeights.size(), m_BlendShapeChannelCount);
    // Ends up as the index of the last weight above the threshold plus one, so gaps are kept:
    // weights (0, 50, 0) give 2, and the zero at index 0 is passed along too.
    int activeChannels = 0;
    for (size_t i = 0; i < weightCount; ++i)
        if (m_BlendShapeWeights[i] > kWeightEpsilon)
            activeChannels = int(i) + 1;

    const int bindposeCount = int(mesh->GetBindposes().size());
    bool skin = false;
    bool blend = m_BlendShapeChannelCount > 0;
    if (bindposeCount >= 1)
    {
        if (mesh->GetMaxBoneIndex() >= bindposeCount)
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        skin = !mesh->GetSkin().empty();
        // A skinned mesh blends only with an active shape, and leaving blending off keeps the GPU
        // path open. A mesh with shapes but no skin has to blend even at zero weights, since
        // PrepareVertexBuffer rejects a renderer that does neither.
        blend = skin ? activeChannels > 0 : m_BlendShapeChannelCount > 0;
    }
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const bool gpu = skin && !blend && !IsDrivenByCloth() && m_GPUSkinningInfo != nullptr && settings != nullptr &&
                     settings->gpuSkinning && (flags & kAllowGPU) != 0;

    // The cloth reads normals whatever the pass needs.
    if (IsDrivenByCloth())
        channels |= 1u << kVertexChannelNormal;
    mesh->EnsureColorChannel(channels);
    m_ChannelsInBuffer = mesh->GetAvailableChannels();
    if (!PrepareVertexBuffer(skin, blend, gpu, flags))
        return false;

    job.boneCount = skin ? bindposeCount : 0;
    job.blendShapeCount = activeChannels;
    job.vertexCount = int32_t(mesh->GetVertexCount());
    job.gpu = gpu;
    // Comes after the counts it has to allow for and before the bone matrices and shape weights
    // are written. From here on a failing exit has to release the buffer.
    job.AllocateBuffer();
    if (skin)
    {
        job.bonesPerVertex = GetBonesPerVertex();
        job.influences = mesh->GetSkinInfluence(job.bonesPerVertex);
        Transform& root = GetActualRootBone();
        Matrix4x4f rootMatrix;
        // With this flag only the root's position is taken away and world orientation is kept: a
        // vertex at world x = 6 with the root at 5 lands at 1.
        if (flags & kRootTranslationOnly)
            rootMatrix.SetTranslate(-root.GetPosition());
        else
            rootMatrix = root.GetWorldToLocalMatrixNoScale();
        const bool posed =
            poseRecord != nullptr && FillAnimatorPoseRecord(rootMatrix, job.boneMatrices, bindposeCount, *poseRecord);
        if (!posed && !CalculateSkinMatrices(rootMatrix, job.boneMatrices, bindposeCount))
        {
            job.ReleaseBuffer();
            return false;
        }
    }
    if (blend)
    {
        std::copy_n(m_BlendShapeWeights.begin(), activeChannels, job.blendShapeWeights);
        job.blendShapes = &mesh->GetBlendShapeData();
    }
    const VertexData& data = mesh->GetVertexData();
    const StreamInfo& stream = data.GetStream(0);
    job.inVertices = data.GetDataPtr() + stream.offset;
    job.inStride = job.outStride = stream.stride;
    // Extra channels are reported but do not stop the skin. The mask 0x23 has bits 0, 1 and 5, so
    // a stream with 0x27 leaves 0x4 and is logged.
    if (stream.channelMask & ~kSkinnedStreamChannels)
        ErrorString(FormatToString("Skinned mesh stream should contain only positions, normals and tangents. "
                                   "channelMask was %x",
                                   stream.channelMask));
    // The device gets its layout from the GPU skinning info in PrepareSkinJob, so the CPU-side
    // offsets and output below are not needed.
    if (gpu)
        return true;
    const ChannelInfo& normal = data.GetChannel(kVertexChannelNormal);
    const ChannelInfo& tangent = data.GetChannel(kVertexChannelTangent);
    job.skinNormals = normal.dimension != 0;
    job.normalOffset = normal.offset;
    job.skinTangents = tangent.dimension != 0;
    job.tangentOffset = tangent.offset;
    // Without this flag outVertices is not set here: BakeMesh points it at the target mesh, and
    // SubmitSkinJob passes the renderer's vertex buffer instead.
    if (flags & kIntoSkinnedBuffer)
    {
        m_SkinnedBuffer.resize(size_t(job.outStride) * size_t(job.vertexCount));
        job.outVertices = m_SkinnedBuffer.data();
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinJob(uint32_t channels, uint32_t flags, SkinMeshInfo& job,
                                         SkinningJobData* poseRecord)
{
    if (!PrepareSkin(channels, flags, job, poseRecord))
        return false;
    if (job.gpu)
    {
        // The device skins what the info describes into the renderer's own buffer, which is drawn.
        const StreamInfo& stream = m_CachedMesh->GetVertexData().GetStream(0);
        GPUSkinningInfo& info = *m_GPUSkinningInfo;
        // A change of buffer, vertex count, bones per vertex or stride describes the destination
        // anew and forces a fresh upload of the source data through m_MeshChanged.
        if (info.GetDestinationVBO() != m_VertexBuffer || info.GetVertexCount() != job.vertexCount ||
            info.GetBonesPerVertex() != job.bonesPerVertex || info.GetSourceStride() != int(stream.stride))
        {
            info.SetVertexCount(job.vertexCount);
            info.SetChannelMask(int(stream.channelMask & kSkinnedStreamChannels));
            info.SetSourceStride(int(stream.stride));
            info.SetBonesPerVertex(job.bonesPerVertex);
            info.SetDestinationVBO(m_VertexBuffer);
            m_VertexBuffer->UseAsStreamOutput();
            m_MeshChanged = true;
        }
        if (m_MeshChanged)
        {
            VertexBufferData description;
            m_CachedMesh->GetVertexBufferData(description, m_ChannelsInBuffer);
            GetGfxDevice().UpdateSkinSourceData(m_GPUSkinningInfo, description.buffer + description.streams[0].offset,
                                                m_CachedMesh->GetSkinInfluence(job.bonesPerVertex), true);
        }
        job.gpuSkinningInfo = m_GPUSkinningInfo;
        m_MeshChanged = false;
    }
    return true;
}

void SkinnedMeshRenderer::SubmitSkinJob(SkinMeshInfo& job, bool lastGpuJob, uint32_t fence, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    if (job.gpu)
    {
        device.UpdateSkinBonePoses(job.gpuSkinningInfo, job.boneCount, job.boneMatrices);
        job.ReleaseBuffer();
        device.SkinOnGPU(job.gpuSkinningInfo, lastGpuJob);
        // A skin on the GPU is one draw of its vertices as points, and is counted as one.
        GfxDeviceStats::Counters& counters = device.GetFrameStats().GetCounters();
        ++counters.drawCalls;
        counters.triangles += job.vertexCount;
        counters.trianglesSent += job.vertexCount;
        counters.vertices += job.vertexCount;
        return;
    }
    // The fence number was taken before the bracket opened and the fence itself goes in after
    // EndSkinning, so a wait on it covers this read of the mesh.
    m_CachedMesh->SetPendingDeviceRead(fence);
    device.SkinMesh(job, (flags & kIntoSkinnedBuffer) ? nullptr : m_VertexBuffer);
}

bool SkinnedMeshRenderer::SkinImmediately(uint32_t channels)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinMeshInfo job;
    // With no flags set the GPU path is ruled out, and with no pose record the matrices are
    // computed before the call returns, so the job can be submitted at once.
    const bool prepared = PrepareSkinJob(channels, 0, job);
    if (prepared)
        SubmitSkinJob(job, false, fence, 0);
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

namespace
{
int32_t RunAnimatorPoseJob(void* record)
{
    return GetAnimationInterface()->GetSkinningJob()(record);
}

// The skinning matrices of the posed jobs, on the scheduler's workers; all are done before any skin job starts.
void RunAnimatorPoseJobs(std::vector<SkinningJobData>& records)
{
    if (records.empty())
        return;
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr ? scheduler->OpenGroup(int(records.size())) : -1;
    // Workers get the address of each record, so the vector must stay unchanged until WaitGroup
    // returns. Without a scheduler, or when a job cannot be queued, the record is run right here.
    for (SkinningJobData& record : records)
        if (group < 0 || !scheduler->AddJob(group, &RunAnimatorPoseJob, &record))
            RunAnimatorPoseJob(&record);
    if (group >= 0)
        scheduler->WaitGroup(group);
}

// The prepared skin jobs of one pass, with the pose records of those whose matrices an animator pose gives.
struct PreparedSkinJobs
{
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<SkinMeshInfo> jobs;
    std::vector<SkinningJobData> poses;
    int lastGpu = -1;

    explicit PreparedSkinJobs(size_t capacity)
    {
        renderers.reserve(capacity);
        jobs.reserve(capacity);
        poses.reserve(capacity);
    }
    void Prepare(SkinnedMeshRenderer& renderer, uint32_t flags)
    {
        SkinMeshInfo job;
        SkinningJobData record{};
        if (!renderer.PrepareSkinJob(renderer.GetChannelsInBuffer(), flags, job, &record))
            return;
        // Taken before the push, so it is this job's index: for CPU, GPU, CPU it ends at 1, and
        // the device is told that job 1 is its last.
        if (job.gpu)
            lastGpu = int(jobs.size());
        renderers.push_back(&renderer);
        jobs.push_back(job);
        // A null pose means there is nothing left to compute: the matrices are already done, or
        // the mesh has no skin.
        if (record.pose != nullptr)
            poses.push_back(record);
    }
};

// One device skinning bracket for the prepared jobs; lastGpu is the index of the last job skinned on the GPU.
void SubmitSkinJobs(const std::vector<SkinnedMeshRenderer*>& renderers, std::vector<SkinMeshInfo>& jobs, int lastGpu,
                    uint32_t flags)
{
    if (renderers.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(int(renderers.size()));
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->SubmitSkinJob(jobs[i], int(i) == lastGpu, fence, flags);
    device.EndSkinning();
    device.InsertCPUFence();
}
} // namespace

void UpdateSkinnedMeshes()
{
    // A copy, so changes to the shared list while jobs are prepared cannot disturb the loop.
    const std::vector<SkinnedMeshRenderer*> visible = SkinnedMeshRenderer::GetVisibleList();
    if (visible.empty() || !IsGfxDeviceCreated())
        return;
    PreparedSkinJobs prepared(visible.size());
    for (SkinnedMeshRenderer* renderer : visible)
    {
        // The cloth pass skins these.
        if (!renderer->IsDrivenByCloth())
            prepared.Prepare(*renderer, SkinnedMeshRenderer::kAllowGPU);
    }
    // Has to finish before submission, which hands the bone matrices on to the skinning.
    RunAnimatorPoseJobs(prepared.poses);
    SubmitSkinJobs(prepared.renderers, prepared.jobs, prepared.lastGpu, SkinnedMeshRenderer::kAllowGPU);
}

bool SkinnedMeshRenderer::IsDrivenByCloth() const
{
    return m_ClothInstanceID != 0 && IsPlaying();
}

void SkinnedMeshRenderer::UpdateClothFromSkin(const SkinMeshInfo& job)
{
    IPhysics* physics = GetPhysicsInterface();
    Object* cloth = Object::IDToPointer(m_ClothInstanceID);
    if (physics == nullptr || cloth == nullptr || job.outVertices == nullptr)
        return;
    auto* vertices = static_cast<uint8_t*>(job.outVertices);
    physics->UpdateSkinnedCloth(*cloth, vertices, job.skinNormals ? vertices + job.normalOffset : nullptr,
                                job.skinTangents ? vertices + job.tangentOffset : nullptr, uint32_t(job.outStride));
}

void UpdateSkinnedMeshesForCloth(std::vector<SkinnedMeshRenderer*>& renderers)
{
    renderers.clear();
    if (!IsGfxDeviceCreated())
        return;
    const uint32_t flags = SkinnedMeshRenderer::kIntoSkinnedBuffer | SkinnedMeshRenderer::kRootTranslationOnly;
    const std::vector<SkinnedMeshRenderer*> visible = SkinnedMeshRenderer::GetVisibleList();
    PreparedSkinJobs prepared(visible.size());
    for (SkinnedMeshRenderer* renderer : visible)
        if (renderer->IsDrivenByCloth())
            prepared.Prepare(*renderer, flags);
    RunAnimatorPoseJobs(prepared.poses);
    SubmitSkinJobs(prepared.renderers, prepared.jobs, -1, flags);
    renderers = prepared.renderers;
    // Renderers and jobs share their index, as Prepare pushes to both or to neither. The filled
    // list is also what UploadSkinnedClothBuffers takes.
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->UpdateClothFromSkin(prepared.jobs[i]);
}

void UploadSkinnedClothBuffers(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->UploadSkinnedBuffer();
}

void SkinnedMeshRenderer::UploadSkinnedBuffer()
{
    if (m_SkinnedBuffer.empty() || m_VertexBuffer == nullptr)
        return;
    VertexStreamData stream;
    if (!m_VertexBuffer->MapVertexStream(stream, 0))
        return;
    // Copies the smaller of the two sizes, so neither side is overrun when the buffer and the
    // stream differ in length.
    std::memcpy(stream.buffer, m_SkinnedBuffer.data(),
                std::min<size_t>(m_SkinnedBuffer.size(), size_t(stream.stride) * stream.vertexCount));
    m_VertexBuffer->UnmapVertexStream(0);
}

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelMap& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->GetSkin().empty() && mesh->GetBlendShapeData().channels.empty())
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    // A cloth's simulated vertices are in the buffer already; skinning here would put the bones' pose back.
    const bool clothReady = IsDrivenByCloth() && m_VertexBuffer != nullptr && !m_VertexBuffer->IsVertexBufferLost();
    // Covers a renderer that has just become visible, a changed mesh and a missing or lost buffer.
    // PrepareSkin clears m_SkinNow, so further subsets drawn afterwards reuse the result.
    if (!clothReady && (m_SkinNow || m_MeshChanged || m_VertexBuffer == nullptr || m_VertexBuffer->IsVertexBufferLost()))
        if (!SkinImmediately(channels.sourceMap))
            return;
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    const uint32_t count = mesh->GetSubMeshCount();
    if (count == 0 || m_VertexBuffer == nullptr)
        return;
    // Clamps the subset: with 3 submeshes, -1 draws 0 and 7 draws 2. The test for zero above keeps
    // count - 1 from wrapping around.
    const SubMesh& sub = mesh->GetSubMesh(std::min<uint32_t>(uint32_t(std::max(subsetIndex, 0)), count - 1));
    m_VertexBuffer->DrawVBO(channels, sub.firstByte, sub.indexCount, GfxPrimitiveType(sub.topology), sub.firstVertex,
                            sub.vertexCount);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    if (m_CachedMesh == nullptr)
        return;
    Mesh& source = *m_CachedMesh;
    const PPtr<Transform> savedRoot = m_RootBone;
    // Without a root bone GetActualRootBone returns the renderer's own transform, so the baked
    // vertices are relative to it, with its scale still in them. Both exits below have to restore
    // the saved root.
    m_RootBone = nullptr;
    SkinMeshInfo job;
    // kKeepVertexBuffer stops PrepareVertexBuffer from creating or refilling a buffer, as the
    // result goes to the target mesh.
    if (!PrepareSkin(source.GetAvailableChannels(), kKeepVertexBuffer, job))
    {
        m_RootBone = savedRoot;
        return;
    }
    target.WaitOnDeviceRead();
    target.SetBoneWeights(nullptr, 0);
    const VertexData& data = source.GetVertexData();
    uint32_t streams[kVertexStreamCount];
    data.GetStreamMasks(streams);
    ChannelFormatPair formats[kVertexChannelCount];
    for (int c = 0; c < kVertexChannelCount; ++c)
        formats[c] = ChannelFormatPair{data.GetChannel(c).format, data.GetChannel(c).dimension};
    // The source's formats and stream layout are repeated so that the strides agree; the job's
    // output stride and the stream copies below depend on it. The output pointer is taken after
    // this call because resizing may move the data.
    target.ResizeVertices(source.GetVertexCount(), m_ChannelsInBuffer, streams, formats);
    VertexData& out = target.GetVertexData();
    job.outVertices = out.GetDataPtr() + out.GetStream(0).offset;
    DeformSkinnedMesh(job);
    job.ReleaseBuffer();
    // Colours and texture coordinates live outside stream 0 and are copied as they are.
    for (int s = 1; s < kVertexStreamCount; ++s)
        if (data.GetStream(s).channelMask != 0)
            std::memcpy(out.GetDataPtr() + out.GetStream(s).offset, data.GetDataPtr() + data.GetStream(s).offset,
                        size_t(data.GetStream(s).stride) * data.GetVertexCount());
    target.GetIndexBufferForWrite() = source.GetIndexBuffer();
    target.GetSubMeshesForWrite() = std::vector<SubMesh>(source.GetSubMeshCount());
    for (uint32_t i = 0; i < source.GetSubMeshCount(); ++i)
        target.GetSubMeshesForWrite()[i] = source.GetSubMesh(i);
    target.SetColorsInDeviceLayout(source.GetColorsInDeviceLayout());
    target.SetChannelsDirty(1, true);

    const int count = int(source.GetBindposes().size());
    std::vector<Matrix4x4f> matrices(size_t(std::max(count, 1)));
    MinMaxAABB box;
    // Uses the same scale-free frame as the baked vertices, so the box fits them.
    if (CalculateRootSpaceBonePoses(GetTransform().GetWorldToLocalMatrixNoScale(), matrices.data(), count) &&
        CalculateBoundsFromBonePoses(matrices.data(), count, box))
        target.SetBounds(AABB(box.GetCenter(), (box.max - box.min) * 0.5f));
    m_RootBone = savedRoot;
}
